/*
 * Checks ListOfSfisOnNetwork, which keeps the SFIs a program knows on the network and which of
 * them are connected. Most expectations depend on whether SystemInformation reports a software
 * junction box. Before each case, init sets the unit setup's local SFI and the display setup's
 * local and paired SFIs, makes log throttling pass every line, and builds a fresh list, which
 * cleanup destroys. Cases watch newDisplayConnected with QSignalSpy and log lines with
 * MessageCapture, and read the lists either directly or through live pointers. They cover the caps
 * on known and connected SFIs, aging of silent SFIs, lost communication from an NmeaOutputBuffer,
 * the UDP SFI provider, the stored always-accepted SFI and SFI text checks.
 */
#include "settings/listofsfisonnetwork.h"
#include "messagecapture.h"
#include "settings/cu_r210_setup.h"
#include "settings/esdataclass.h"
#include "settings/eskx40setup.h"
#include "settings/eslocalsetup.h"
#include "settings/essetup.h"
#include "settings/listofsfisudpsfiprovider.h"
#include "net/nmeaoutputbuffer.h"
#include "system/systeminformation.h"
#include "net/throttledlog.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{
// Asked on every call, so each expectation follows the role the program reports at that moment.
bool junctionBox()
{
    return SystemInformation::instance().isSoftwareJB();
}

// Both helpers reach setups through the ESDataClass singleton, so the same objects are shared by
// every case and by the list under test. This is why init writes their SFIs again before each
// case.
ESKX40Setup* unitSetup()
{
    return ESDataClass::instance()->getESSetup()->getKX40Setup();
}

CU_R210_Setup* displaySetup()
{
    return ESDataClass::instance()->getESLocalSetup()->getDisplaySetup();
}
} // namespace

// The SFIs each program knows and is paired with.
class ListOfSfisOnNetworkTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<ListOfSfisOnNetwork> m_list;

