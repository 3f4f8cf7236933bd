/*
 * Tests the SFICHANGE and SRP handlers of a PairingFixture that init builds fresh and cleanup
 * drops for every test function. Timed behaviour is driven by firing each handler's own QTimer by
 * hand through fire, so a series of sends runs without waiting. Sends are read back from the
 * fixture by sentence type or as send requests. The SFICHANGE rows connect AB0001, deliver a body
 * with a chosen channel and datagram SFI, and then check both SFI lists for AB0001 and AB0002.
 */
#include "nmea/handlers/handlersrp.h"
#include "nmea/handlers/handlervevisfichange.h"
#include "pairingfixture.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QTest>
#include <QTimer>

namespace
{
// Runs one pending timeout now. Stopping first means the timer is active afterwards only if the
// slot rearmed it, so while (fire(timer)) ends as soon as a series stops rearming. An idle timer
// is left alone and gives false.
bool fire(QTimer* timer)
{
    if (!timer->isActive())
        return false;
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    return true;
}
} // namespace

// SFI change announcements and SRP, alike in both programs.
class SfiAdministrationTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<PairingFixture> m_fixture;

    HandlerVeviSfiChange* sfiChange() const { return m_fixture->handler<HandlerVeviSfiChange>("SFICHANGE"); }
    HandlerSrp* srp() const { return m_fixture->handler<HandlerSrp>("SRP", "SD"); }

