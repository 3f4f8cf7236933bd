/*
 * Tests CommunicationForwardingController against the shared ESCommunicationInformation object,
 * taking its expectations from whether SystemInformation reports the junction-box build. On the
 * junction box, monitored traffic goes into CommsData and relayed port sentences go into
 * CuPort1Out or CuPort3Out. Each change is sent to the other program as one text on the
 * SerializableClass emitter. The display decodes those properties into comsInformationReceived or
 * cuPortOutMessagesToSend, and CuPortsIn carries the display's received sentences the other way.
 * As the expected strings show, the relay form drops the leading $, the checksum star and the line
 * end, turns commas into '<' and joins entries with '|'.
 */
#include "settings/escommunicationinformation.h"
#include "settings/esdataclass.h"
#include "nmea/signalemitter.h"
#include "settings/serializableclass.h"
#include "system/communicationforwardingcontroller.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Every test runs in both builds and picks its expectations from this answer.
bool junctionBox()
{
    return SystemInformation::instance().isSoftwareJB();
}

// Complete sentences with checksum and CR LF line end, as they arrive on a port; most expected
// relay strings below are derived from these two.
const QString kDpt = QStringLiteral("$SDDPT,12.3,0.5*5C\r\n");
const QString kEpv = QStringLiteral("$SDEPV,C,DTK100,123456,2,1*2B\r\n");

} // namespace

// The traffic monitor's lines and the relay of the display's serial ports
// between the two programs, and the table of port reflections.
class CommunicationForwardingControllerTest : public QObject
{
    Q_OBJECT
private:
    // Belongs to ESDataClass, not to the test. Its settings outlive each test, so init and cleanup
    // switch the monitor off.
    ESCommunicationInformation* m_information = nullptr;
    // Built anew for each test, so buffered lines and reflections never carry over.
    std::unique_ptr<CommunicationForwardingController> m_forwarding;

    // Texts sent to the other program while fn runs.
    QStringList sentTexts(const std::function<void()>& fn)
    {
        // Connected before fn runs, so every text fn causes to be sent is captured; only the first
        // argument of each emission is kept.
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        fn();
        QStringList texts;
        for (const QList<QVariant>& one : sent)
            texts << one.first().toString();
        return texts;
    }

    // Chooses the watched port and direction. In monitoredPorts_data, direction 0 gives output
    // only, 1 input only and 2 both.
    void watch(int channel, int direction, int format)
    {
        m_information->setDataFormat(format);
        m_information->setChannelNumber(channel);
        m_information->setDataDirection(direction);
        m_information->setCommsInfoOn(1);
    }

private slots:
    void init()
    {
        m_information = ESDataClass::instance()->getCommunicationInformation();
        m_information->setCommsInfoOn(0);
        m_forwarding = std::make_unique<CommunicationForwardingController>();
        // The controller reads the monitor settings from this object and writes its monitor lines
        // into it.
        m_forwarding->setCommunicationInformation(m_information);
    }

    void cleanup()
    {
        m_forwarding.reset();
        // Leaves the shared monitor switched off for whatever runs next.
        m_information->setCommsInfoOn(0);
    }

    void monitoredPorts_data()
    {
        QTest::addColumn<int>("on");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("input");
        QTest::addColumn<bool>("output");

        // Port 3 is the UDP port. "Another channel" watches port 1 but asks about port 0, so both
        // answers are false.
        QTest::newRow("UDP, both directions") << 1 << 3 << 2 << 3 << true << true;
        QTest::newRow("input only") << 1 << 0 << 1 << 0 << true << false;
        QTest::newRow("output only") << 1 << 1 << 0 << 1 << false << true;
        QTest::newRow("another channel") << 1 << 1 << 2 << 0 << false << false;
        QTest::newRow("monitor off") << 0 << 3 << 2 << 3 << false << false;
        // Ports from 4 up are the display's: never reported, even when channel 4 is the one
        // watched.
        QTest::newRow("display port") << 1 << 4 << 2 << 4 << false << false;
        QTest::newRow("display port as its channel") << 1 << 4 << 2 << 0 << false << false;
    }

    // The junction box watches its ports 0 to 3; the display of a combined
    // unit never reports traffic itself.
    void monitoredPorts()
    {
        QFETCH(int, on);
        QFETCH(int, channel);
        QFETCH(int, direction);
        QFETCH(int, port);
        QFETCH(bool, input);
        QFETCH(bool, output);
        watch(channel, direction, 0);
        // Overrides the 1 that watch set, so the "monitor off" row really has the monitor off.
        m_information->setCommsInfoOn(on);

        // On the display build both answers are false for every row.
        QCOMPARE(m_forwarding->sendInputInformation(port), junctionBox() && input);
        QCOMPARE(m_forwarding->sendOutputInformation(port), junctionBox() && output);
    }

