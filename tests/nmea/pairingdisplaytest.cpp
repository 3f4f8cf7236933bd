/*
 * Checks the display side of pairing, with a fresh PairingFixture for each case. It covers the
 * display's own SFIs, ignoring incoming PAIR requests, single pair messages, SFIACK handling, and
 * the pair and unpair retry sequences. Those sequences are advanced by firing their single-shot
 * timers by hand instead of running an event loop. It also checks the reaction to a junction box's
 * DEVSTART. Output is read from the fixture's UDP sentence record. Because the display setup
 * belongs to the global data root, cleanup puts the paired SFI back to KV9998 for the next case.
 */
#include "nmea/handlers/handlervevidevstart.h"
#include "nmea/handlers/handlervevipair.h"
#include "pairingfixture.h"
#include "settings/cu_r210_setup.h"
#include "settings/esalertsetup.h"
#include "settings/eslocalsetup.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// The display asking for pairings and hearing its junction box start.
class PairingDisplayTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<PairingFixture> m_fixture;

    // Comes from the ESDataClass singleton, so any change made here outlives the case unless
    // cleanup undoes it.
    CU_R210_Setup* display() const { return ESDataClass::instance()->getESLocalSetup()->getDisplaySetup(); }
    HandlerVeviPair* pairing() const { return m_fixture->handler<HandlerVeviPair>("PAIR"); }
    // The pairing's and the unpairing's step timers, in this order.
    QList<QTimer*> sequenceTimers() const
    {
        // Looked up by object name. A missing timer gives null, which the check in
        // sequencesRunTenStepsOrUntilAcknowledged catches.
        return { pairing()->findChild<QTimer*>("pairSequence"), pairing()->findChild<QTimer*>("unpairSequence") };
    }

    // What the event loop does when a pending single shot runs out.
    static bool fire(QTimer* timer)
    {
        // Returning false for an idle timer is what ends the stepping loop once neither sequence
        // rearms.
        if (!timer->isActive())
            return false;
        // Stopping first means the timer is active afterwards only if the timeout handler
        // restarted it for a next step.
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        return true;
    }