private slots:
    void init() { m_fixture = std::make_unique<PairingFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void changeIsAnnouncedFiveTimesASecondApart()
    {
        QTimer* timer = sfiChange()->findChild<QTimer*>();
        sfiChange()->localSfiChanged("SD1235", "XX9998");
        QCOMPARE(m_fixture->bodiesOf("SFICHANGE"), QStringList { "SD1235,XX9998" });
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 1000);

        // Each fire sends one more body and rearms until five have gone out; the first of the five
        // came from localSfiChanged itself.
        while (fire(timer)) { }
        QCOMPARE(m_fixture->bodiesOf("SFICHANGE"), QStringList(QVector<QString>(5, "SD1235,XX9998").toList()));
        // The counter is back at 0 once the fifth send is done.
        QCOMPARE(sfiChange()->sendCounter(), 0);
    }

    void newChangeDuringASeriesTakesItsRemainingSends()
    {
        QTimer* timer = sfiChange()->findChild<QTimer*>();
        sfiChange()->localSfiChanged("SD1235", "XX9998");
        fire(timer);
        // Two sends have gone out by now. The new pair takes the remaining three, so the total
        // stays five (2 + 3) instead of the new change starting five of its own.
        sfiChange()->localSfiChanged("SD1236", "SD1235");
        while (fire(timer)) { }
        QCOMPARE(m_fixture->bodiesOf("SFICHANGE"),
            QStringList({ "SD1235,XX9998", "SD1235,XX9998", "SD1236,SD1235", "SD1236,SD1235", "SD1236,SD1235" }));
    }

    // A body is the new SFI, then the one given up. Only the two moved rows apply it: one sent by
    // the SFI given up (AB0001), one arriving on a serial port with no datagram SFI. A sender
    // equal to the new SFI, a third unit, an unchanged pair and a new SFI that is no valid SFI
    // (AB0;02) all leave AB0001 in place.
    void receivedChange_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("datagramSfi");
        QTest::addColumn<bool>("moved");
        QTest::newRow("announced by the SFI it gives up") << "AB0002,AB0001"
                                                          << "UDP"
                                                          << "AB0001" << true;
        QTest::newRow("from a serial port") << "AB0002,AB0001"
                                            << "Serial_2"
                                            << "" << true;
        QTest::newRow("from the new SFI, taking the old one's place") << "AB0002,AB0001"
                                                                      << "UDP"
                                                                      << "AB0002" << false;
        QTest::newRow("from a third unit") << "AB0002,AB0001"
                                           << "UDP"
                                           << "EF0003" << false;
        QTest::newRow("no change") << "AB0001,AB0001"
                                   << "UDP"
                                   << "AB0001" << false;
        QTest::newRow("new SFI is no SFI") << "AB0;02,AB0001"
                                           << "UDP"
                                           << "AB0;02" << false;
    }

    void receivedChange()
    {
        QFETCH(QString, body);
        QFETCH(QString, channel);
        QFETCH(QString, datagramSfi);
        QFETCH(bool, moved);
        // AB0001 is connected before the change arrives, so moved means AB0001 has left and AB0002
        // has joined both lists.
        m_fixture->sfis->connectSfi("AB0001");

        m_fixture->receive("SFICHANGE", body, channel, datagramSfi);

        const QStringList connected = m_fixture->sfis->getListOfConnectedSfis();
        const QStringList all = m_fixture->sfis->getListOfAllSfisOnNetwork();
        QCOMPARE(connected.contains("AB0001"), !moved);
        QCOMPARE(all.contains("AB0001"), !moved);
        QCOMPARE(connected.contains("AB0002"), moved);
        QCOMPARE(all.contains("AB0002"), moved);
        // No row makes the handler send anything in reply.
        QVERIFY(m_fixture->sentences.isEmpty());
    }

    // Nothing from outside moves the unit's own programs off their SFIs:
    // the paired program stays connected, whoever announces the change.
    void unitsOwnSfisStay_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("datagramSfi");
        QTest::newRow("display's SFI, from a unit taking it") << "AB1234,XX9998"
                                                              << "UDP"
                                                              << "AB1234";
        QTest::newRow("display's SFI, claimed in its name") << "AB1234,XX9998"
                                                            << "UDP"
                                                            << "XX9998";
        QTest::newRow("display's SFI, from a serial port") << "AB1234,XX9998"
                                                           << "Serial_1"
                                                           << "";
        QTest::newRow("junction box's internal SFI") << "AB1234,KV9998"
                                                     << "UDP"
                                                     << "KV9998";
        QTest::newRow("a unit taking the display's SFI") << "XX9998,AB0001"
                                                         << "UDP"
                                                         << "AB0001";
    }
    void unitsOwnSfisStay()
    {
        QFETCH(QString, body);
        QFETCH(QString, channel);
        QFETCH(QString, datagramSfi);
        m_fixture->sfis->connectSfi("AB0001");
        // The snapshots are taken after connecting AB0001 and before receiving, so any change to
        // either list fails the row, not just a change to AB0001.
        const QStringList connected = m_fixture->sfis->getListOfConnectedSfis();
        const QStringList all = m_fixture->sfis->getListOfAllSfisOnNetwork();

        m_fixture->receive("SFICHANGE", body, channel, datagramSfi);

        QCOMPARE(m_fixture->sfis->getListOfConnectedSfis(), connected);
        QCOMPARE(m_fixture->sfis->getListOfAllSfisOnNetwork(), all);
    }

    // A request is answered only when the instance is empty or 0 and both the MAC field (second)
    // and the IP field (third) are empty.
    void srpRequests_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("answered");
        QTest::newRow("all fields empty") << ",," << true;
        QTest::newRow("instance 0") << "0,," << true;
        QTest::newRow("instance 1") << "1,," << false;
        QTest::newRow("with an IP address") << ",,10.0.0.1" << false;
        QTest::newRow("with a MAC address") << ",00:11:22:33:44:55," << false;
    }

    void srpRequests()
    {
        QFETCH(QString, body);
        QFETCH(bool, answered);
        m_fixture->receive("SRP", body, "UDP", "AB0001", "GP");
        QCOMPARE(m_fixture->sendRequests, answered ? QStringList { "SRP" } : QStringList());
    }

    // The series falls at start, at one minute and at five minutes. sendTimeout sends and arms
    // 60000 ms, that timeout sends and rearms 240000 ms (60 + 240 = 300 s), and the third send
    // leaves the timer stopped.
    void srpSeriesAtStartOneAndFiveMinutes()
    {
        QTimer* timer = srp()->findChild<QTimer*>();
        srp()->sendTimeout();
        QCOMPARE(m_fixture->sendRequests.size(), 1);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 60000);
        QVERIFY(fire(timer));
        QCOMPARE(m_fixture->sendRequests.size(), 2);
        QCOMPARE(timer->interval(), 240000);
        QVERIFY(fire(timer));
        QCOMPARE(m_fixture->sendRequests.size(), 3);
        QVERIFY(!timer->isActive());
    }

    // Only a junction box sends at once and arms the timer on startSending; otherwise the handler
    // just leaves its not-yet-started state. The expectations follow isSoftwareJB, so the test
    // holds in either program.
    void srpStartDependsOnTheRole()
    {
        const bool junctionBox = SystemInformation::instance().isSoftwareJB();
        QVERIFY(srp()->notYetStarted());
        srp()->startSending();
        QVERIFY(!srp()->notYetStarted());
        QCOMPARE(m_fixture->sendRequests.size(), junctionBox ? 1 : 0);
        QCOMPARE(srp()->findChild<QTimer*>()->isActive(), junctionBox);
    }
};

ES_TEST(SfiAdministrationTest)
#include "sfiadministrationtest.moc"