    void monitorLines_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("commsData");
        QTest::addColumn<QStringList>("lines");

        // Format 0 keeps only the address, format 1 the whole sentence in relay form. Each entry
        // ends with its code and is followed by '|', the last one without it.
        QTest::newRow("address only") << 0 << "SDDPT0|SDEPV1" << QStringList{"$SDDPT", "$SDEPV"};
        QTest::newRow("whole sentences") << 1 << "SDDPT<12.3<0.55C0|SDEPV<C<DTK100<123456<2<12B1"
                                         << QStringList{"$SDDPT,12.3,0.5*5C", "$SDEPV,C,DTK100,123456,2,1*2B"};
    }

    // Lines written by the junction box reach the display's traffic table as
    // the sentences were (without their line end), with their codes.
    void monitorLines()
    {
        QFETCH(int, format);
        QFETCH(QString, commsData);
        QFETCH(QStringList, lines);
        m_information->setDataFormat(format);
        QSignalSpy received(m_forwarding.get(), &CommunicationForwardingController::comsInformationReceived);

        // On the junction box, lines are added and flushed, then the display's decoding is run on
        // the text produced.
        if (junctionBox()) {
            // Cleared so that only this flush's entries are compared.
            m_information->setCommsData(QString());
            QStringList sent = sentTexts([this] {
                m_forwarding->addCommunicationInformation(kDpt, 0, false);
                m_forwarding->addCommunicationInformation(kEpv, 1, true);
                m_forwarding->flushInformationBuffer();
            });
            // Each entry ends with the code passed as the second argument: 0 for the DPT line, 1
            // for the EPV line.
            QCOMPARE(m_information->getCommsData(), commsData);
            // Both lines leave in a single text, marked NoAck, at the flush.
            QCOMPARE(sent.size(), 1);
            QVERIFY(sent.first().contains("NoAck"));
            QVERIFY(sent.first().contains("CommsData"));
            // The display's decoding of that text, run here on the same object.
            m_forwarding->comsInformationChanged(commsData + "|");
        } else {
            // On the display build, setting the property is what starts the decoding, as if the
            // text had come from the junction box.
            m_information->setCommsData(commsData + "|");
        }

        // Either way there is one emission: the lines with $ and commas restored but no line end,
        // and the codes as a second list.
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.first().at(0).value<QList<QString>>(), lines);
        QCOMPARE(received.first().at(1).value<QList<int>>(), (QList<int>{0, 1}));
    }

    // The display's own build collects lines and hands them on at a flush.
    void displayCollectsLinesUntilFlushed()
    {
        if (junctionBox())
            QSKIP("the display's build");
        m_information->setDataFormat(1);
        QSignalSpy received(m_forwarding.get(), &CommunicationForwardingController::comsInformationReceived);
        // Two lines added together under code 2, in format 1.
        m_forwarding->addCommunicationInformation(QList<QString>{kDpt, kEpv}, 2, false);
        QCOMPARE(received.count(), 0);
        m_forwarding->flushInformationBuffer();
        // A flush with nothing buffered emits nothing, so the count stays at one.
        m_forwarding->flushInformationBuffer();
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.first().at(0).value<QList<QString>>(),
                 (QList<QString>{"$SDDPT,12.3,0.5*5C", "$SDEPV,C,DTK100,123456,2,1*2B"}));
    }

    void displayPortsOut_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("property");

        // Only display ports 4 and 6 (serial ports 1 and 3) have a property. Port 5 and UDP port 3
        // send nothing.
        QTest::newRow("display port 1") << 4 << "CuPort1Out";
        QTest::newRow("display port 3") << 6 << "CuPort3Out";
        QTest::newRow("display port 2, not relayed") << 5 << "";
        QTest::newRow("UDP") << 3 << "";
    }

    // Sentences for the display's serial ports travel in one property per
    // port and come out at the display exactly as they went in.
    void displayPortsOut()
    {
        QFETCH(int, port);
        QFETCH(QString, property);
        if (!junctionBox())
            QSKIP("the junction box's build");
        // Both properties are cleared so the one read back holds only this flush's text.
        m_information->setCuPort1Out(QString());
        m_information->setCuPort3Out(QString());

        const QStringList sent = sentTexts([&] {
            m_forwarding->addCuPortMessages({kDpt, kEpv}, port, true);
            m_forwarding->flushCuPortBuffer(port);
        });

        if (property.isEmpty()) {
            QVERIFY(sent.isEmpty());
            return;
        }
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().contains(property) && sent.first().contains("NoAck"));
        // Reads the property named in the row back by name from the shared object.
        const QString text = m_information->property(property.toLatin1()).toString();
        QCOMPARE(text, QString("SDDPT<12.3<0.55C|SDEPV<C<DTK100<123456<2<12B"));
        // The second '|' entry decodes back to the EPV sentence exactly as it was added, with $,
        // checksum star and CR LF.
        QCOMPARE(CommunicationForwardingController::relayDecoded(text.section('|', 1)), kEpv);
    }

    void displayReceivesPortOutput_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("port");
        QTest::addColumn<QStringList>("sentences");

        // The port column is the index emitted with the sentences: CuPort1Out gives 0 and
        // CuPort3Out gives 2. A value of -1 marks that no emission is expected.
        QTest::newRow("port 1") << "CuPort1Out" << "SDDPT<12.3<0.55C|SDEPV<C<DTK100<123456<2<12B" << 0
                                << QStringList{kDpt, kEpv};
        QTest::newRow("port 3") << "CuPort3Out" << "SDDPT<12.3<0.55C" << 2 << QStringList{kDpt};
        // Empty entries between separators are dropped, not emitted as empty sentences.
        QTest::newRow("empty entry skipped") << "CuPort1Out" << "SDDPT<12.3<0.55C||" << 0 << QStringList{kDpt};
        QTest::newRow("empty text") << "CuPort1Out" << "" << -1 << QStringList{};
    }

    void displayReceivesPortOutput()
    {
        QFETCH(QString, property);
        QFETCH(QString, text);
        QFETCH(int, port);
        QFETCH(QStringList, sentences);
        if (junctionBox())
            QSKIP("the display's build");
        QSignalSpy out(m_forwarding.get(), &CommunicationForwardingController::cuPortOutMessagesToSend);

        // Setting the property by name through the QObject property system triggers the emission
        // at once, as the next check counts.
        m_information->setProperty(property.toLatin1(), text);

        QCOMPARE(out.count(), port < 0 ? 0 : 1);
        if (port < 0)
            return;
        QCOMPARE(out.first().at(0).toStringList(), sentences);
        QCOMPARE(out.first().at(1).toInt(), port);
    }

    // The display sends what its ports received in "CuPortsIn"; the junction
    // box turns it back into sentences for its receive path.
    void displayPortsIn()
    {
        QSignalSpy in(m_forwarding.get(), &CommunicationForwardingController::cuPortInMessagesReceived);
        if (!junctionBox()) {
            // On the display, adding sentences for port 0 sends one text and fills CuPortsIn
            // straight away, with no flush.
            const QStringList sent = sentTexts([this] { m_forwarding->addCuPortMessages({kDpt, kEpv}, 0, true); });
            QCOMPARE(sent.size(), 1);
            QCOMPARE(m_information->getCuPortsIn(), QString("SDDPT<12.3<0.55C|SDEPV<C<DTK100<123456<2<12B"));
            // Nothing is sent for port 3, the UDP port.
            QCOMPARE(sentTexts([this] { m_forwarding->addCuPortMessage(kDpt, 3, true); }).size(), 0);
            return;
        }
        // The non-empty value is decoded into sentences with their line ends. Clearing it
        // afterwards emits nothing, so the count stays at 1.
        m_information->setCuPortsIn("SDDPT<12.3<0.55C|SDEPV<C<DTK100<123456<2<12B");
        m_information->setCuPortsIn(QString());
        QCOMPARE(in.count(), 1);
        QCOMPARE(in.first().at(0).toStringList(), (QStringList{kDpt, kEpv}));
    }

    // Both programs are one combined unit: mirroring serial port 1 takes
    // every port's input, always to port 1.
    void reflections()
    {
        // With no reflection set, no port reflects and the target is -1.
        QVERIFY(!m_forwarding->reflectPort(3));
        QCOMPARE(m_forwarding->reflectToPort(3), -1);
        // A reflection set on port 1 has no effect: only port 0's setting counts.
        m_forwarding->setReflectPort(1, 2, true);
        QVERIFY(!m_forwarding->reflectPort(1));
        m_forwarding->setReflectPort(0, 0, true);
        // Port 0's setting alone decides for every port. Port 3 now reflects, and port 1's input
        // goes to port 0, serial port 1.
        QVERIFY(m_forwarding->reflectPort(3));
        QCOMPARE(m_forwarding->reflectToPort(1), 0);
        // Switching port 0 off removes the reflection from every port, and the target goes back to
        // -1.
        m_forwarding->setReflectPort(0, 0, false);
        QVERIFY(!m_forwarding->reflectPort(0));
        QCOMPARE(m_forwarding->reflectToPort(0), -1);
    }
};

ES_TEST(CommunicationForwardingControllerTest)
#include "communicationforwardingcontrollertest.moc"
