/*
 * Checks the junction box side of pairing, with the unit's local SFI set to SD0105 and a fresh
 * PairingFixture for each case. A table of PAIR requests fixes which are accepted, acknowledged
 * and answered with a whole setup, and how the connected-SFI list changes. Further cases cover
 * re-pairing by the unit's own display, the spacing of whole setups to the network, and the SRP
 * identity sentence. The spacing and SRP cases step timers and setters by hand and read the
 * fixture's records.
 */
#include "nmea/handlers/handlersrp.h"
#include "nmea/handlers/handlervevipair.h"
#include "pairingfixture.h"
#include "ptypair.h"
#include "settings/eskx40setup.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// The junction box answering pairing requests and announcing itself.
class PairingJunctionBoxTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<PairingFixture> m_fixture;

    ESKX40Setup* unit() const { return ESDataClass::instance()->getESSetup()->getKX40Setup(); }

private slots:
    void init()
    {
        // Set again in every init because srpFollowsTheIdentityAfterTheStartUpChanges leaves it at
        // SD0106.
        unit()->setLocalSFI("SD0105");
        m_fixture = std::make_unique<PairingFixture>();
    }
    void cleanup() { m_fixture.reset(); }

    void pairRequests_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("datagramSfi");
        QTest::addColumn<bool>("connectedBefore");
        QTest::addColumn<bool>("connectedAfter");
        QTest::addColumn<QString>("acknowledgement");
        QTest::addColumn<bool>("setupSent");

        // Pairing to either the external SD0105 or the internal KV9998 is acknowledged. The
        // acknowledgement's first field echoes the SFI that was addressed.
        QTest::newRow("pair, to the external SFI") << "AB0001,SD0105,P"
                                                   << "UDP"
                                                   << "AB0001" << false << true << "SD0105,AB0001,PAIR,P" << true;
        QTest::newRow("pair, to the internal SFI") << "AB0001,KV9998,P"
                                                   << "UDP"
                                                   << "AB0001" << false << true << "KV9998,AB0001,PAIR,P" << true;
        // Any letter other than P unpairs. The letter is echoed in the acknowledgement, and no
        // setup is sent.
        QTest::newRow("unpair") << "AB0001,SD0105,U"
                                << "UDP"
                                << "AB0001" << true << false << "SD0105,AB0001,PAIR,U" << false;
        QTest::newRow("any other letter unpairs") << "AB0001,SD0105,X"
                                                  << "UDP"
                                                  << "AB0001" << true << false << "SD0105,AB0001,PAIR,X" << false;
        QTest::newRow("addressed to another unit") << "AB0001,SD0999,P"
                                                   << "UDP"
                                                   << "AB0001" << false << false << "" << false;
        // When the datagram's SFI differs from the named sender, nothing is acknowledged. In the
        // unpair row below, AB0001 also stays connected.
        QTest::newRow("names a sender other than the datagram's") << "AB0001,SD0105,P"
                                                                  << "UDP"
                                                                  << "EF0003" << false << false << "" << false;
        QTest::newRow("unpairing another unit's pairing") << "AB0001,SD0105,U"
                                                          << "UDP"
                                                          << "EF0003" << true << true << "" << false;
        // With an empty channel nothing happens. The serial row is accepted with an empty datagram
        // SFI, because a serial link has only one partner.
        QTest::newRow("way in unknown") << "AB0001,SD0105,P"
                                        << ""
                                        << "" << false << false << "" << false;
        QTest::newRow("serial port, point to point") << "AB0001,SD0105,P"
                                                     << "Serial_1"
                                                     << "" << false << true << "SD0105,AB0001,PAIR,P" << true;
        QTest::newRow("sender is no SFI") << "AB00\\1,SD0105,P"
                                          << "UDP"
                                          << "AB00\\1" << false << false << "" << false;
        // Nobody outside is the unit itself: such a partner would be sent
        // every setting and never be dropped.
        QTest::newRow("sender names the unit's internal SFI") << "KV9998,SD0105,P"
                                                              << "UDP"
                                                              << "KV9998" << false << false << "" << false;
        QTest::newRow("sender names the unit's external SFI") << "SD0105,KV9998,P"
                                                              << "UDP"
                                                              << "SD0105" << false << false << "" << false;
    }

    void pairRequests()
    {
        QFETCH(QString, body);
        QFETCH(QString, channel);
        QFETCH(QString, datagramSfi);
        QFETCH(bool, connectedBefore);
        QFETCH(bool, connectedAfter);
        QFETCH(QString, acknowledgement);
        QFETCH(bool, setupSent);
        // Only the unpair rows need AB0001 connected beforehand.
        if (connectedBefore)
            m_fixture->sfis->connectSfi("AB0001");

        m_fixture->receive("PAIR", body, channel, datagramSfi);

        QCOMPARE(m_fixture->sfis->getListOfConnectedSfis_ExternalOnly().contains("AB0001"), connectedAfter);
        // The display's XX9998 is always listed first, with AB0001 after it only when still
        // connected.
        const QStringList partners = QStringList("XX9998") + (connectedAfter ? QStringList("AB0001") : QStringList());
        QCOMPARE(m_fixture->sfis->getListOfConnectedSfis(), partners);
        QCOMPARE(
            m_fixture->bodiesOf("SFIACK"), acknowledgement.isEmpty() ? QStringList() : QStringList { acknowledgement });
        // The junction box never sends PAIR itself.
        QCOMPARE(m_fixture->bodiesOf("PAIR"), QStringList());
        // An accepted pair sends one whole setup, addressed to AB0001 alone.
        QCOMPARE(m_fixture->setupDestinations,
            setupSent ? QList<QStringList> { QStringList { "AB0001" } } : QList<QStringList>());
    }

    void ownDisplayRePairsThroughTheInternalSfi()
    {
        QSignalSpy connected(m_fixture->sfis.get(), &ListOfSfisOnNetwork::newDisplayConnected);

        // Repeating the same request is answered in full each time.
        m_fixture->receive("PAIR", "XX9998,KV9998,P", "UDP", "XX9998");
        m_fixture->receive("PAIR", "XX9998,KV9998,P", "UDP", "XX9998");

        QCOMPARE(m_fixture->bodiesOf("SFIACK"), QStringList({ "KV9998,XX9998,PAIR,P", "KV9998,XX9998,PAIR,P" }));
        QCOMPARE(m_fixture->setupDestinations, QList<QStringList>({ { "XX9998" }, { "XX9998" } }));
        QCOMPARE(connected.size(), 2);
        // The display is listed once despite two requests, and never among the external SFIs.
        QCOMPARE(m_fixture->sfis->getListOfConnectedSfis(), QStringList { "XX9998" });
        QVERIFY(m_fixture->sfis->getListOfConnectedSfis_ExternalOnly().isEmpty());
        // Pairing through the internal SFI does not route internal traffic over the external
        // interface.
        QVERIFY(!m_fixture->sfis->sendInternalCommunicationOverExternalInterface());
    }

    // Each whole setup is some two thousand sentences: a flood of requests
    // from the network is answered by one setup at once and one at the end
    // of the spacing, for every unit that asked meanwhile.
    void wholeSetupsToTheNetworkAreSpaced()
    {
        QTimer* spacing = m_fixture->handler<HandlerVeviPair>("PAIR")->findChild<QTimer*>("wholeSetupSpacing");
        QVERIFY(spacing);
        QCOMPARE(spacing->interval(), HandlerVeviPair::kWholeSetupSpacingMs);
        // Collects the lines logged while 100 requests from two units are handled.
        const QStringList log = HardwareTest::captureLog([&] {
            for (int i = 0; i < 50; ++i) {
                m_fixture->receive("PAIR", "AB0001,SD0105,P", "UDP", "AB0001");
                m_fixture->receive("PAIR", "AB0002,SD0105,P", "UDP", "AB0002");
            }
        });
        // Nor is the log a line a request.
        QVERIFY2(log.filter(QStringLiteral("PAIR: ")).size() <= 1, qPrintable(log.join('\n')));
        // Every one of the 50 times 2 requests is still acknowledged at once.
        QCOMPARE(m_fixture->bodiesOf("SFIACK").size(), 100);
        // Only the first request, from AB0001, gets a setup straight away. The rest wait for the
        // spacing timer.
        QCOMPARE(m_fixture->setupDestinations, QList<QStringList>({{"AB0001"}}));
        QVERIFY(spacing->isActive());

        spacing->stop();
        // Ending the spacing by hand sends one setup listing every unit that asked meanwhile.
        QMetaObject::invokeMethod(spacing, "timeout", Qt::DirectConnection);
        QCOMPARE(m_fixture->setupDestinations.size(), 2);
        // Both asked again meanwhile, in whatever order.
        QStringList together = m_fixture->setupDestinations.at(1);
        together.sort();
        QCOMPARE(together, QStringList({"AB0001", "AB0002"}));
        // Nobody asked since: the next spacing ends without a setup.
        QVERIFY(spacing->isActive());
        spacing->stop();
        QMetaObject::invokeMethod(spacing, "timeout", Qt::DirectConnection);
        QCOMPARE(m_fixture->setupDestinations.size(), 2);
        // A spacing that ends with nobody waiting sends nothing and leaves the timer stopped.
        QVERIFY(!spacing->isActive());
        // The unit's own display is answered at once all the same.
        m_fixture->receive("PAIR", "XX9998,KV9998,P", "UDP", "XX9998");
        QCOMPARE(m_fixture->setupDestinations.last(), QStringList{"XX9998"});
    }

    void ownSrpCarriesTheNetworkIdentity()
    {
        unit()->setMacAddress("00:11:22:33:44:5A");
        unit()->setIP("192.168.1.10");
        // SRP is looked up under talker SD, not the proprietary default.
        auto* srp = m_fixture->handler<HandlerSrp>("SRP", "SD");
        QCOMPARE(
            PairingFixture::bodyOf(srp->getMessageStringsList().value(0)), QString("0,00:11:22:33:44:5A,192.168.1.10"));

        // A MAC address the sentence cannot carry leaves its field empty.
        unit()->setMacAddress("-/-");
        QCOMPARE(PairingFixture::bodyOf(srp->getMessageStringsList().value(0)), QString("0,,192.168.1.10"));
    }

    void srpFollowsTheIdentityAfterTheStartUpChanges()
    {
        auto* srp = m_fixture->handler<HandlerSrp>("SRP", "SD");
        // The first startSending issues one send request, and a second call adds none.
        srp->startSending();
        QCOMPARE(m_fixture->sendRequests, QStringList { "SRP" });
        srp->startSending();
        QCOMPARE(m_fixture->sendRequests.size(), 1);

        // The start-up emission of every setting changes IP, MAC and SFI once each.
        unit()->setIP("192.168.1.10");
        unit()->setMacAddress("00:11:22:33:44:5A");
        unit()->setLocalSFI("SD0105");
        QCOMPARE(m_fixture->sendRequests.size(), 1);
        unit()->setIP("192.168.1.11");
        QCOMPARE(m_fixture->sendRequests.size(), 2);
        unit()->setLocalSFI("SD0106");
        QCOMPARE(m_fixture->sendRequests.size(), 3);
    }
};

ES_TEST_JUNCTIONBOX(PairingJunctionBoxTest)
#include "pairingjunctionboxtest.moc"