private slots:
    void init() { m_fixture = std::make_unique<PairingFixture>(); }
    void cleanup()
    {
        m_fixture.reset();
        // Runs after the fixture is gone, undoing the SD0106 set by the sequence case.
        display()->setPairedSFI("KV9998");
    }

    void ownSfisAreTheInternalOnes()
    {
        QCOMPARE(display()->getLocalSFI(), QString("XX9998"));
        QCOMPARE(display()->getPairedSFI(), QString("KV9998"));
    }

    void pairRequestsAreNotAnswered()
    {
        // A PAIR from AB0001 addressed to the display gets no sentence and no setup in reply. The
        // connected list stays at the paired KV9998 alone.
        m_fixture->receive("PAIR", "AB0001,XX9998,P", "UDP", "AB0001");
        QVERIFY(m_fixture->sentences.isEmpty());
        QVERIFY(m_fixture->setupDestinations.isEmpty());
        QCOMPARE(m_fixture->sfis->getListOfConnectedSfis(), QStringList { "KV9998" });
    }

    void singleRequestResetsStampsThenAnnouncesThenSends()
    {
        ESAlertSetup* alerts = ESDataClass::instance()->getESSetup()->getAlertSetup();
        // Seeds a received timestamp. Sending a single pair message is expected to reset it to -1.
        alerts->setReceivedPropertyTimestamp("AlarmShallow", 7000);
        QStringList order;
        QObject scope;
        connect(pairing(), &HandlerVeviPair::aboutToSendPairMsg, &scope, [&] { order << "announced"; });
        connect(NmeaHandler::emitter(), &SignalEmitter::signalTypeAndCompleteNmeaMessageAndPort, &scope,
            [&](QString type) { order << type; });

        pairing()->sendSinglePairMessage();

        QCOMPARE(alerts->receivedPropertyTimestamp("AlarmShallow"), qint64(-1));
        // The aboutToSendPairMsg announcement is expected before the PAIR sentence reaches the
        // emitter.
        QCOMPARE(order, QStringList({ "announced", "PAIR" }));
        // Body order is own SFI, paired SFI, then the letter P.
        QCOMPARE(m_fixture->bodiesOf("PAIR"), QStringList { "XX9998,KV9998,P" });
        const QList<QTimer*> timers = sequenceTimers();
        // A single message starts neither retry sequence.
        QVERIFY(std::none_of(timers.cbegin(), timers.cend(), [](QTimer* timer) { return timer->isActive(); }));
    }

    void acknowledgements_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("paired");
        QTest::addColumn<bool>("unpaired");
        // An acknowledgement sets a flag only with sender KV9998, target XX9998, sentence PAIR and
        // letter P or U. Any one field off leaves both flags clear.
        QTest::newRow("pairing") << "KV9998,XX9998,PAIR,P" << true << false;
        QTest::newRow("unpairing") << "KV9998,XX9998,PAIR,U" << false << true;
        QTest::newRow("another letter") << "KV9998,XX9998,PAIR,Q" << false << false;
        QTest::newRow("for another unit") << "KV9998,AB0001,PAIR,P" << false << false;
        QTest::newRow("of another sentence") << "KV9998,XX9998,SFICHANGE,P" << false << false;
    }

    void acknowledgements()
    {
        QFETCH(QString, body);
        QFETCH(bool, paired);
        QFETCH(bool, unpaired);
        m_fixture->receive("SFIACK", body, "UDP", "KV9998");
        QCOMPARE(pairing()->isPairAcknowledged(), paired);
        QCOMPARE(pairing()->isUnpairAcknowledged(), unpaired);
        // Acknowledgements are never answered.
        QVERIFY(m_fixture->sentences.isEmpty());
    }

    void sequencesRunTenStepsOrUntilAcknowledged()
    {
        display()->setPairedSFI("SD0106");
        QSignalSpy announced(pairing(), &HandlerVeviPair::aboutToSendPairMsg);

        // Sends an unpair to the old partner KV9998 and a pair to SD0106 at once. Only the pair is
        // announced.
        pairing()->pairedSfiChanged();
        QCOMPARE(m_fixture->bodiesOf("PAIR"), QStringList({ "XX9998,KV9998,U", "XX9998,SD0106,P" }));
        QCOMPARE(announced.size(), 1);
        for (QTimer* timer : sequenceTimers()) {
            QVERIFY(timer);
            QVERIFY(timer->isActive());
            QCOMPARE(timer->interval(), 1000);
            QVERIFY(timer->isSingleShot());
        }

        // The unpairing is acknowledged; the pairing is not.
        m_fixture->receive("SFIACK", "KV9998,XX9998,PAIR,U", "UDP", "KV9998");
        QTimer* pairTimer = sequenceTimers().at(0);
        QTimer* unpairTimer = sequenceTimers().at(1);
        int steps = 0;
        // Bitwise | makes both timers fire in every round. With || the unpair timer would not fire
        // while the pair timer still did. The step bound stops the case if a sequence never ends.
        while (fire(pairTimer) | fire(unpairTimer))
            QVERIFY(++steps < 20);
        // One unpair and ten pairs in all: the acknowledged unpair sends no retries, while the
        // unacknowledged pair stops after ten sends.
        QStringList expected { "XX9998,KV9998,U" };
        for (int i = 0; i < 10; ++i)
            expected << "XX9998,SD0106,P";
        QCOMPARE(m_fixture->bodiesOf("PAIR"), expected);
        QCOMPARE(announced.size(), 10);
        // The count and the unpair acknowledgement are both cleared when the sequences end.
        QCOMPARE(pairing()->pairSendCount(), 0);
        QVERIFY(!pairing()->isUnpairAcknowledged());

        // An acknowledgement arriving while no sequence runs is cleared unsent.
        m_fixture->receive("SFIACK", "KV9998,XX9998,PAIR,P", "UDP", "KV9998");
        pairing()->sendPairMessage();
        // Eleven PAIR bodies now, so the stale acknowledgement did not stop sendPairMessage from
        // sending.
        QCOMPARE(m_fixture->bodiesOf("PAIR").size(), 11);
        QVERIFY(!pairing()->isPairAcknowledged());
    }

    void startOfThePairedJunctionBox_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("datagramSfi");
        QTest::addColumn<bool>("announced");
        // Only when both the DEVSTART body and the datagram's SFI are the paired KV9998 is the
        // pairing announced.
        QTest::newRow("the paired junction box") << "KV9998"
                                                 << "KV9998" << true;
        QTest::newRow("another unit") << "AB0001"
                                      << "AB0001" << false;
        QTest::newRow("naming the paired SFI from elsewhere") << "KV9998"
                                                              << "AB0001" << false;
    }

    void startOfThePairedJunctionBox()
    {
        QFETCH(QString, body);
        QFETCH(QString, datagramSfi);
        QFETCH(bool, announced);
        const QString previous = display()->getPreviousPairedSFI();
        QSignalSpy paired(display(), &CU_R210_Setup::PairedSFIChanged);
        m_fixture->receive("DEVSTART", body, "UDP", datagramSfi);
        QCOMPARE(paired.size(), announced ? 1 : 0);
        if (announced)
            QCOMPARE(paired.first().first().toString(), QString("KV9998"));
        // In every row the stored paired and previous SFIs stay as they were. The announcement
        // re-emits KV9998 without changing anything.
        QCOMPARE(display()->getPairedSFI(), QString("KV9998"));
        QCOMPARE(display()->getPreviousPairedSFI(), previous);
    }

    void startAnnouncementNamesTheOwnSfi()
    {
        auto* start = m_fixture->handler<HandlerVeviDevStart>("DEVSTART");
        // The DEVSTART body carries the display's own internal SFI.
        QCOMPARE(PairingFixture::bodyOf(start->getMessageStringsList().value(0)), QString("XX9998"));
        start->sendMessage();
        // sendMessage yields exactly one send request for DEVSTART on UDP.
        QCOMPARE(m_fixture->sendRequests, QStringList { "DEVSTART" });
    }
};

ES_TEST_DISPLAY(PairingDisplayTest)
#include "pairingdisplaytest.moc"
