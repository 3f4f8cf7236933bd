#pragma once

#include "net/nmeagroupinfo.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class CommunicationForwardingController;
class NmeaHandler;
class NmeaMessage;
class SerialSensorCommunication;

// Handles every received group that is not settings traffic: validates and
// parses its sentences, drops the whole group when one is faulty, hands each
// sentence to its handler and records the outcome in the traffic monitor,
// the error counters and the communication logs. Also builds the
// one-sentence groups the NMEA controller sends. The junction box also
// relays the sentences of the display's serial ports and passes the
// sentences the display shares with other equipment between the two (its
// own build, chosen by role at construction).
class ExternalNmeaController : public QObject
{
    Q_OBJECT
public:
    // Outcome of one received sentence, as the traffic monitor shows it.
    enum Outcome { Handled = 0, NotHandled = 1, Faulty = 2, HandledDataInvalid = 3 };

    using HandlerLookup = std::function<NmeaHandler*(const QString& talker, const QString& type)>;

    explicit ExternalNmeaController(QObject* parent = nullptr);

    void setComsForwardingController(CommunicationForwardingController* controller);
    // A sensor that takes the lines of its own serial port first (not owned).
    void setSerialSensorCom(SerialSensorCommunication* sensor);
    // Where handlers are found; by default the program's handler registry.
    void setHandlerLookup(HandlerLookup lookup);
    NmeaHandler* handlerFor(const QString& talker, const QString& type) const;

    // One sentence of the type, filled by its handler, as a group for the
    // port; a group without sentences when the type has no sentence class
    // or no handler. An empty talker is the unit's own (from its SFI).
    NmeaGroupInfo sendNmeaMessageOfTypeOverPort(QString type, Port port, QString talker);
    // The sentence as the only one of a group for the port.
    NmeaGroupInfo sendPreparedNmeaMessageOverPort(QString sentence, Port port, QString talker);

public Q_SLOTS:
    void handleReceivedNmeaList(NmeaGroupInfo group);

Q_SIGNALS:
    void nmeaGroupReadyToBeSentOverSerialPort(NmeaGroupInfo group);
    void nmeaGroupReadyToBeSentOverUdp(NmeaGroupInfo group, bool to_connected_devices, QStringList destination_sfis);

private:
    struct ParsedSentence
    {
        NmeaMessage* message;
        QString text;
    };

    void reflect(const NmeaGroupInfo& group);
    // Clean-up of leading noise and of anything between checksum and line end.
    static QString cleanedUp(QString sentence);
    // The parsed sentence, or none; faulty is set for a sentence that fails.
    NmeaMessage* parse(const QString& text, const NmeaGroupInfo& group, bool& faulty);
    // The sentence's fields as the serial sensor leaves them; empty when the
    // sensor took the sentence whole.
    QString passThroughSerialSensor(const QString& covered, const QString& text, Port port);
    void countFault(int error, Port port, const QString& text);
    void dispatch(const ParsedSentence& parsed, const NmeaGroupInfo& group);
    // The junction box's rules before handling; true when the sentence is done.
    bool junctionBoxRelayOrRefuse(NmeaHandler* handler, const ParsedSentence& parsed, const NmeaGroupInfo& group);
    void reportHeartbeat(const NmeaMessage* message, const NmeaGroupInfo& group);
    void monitor(const QString& text, int code, Port port);
    static void logInput(Port port, const QString& text);

    CommunicationForwardingController* m_forwarding = nullptr;
    SerialSensorCommunication* m_serial_sensor = nullptr;
    HandlerLookup m_handler_lookup;
    bool m_junction_box;
};