private slots:
    // -1 returns throttling to its real interval once every case has run.
    void cleanupTestCase() { ThrottledLog::setIntervalOverride(-1); }

    void init()
    {
        // Every line is told here, none held back, unless a case says otherwise.
        ThrottledLog::setIntervalOverride(0);
        ThrottledLog::forgetAll();
        // These values are set before the list is built because construction reads them. The
        // junction box then takes "SD0105" as its external SFI. The display instead overwrites its
        // setup with "XX9998" and "KV9998".
        unitSetup()->setLocalSFI("SD0105");
        displaySetup()->setLocalSFI("SD1235");
        displaySetup()->setPairedSFI("SD0105");
        m_list = std::make_unique<ListOfSfisOnNetwork>();
    }
    void cleanup() { m_list.reset(); }

    void valuesAfterConstruction()
    {
        // The roles mirror each other: the junction box is "KV9998" paired with "XX9998", and the
        // display is the reverse. The get_..._Linux and get_CU_PairedSfi values are the same in
        // both roles.
        const QString own = junctionBox() ? "KV9998" : "XX9998";
        const QString partner = junctionBox() ? "XX9998" : "KV9998";
        QCOMPARE(m_list->getInternalLocalSfi(), own);
        QCOMPARE(m_list->getExternalLocalSfi(), junctionBox() ? QString("SD0105") : QString("XX9998"));
        QCOMPARE(m_list->getListOfAllSfisOnNetwork(), QStringList { partner });
        QCOMPARE(m_list->getListOfConnectedSfis(), QStringList { partner });
        QVERIFY(m_list->getListOfConnectedSfis_ExternalOnly().isEmpty());
        QVERIFY(!m_list->sendInternalCommunicationOverExternalInterface());
        QCOMPARE(m_list->get_CU_COMPACT_Linux_InternalSfi(), QString("XX9998"));
        QCOMPARE(m_list->get_COMPACT_Linux_InternalLocalSfi(), QString("XX9998"));
        QCOMPARE(m_list->get_JB_COMPACT_Linux_InternalSfi(), QString("KV9998"));
        QCOMPARE(m_list->get_COMPACT_Linux_InternalPairedSfi(), QString("KV9998"));
        QCOMPARE(m_list->get_CU_PairedSfi(), QString("KV9998"));
        QCOMPARE(m_list->getAlwaysAcceptedSfis(), QStringList { "KV1111" });

        // The display's own SFIs are the internal ones; the junction box
        // leaves the display setup alone.
        QCOMPARE(displaySetup()->getLocalSFI(), junctionBox() ? QString("SD1235") : QString("XX9998"));
        QCOMPARE(displaySetup()->getPairedSFI(), junctionBox() ? QString("SD0105") : QString("KV9998"));
    }

    // m_list has already written "XX9998" and "KV9998" into the display setup, so a second list
    // finds nothing to change and emits neither signal. The previous paired SFI is still "SD0105",
    // the value init set before m_list replaced it.
    void displayWritesItsSetupOnlyWhenItDiffers()
    {
        if (junctionBox())
            QSKIP("the junction box writes no display setup");
        QSignalSpy local(displaySetup(), &CU_R210_Setup::LocalSFIChanged);
        QSignalSpy paired(displaySetup(), &CU_R210_Setup::PairedSFIChanged);
        ListOfSfisOnNetwork second;
        QCOMPARE(local.size(), 0);
        QCOMPARE(paired.size(), 0);
        QCOMPARE(displaySetup()->getPreviousPairedSFI(), QString("SD0105"));
    }

    // In the junction box the external SFI is read from the unit setup on each call. The pointer
    // taken here keeps reflecting the setup after it changes back to "SD0105".
    void externalSfiFollowsTheJunctionBoxSetup()
    {
        unitSetup()->setLocalSFI("SD0107");
        QCOMPARE(m_list->getExternalLocalSfi(), junctionBox() ? QString("SD0107") : QString("XX9998"));
        QCOMPARE(m_list->getInternalLocalSfi(), junctionBox() ? QString("KV9998") : QString("XX9998"));
        const QString* live = m_list->getAddressOfExternalLocalSfi();
        unitSetup()->setLocalSFI("SD0105");
        QCOMPARE(*live, m_list->getExternalLocalSfi());
    }

    // In the junction box, "XX9998" is already connected and "SD7777" is added once, yet
    // newDisplayConnected fires on all three calls. On the display, "XX9998" is its own SFI and is
    // refused, and each accepted SFI replaces the single partner.
    void connecting()
    {
        QSignalSpy newDisplay(m_list.get(), &ListOfSfisOnNetwork::newDisplayConnected);
        const QStringList* connectedLive = m_list->getAddressOfListOfConnectedSfis();

        m_list->connectSfi("XX9998");
        m_list->connectSfi("SD7777");
        m_list->connectSfi("SD7777");

        if (junctionBox()) {
            QCOMPARE(*connectedLive, QStringList({ "XX9998", "SD7777" }));
            QCOMPARE(m_list->getListOfConnectedSfis_ExternalOnly(), QStringList { "SD7777" });
            QVERIFY(m_list->sendInternalCommunicationOverExternalInterface());
            QCOMPARE(newDisplay.size(), 3);
        } else {
            // The display has one partner: the last one connected.
            QCOMPARE(*connectedLive, QStringList { "SD7777" });
            QCOMPARE(m_list->getListOfConnectedSfis_ExternalOnly(), QStringList { "SD7777" });
            QCOMPARE(newDisplay.size(), 0);
        }
        QVERIFY(m_list->getListOfAllSfisOnNetwork().contains("SD7777"));
        QCOMPARE(m_list->getListOfAllSfisOnNetwork().count("SD7777"), 1);
    }

    // Whoever names one of this program's own SFIs is somebody else: such a
    // partner would be sent every settings text, never answer and, being
    // "us", never be dropped.
    void ownSfisNeverConnect()
    {
        QSignalSpy newDisplay(m_list.get(), &ListOfSfisOnNetwork::newDisplayConnected);
        const QStringList before = m_list->getListOfConnectedSfis();
        MessageCapture log;

        // On the display both calls pass "XX9998", since its internal and external SFIs are the
        // same. Each refusal still logs its own line, which gives the count of 2.
        QVERIFY(!m_list->connectSfi(m_list->getInternalLocalSfi()));
        QVERIFY(!m_list->connectSfi(m_list->getExternalLocalSfi()));

        QCOMPARE(m_list->getListOfConnectedSfis(), before);
        QVERIFY(m_list->getListOfConnectedSfis_ExternalOnly().isEmpty());
        QCOMPARE(newDisplay.size(), 0);
        QCOMPARE(log.taken().filter("SFI refused, it is this unit's own: ").size(), 2);
    }

    // The internal display "XX9998" alone does not turn on external sending; at least one other
    // connected SFI is needed. A disconnected SFI leaves the connected list but stays known.
    void ownDisplayAloneIsNoExternalConnection()
    {
        if (!junctionBox())
            QSKIP("junction-box lists");
        m_list->connectSfi("XX9998");
        QVERIFY(!m_list->sendInternalCommunicationOverExternalInterface());
        m_list->connectSfi("SD7777");
        m_list->connectSfi("SD7778");
        m_list->disconnectSfi("SD7777");
        QVERIFY(m_list->sendInternalCommunicationOverExternalInterface());
        m_list->disconnectSfi("SD7778");
        QVERIFY(!m_list->sendInternalCommunicationOverExternalInterface());
        QVERIFY(m_list->getListOfAllSfisOnNetwork().contains("SD7778"));
        QCOMPARE(m_list->getListOfConnectedSfis(), QStringList { "XX9998" });
    }

    // "KV9998" is the junction box's own SFI and the display's internal partner; in either role a
    // disconnect leaves the lists unchanged and logs nothing. An SFI that is not connected still
    // gets the "Disconnect SFI" line.
    void internalLinkIsNeverDisconnected()
    {
        m_list->connectSfi("KV9998");
        const QStringList before = m_list->getListOfConnectedSfis();
        {
            MessageCapture log;
            m_list->disconnectSfi("KV9998");
            QCOMPARE(log.taken(), QStringList());
        }
        QCOMPARE(m_list->getListOfConnectedSfis(), before);

        MessageCapture log;
        m_list->disconnectSfi("SD7777");
        QCOMPARE(log.taken(), QStringList { "Disconnect SFI: SD7777" });
    }

    // Announcements from the network cannot grow the lists without end: at
    // the cap an SFI is still taken, past it refused with one log line.
    void knownSfisAreCapped()
    {
        // The names are padded to four digits, e.g. i=7 gives "SD0007". At the cap, a new SFI is
        // refused by both addSfi and connectSfi, with one line each, while "SD0000", already
        // known, can still connect.
        const int already = m_list->getListOfAllSfisOnNetwork().size();
        const int room = ListOfSfisOnNetwork::kMaxKnownSfis - already;
        for (int i = 0; i < room; ++i)
            QVERIFY(m_list->addSfi(QString("SD%1").arg(i, 4, 10, QChar('0'))));
        QCOMPARE(m_list->getListOfAllSfisOnNetwork().size(), ListOfSfisOnNetwork::kMaxKnownSfis);
        MessageCapture log;
        QVERIFY(!m_list->addSfi("SV9999"));
        QVERIFY(!m_list->connectSfi("SV9998"));
        QCOMPARE(log.taken(), QStringList({"SFI refused, list of known SFIs full: SV9999",
                                           "SFI refused, list of known SFIs full: SV9998"}));
        QCOMPARE(m_list->getListOfAllSfisOnNetwork().size(), ListOfSfisOnNetwork::kMaxKnownSfis);
        QVERIFY(!m_list->getListOfConnectedSfis().contains("SV9998"));
        // A known SFI is still taken.
        QVERIFY(m_list->connectSfi("SD0000"));
    }

    void connectedSfisAreCapped()
    {
        if (!junctionBox())
            QSKIP("the display has one partner only");
        // Fills the connected list to kMaxConnectedSfis. When full, reconnecting "SD0000" succeeds
        // without growth, and disconnecting it leaves room for "SV9999".
        const int room = ListOfSfisOnNetwork::kMaxConnectedSfis - m_list->getListOfConnectedSfis().size();
        for (int i = 0; i < room; ++i)
            QVERIFY(m_list->connectSfi(QString("SD%1").arg(i, 4, 10, QChar('0'))));
        QSignalSpy newDisplay(m_list.get(), &ListOfSfisOnNetwork::newDisplayConnected);
        MessageCapture log;
        QVERIFY(!m_list->connectSfi("SV9999"));
        QCOMPARE(log.taken(), QStringList({"SFI refused, list of connected SFIs full: SV9999"}));
        QCOMPARE(m_list->getListOfConnectedSfis().size(), ListOfSfisOnNetwork::kMaxConnectedSfis);
        QCOMPARE(newDisplay.size(), 0);
        // Reconnecting one that is connected is no growth.
        QVERIFY(m_list->connectSfi("SD0000"));
        m_list->disconnectSfi("SD0000");
        QVERIFY(m_list->connectSfi("SV9999"));
    }

    // Unconnected SFIs that stay silent are forgotten; hearing from one starts
    // its time again, and connected ones go only by disconnection.
    void silentSfisAgeOut()
    {
        // The first loop calls ageSilentSfis kSilentTicksToForget-1 times, so "SD0201" survives
        // until the next call removes it. "SD0202" is heard at tick 10, which restarts its count
        // and makes it outlast "SD0201". This relies on kSilentTicksToForget being above 10;
        // otherwise sfiHeard is never called. Then a further kSilentTicksToForget calls forget
        // "SD0202", while the connected "SD0203" stays.
        const QStringList start = m_list->getListOfAllSfisOnNetwork();
        m_list->addSfi("SD0201");
        m_list->addSfi("SD0202");
        m_list->connectSfi("SD0203");
        for (int tick = 1; tick < ListOfSfisOnNetwork::kSilentTicksToForget; ++tick) {
            m_list->ageSilentSfis();
            if (tick == 10)
                m_list->sfiHeard("SD0202");
        }
        QVERIFY(m_list->getListOfAllSfisOnNetwork().contains("SD0201"));
        m_list->ageSilentSfis();
        QVERIFY(!m_list->getListOfAllSfisOnNetwork().contains("SD0201"));
        QVERIFY(m_list->getListOfAllSfisOnNetwork().contains("SD0202"));
        QVERIFY(m_list->getListOfConnectedSfis().contains("SD0203"));
        for (int tick = 0; tick < ListOfSfisOnNetwork::kSilentTicksToForget; ++tick)
            m_list->ageSilentSfis();
        QVERIFY(!m_list->getListOfAllSfisOnNetwork().contains("SD0202"));
        QVERIFY(m_list->getListOfAllSfisOnNetwork().contains("SD0203"));
        // The program's own SFIs never age.
        for (const QString& sfi : start)
            QVERIFY(m_list->getListOfAllSfisOnNetwork().contains(sfi));
    }

    // A display that stops acknowledging settings is disconnected in the
    // junction box; the display keeps its partner.
    void lostCommunicationDisconnects()
    {
        NmeaOutputBuffer output(3600 * 1000);
        // Emitting the buffer's signal directly stands in for a settings text that got no
        // acknowledgement. The junction box then drops "SD0200"; the display keeps it as its
        // partner.
        m_list->followLostCommunication(&output);
        m_list->connectSfi("SD0200");
        emit output.lostCommunicationWithSfi("SD0200");
        QCOMPARE(m_list->getListOfConnectedSfis().contains("SD0200"), !junctionBox());
        if (junctionBox()) {
            QVERIFY(m_list->getListOfConnectedSfis_ExternalOnly().isEmpty());
            QVERIFY(!m_list->sendInternalCommunicationOverExternalInterface());
        }
    }

    // The display of the unit is not given up for want of acknowledgements:
    // its settings would be refused until it paired again.
    void lostCommunicationKeepsTheInternalDisplay()
    {
        // The real interval: the bound is what is looked at.
        ThrottledLog::setIntervalOverride(-1);
        // 1000 emissions for the internal display leave the connected list as it was. With the
        // real throttling interval they produce at most one log line.
        NmeaOutputBuffer output(3600 * 1000);
        m_list->followLostCommunication(&output);
        const QStringList before = m_list->getListOfConnectedSfis();
        MessageCapture log;
        // While the display is off, every datagram sent to it goes unanswered.
        for (int i = 0; i < 1000; ++i)
            emit output.lostCommunicationWithSfi("XX9998");
        QCOMPARE(m_list->getListOfConnectedSfis(), before);
        if (junctionBox())
            QVERIFY(before.contains("XX9998"));
        QVERIFY2(log.taken().size() <= 1, "one line a datagram");
    }

    // removeSfi clears an SFI from the known, connected and external lists together. Removing an
    // SFI that was never known changes no list.
    void removing()
    {
        m_list->connectSfi("SD7777");
        m_list->removeSfi("SD7777");
        QVERIFY(!m_list->getListOfAllSfisOnNetwork().contains("SD7777"));
        QVERIFY(!m_list->getListOfConnectedSfis().contains("SD7777"));
        QVERIFY(!m_list->getListOfConnectedSfis_ExternalOnly().contains("SD7777"));

        // An SFI nobody knows: nothing to remove.
        m_list->connectSfi("SD7779");
        const QStringList all = m_list->getListOfAllSfisOnNetwork();
        const QStringList connected = m_list->getListOfConnectedSfis();
        m_list->removeSfi("SD7780");
        QCOMPARE(m_list->getListOfAllSfisOnNetwork(), all);
        QCOMPARE(m_list->getListOfConnectedSfis(), connected);
    }

    // The first two rows move "SD7777" to "SD7778", from the connected lists and from the known
    // list only. The last row names the same SFI twice, so nothing moves.
    void deviceChangesItsSfi_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("newSfi");
        QTest::addColumn<QString>("oldSfi");
        QTest::newRow("connected device") << true << "SD7778"
                                          << "SD7777";
        QTest::newRow("known device") << false << "SD7778"
                                      << "SD7777";
        QTest::newRow("same SFI") << true << "SD7777"
                                  << "SD7777";
    }

    void deviceChangesItsSfi()
    {
        QFETCH(bool, connected);
        QFETCH(QString, newSfi);
        QFETCH(QString, oldSfi);
        if (connected)
            m_list->connectSfi("SD7777");
        else
            m_list->addSfi("SD7777");

        m_list->deviceOnNetworkChangedLocalSfi(newSfi, oldSfi);

        // For "known device" the result is: "SD7777" is no longer known, "SD7778" is known, and
        // neither is connected.
        const bool moved = newSfi != oldSfi;
        QCOMPARE(m_list->getListOfAllSfisOnNetwork().contains("SD7777"), !moved);
        QCOMPARE(m_list->getListOfAllSfisOnNetwork().contains("SD7778"), moved);
        QCOMPARE(m_list->getListOfConnectedSfis().contains("SD7778"), moved && connected);
        QCOMPARE(m_list->getListOfConnectedSfis().contains("SD7777"), !moved && connected);
        QCOMPARE(m_list->getListOfConnectedSfis_ExternalOnly().contains("SD7777"), !moved && connected);
    }

    void transportAsksTheLiveList()
    {
        // This provider reads the list it was given on each call, so a connection made later shows
        // up at once. On the display, connecting "KV9998" replaces "SD7777" as the partner, and
        // the internal partner is not an external destination.
        ListOfSfisUdpSfiProvider provider(m_list.get());
        QCOMPARE(provider.internalLocalSfi(), junctionBox() ? QString("KV9998") : QString("XX9998"));
        QCOMPARE(provider.internalPairedSfi(), junctionBox() ? QString("XX9998") : QString("KV9998"));
        QCOMPARE(provider.externalLocalSfi(), junctionBox() ? QString("SD0105") : QString("XX9998"));
        QVERIFY(provider.externallyConnectedSfis().isEmpty());

        m_list->connectSfi("SD7777");
        QCOMPARE(provider.externallyConnectedSfis(), QStringList { "SD7777" });
        if (!junctionBox()) {
            // The display's partner on the internal link is never an external destination.
            m_list->connectSfi("KV9998");
            QVERIFY(provider.externallyConnectedSfis().isEmpty());
        }

        // A default-constructed provider uses the instance set here. The instance is cleared
        // afterwards because cleanup destroys m_list.
        ListOfSfisOnNetwork::setInstance(m_list.get());
        ListOfSfisUdpSfiProvider program;
        QCOMPARE(program.externalLocalSfi(), m_list->getExternalLocalSfi());
        ListOfSfisOnNetwork::setInstance(nullptr);
    }

    // A stored setting of the junction-box setup: changed, it is written to
    // the setup file, and the next start reads it back.
    void alwaysAcceptedSfiIsASetting()
    {
        QVERIFY(m_list->isAlwaysAcceptedSfi("KV1111"));
        QVERIFY(!m_list->isAlwaysAcceptedSfi("KV1112"));
        // An empty text is never accepted.
        QVERIFY(!m_list->isAlwaysAcceptedSfi(""));

        unitSetup()->setAlwaysAcceptedSFI("KV1112");
        QVERIFY(!m_list->isAlwaysAcceptedSfi("KV1111"));
        QVERIFY(m_list->isAlwaysAcceptedSfi("KV1112"));
        QTemporaryDir stored;
        const QString folder = stored.path();
        // The value is written to a temporary folder, and the shared setup is set back to "KV1111"
        // for later cases. The new setup's "KV1111" before reading shows that "KV1112" comes from
        // the file.
        unitSetup()->writeToFile(folder + "/");
        unitSetup()->setAlwaysAcceptedSFI("KV1111");

        ESKX40Setup restarted(nullptr, "KX40Setup");
        restarted.setDefaultValuesFromClassInfo_ForSetupsWithNoChildren({});
        QCOMPARE(restarted.getAlwaysAcceptedSFI(), QString("KV1111"));
        restarted.readFromFile(folder + "/", {});
        QCOMPARE(restarted.getAlwaysAcceptedSFI(), QString("KV1112"));
    }

    void sfiText_data()
    {
        // Accepted text is exactly six characters with no comma or asterisk. Five or seven
        // characters, a comma, an asterisk or an empty text are refused.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("talker and number") << "SD0105" << true;
        QTest::newRow("internal") << "XX9998" << true;
        QTest::newRow("five characters") << "SD010" << false;
        QTest::newRow("seven characters") << "SD01055" << false;
        QTest::newRow("tag separator") << "SD,105" << false;
        QTest::newRow("checksum mark") << "SD*105" << false;
        QTest::newRow("empty") << "" << false;
    }

    void sfiText()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(ListOfSfisOnNetwork::isSfiText(text), accepted);
    }
};

ES_TEST(ListOfSfisOnNetworkTest)
#include "listofsfisonnetworktest.moc"
