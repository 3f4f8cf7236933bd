#pragma once

#include <QString>

class NmeaMessage;

// Whether a received sentence that names its sender by an SFI written inside
// it really comes from that SFI. A serial port is point to point, so the
// text is taken as it is. On the network anyone can write any SFI into a
// sentence, so the SFI of the datagram that carried it must be the same; a
// sentence whose way in is unknown is treated as one from the network.
class SenderCheck
{
public:
    static bool isFrom(const NmeaMessage* message, const QString& sfi_in_sentence);
    // The sentence came in on a serial port.
    static bool cameOverSerialPort(const NmeaMessage* message);
    // Whether a sentence that changes the unit's identity, network settings or
    // operating mode may act: from a serial port always; from the network only
    // from the paired program (its SFI reaches us over the internal link
    // alone) or from a trusted SFI. A refusal is logged with the sender's SFI.
    static bool mayCommand(const NmeaMessage* message);
};
