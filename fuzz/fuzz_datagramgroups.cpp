// A stream of received datagrams, with ticks between them, into the NMEA
// over UDP controllers of both programs: group assembly, acknowledgements,
// time-outs and the caps of the input buffer. Records are separated by the
// byte 0xFF; a record's first byte says the interface and whether
// the buffers tick before it.

#include "fuzzenvironment.h"

#include "net/nmeainputbuffer.h"
#include "net/nmeaoutputbuffer.h"
#include "net/nmeaoverudpcontroller.h"
#include "net/udpsfiprovider.h"

#include <QTimer>

#include <cstdlib>
#include <memory>

namespace {
// Fixed SFIs for one end of the internal link; the two instances below swap local and paired, so
// each names the other.
class FixedSfis : public UdpSfiProvider
{
public:
    FixedSfis(const QString& internal, const QString& paired)
        : m_internal(internal)
        , m_paired(paired)
    {
    }
    QString internalLocalSfi() const override { return m_internal; }
    QString internalPairedSfi() const override { return m_paired; }
    QString externalLocalSfi() const override { return QStringLiteral("AB0001"); }
    QStringList externallyConnectedSfis() const override { return {QStringLiteral("EF0003")}; }

private:
    QString m_internal;
    QString m_paired;
};

// Stops the first timer child of each buffer, so group time-outs happen only when tick calls them
// and a run depends on the input alone.
std::unique_ptr<NmeaOverUdpController> controller(const UdpSfiProvider* sfis)
{
    auto made = std::make_unique<NmeaOverUdpController>(56, 5, 10, sfis);
    made->nmeaInputBuffer()->findChild<QTimer*>()->stop();
    made->nmeaOutputBuffer()->findChild<QTimer*>()->stop();
    return made;
}

// Fires the group time-out slot of both buffers directly, by name, as an expired timer would.
void tick(NmeaOverUdpController* unit)
{
    QMetaObject::invokeMethod(unit->nmeaInputBuffer(), "groupTimedOut", Qt::DirectConnection);
    QMetaObject::invokeMethod(unit->nmeaOutputBuffer(), "groupTimedOut", Qt::DirectConnection);
}

// Aborts, which the fuzzer reports as a crash, when the input buffer holds more groups or bytes
// than its caps, or a negative byte count.
void checkCaps(const NmeaInputBuffer* buffer)
{
    if (buffer->size() > NmeaInputBuffer::kMaxGroups || buffer->heldBytes() > NmeaInputBuffer::kMaxHeldBytes
        || buffer->heldBytes() < 0)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static, so they outlive every controller that is handed a pointer to them.
    static const FixedSfis junctionBoxSfis(QStringLiteral("KV9998"), QStringLiteral("XX9998"));
    static const FixedSfis displaySfis(QStringLiteral("XX9998"), QStringLiteral("KV9998"));
    auto junctionBox = controller(&junctionBoxSfis);
    auto display = controller(&displaySfis);
    // What one sends reaches the other, as on the internal link.
    QObject::connect(junctionBox.get(), &NmeaOverUdpController::sendDatagrams, display.get(),
                     [&display](const QList<QByteArray>& datagrams, bool internal) {
                         // Each datagram the junction box emits is fed to the display with the
                         // second argument set, the flag that control bit 1 sets below, and with
                         // the interface flag the signal carried.
                         for (const QByteArray& one : datagrams)
                             display->processReceivedDatagram(one, true, internal);
                     });

    const QList<QByteArray> records = FuzzEnvironment::bytes(data, size).split('\xff');
    for (const QByteArray& record : records) {
        if (record.isEmpty())
            continue;
        // Example: control 0x35 is binary 0011 0101, so three tick rounds, bit 0 set for internal,
        // bit 1 clear, bit 2 set for packing.
        const uint8_t control = uint8_t(record.at(0));
        const QByteArray datagram = record.mid(1);
        // The high nibble is reduced modulo 8, so nibbles 8 to 15 give 0 to 7 rounds.
        for (int t = 0; t < (control >> 4) % 8; ++t) {
            tick(junctionBox.get());
            tick(display.get());
        }
        const bool internal = control & 1;
        // Both ends get every datagram, whatever interface it names.
        junctionBox->processReceivedDatagram(datagram, control & 2, internal);
        display->processReceivedDatagram(datagram, control & 2, internal);
        // Up to 80 bytes of the datagram are packed as an internal message, whose output reaches
        // the display through the connection above.
        if (control & 4)
            junctionBox->packSerializedString(
                NmeaGroupInfo(QString(), {}, {QString::fromLatin1(datagram.left(80))}, UDP, Internal_Message), true);
        // Checked after every record rather than only at the end, so an overrun that a later
        // record would undo is still caught.
        checkCaps(junctionBox->nmeaInputBuffer());
        checkCaps(display->nmeaInputBuffer());
    }
    FuzzEnvironment::settle();
    return 0;
}
