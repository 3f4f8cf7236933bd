/*
 * Checks, on a fresh UnitSetupsFixture per row, that SLP and ICM set the KX40 setup's standby mode
 * and report it to the peer program, and that PARA and SYC change nothing. Each sentence enters
 * through the fixture's receive with talker PZRW, so it comes over UDP from the paired program's
 * SFI, and the row fails if its body does not parse. Results are read from the mode, a spy on its
 * change signal, settingsAssignments and the fixture's spies on sent sentences.
 */
#include "testregistry.h"
#include "unitsetupsfixture.h"

#include <QTest>

// Standby and wake-up commands (SLP, ICM) and the commands this system takes
// in without acting on them (PARA, SYC).
class StandbySentencesTest : public QObject
{
    Q_OBJECT
private slots:
    // The junction box's own SFI and the display's paired SFI are both
    // SD0105 by default, so one table serves both programs.
    void modeCommands_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("modeBefore");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("modeAfter");
        QTest::addColumn<int>("changes");
        QTest::addColumn<bool>("sentToPeer");
        QTest::newRow("SLP to sleep") << "SLP" << 0 << "SD0105,1" << 1 << 1 << true;
        QTest::newRow("SLP repeated") << "SLP" << 1 << "SD0105,1" << 1 << 0 << true;
        QTest::newRow("SLP to wake") << "SLP" << 1 << "SD0105,0" << 0 << 1 << true;
        // An empty sleep value wakes the system. A repeated SLP still sends its text to the peer
        // although the mode does not change.
        QTest::newRow("SLP without sleep value") << "SLP" << 1 << "SD0105," << 0 << 1 << true;
        QTest::newRow("SLP to another SFI") << "SLP" << 0 << "SD0106,1" << 0 << 0 << false;
        QTest::newRow("SLP to the display's SFI") << "SLP" << 0 << "SD1235,1" << 0 << 0 << false;
        QTest::newRow("SLP without target") << "SLP" << 0 << ",1" << 0 << 0 << false;
        QTest::newRow("ICM back to normal") << "ICM" << 1 << "0,98,x" << 0 << 1 << true;
        QTest::newRow("ICM while normal") << "ICM" << 0 << "0,98," << 0 << 0 << true;
        QTest::newRow("ICM without version") << "ICM" << 1 << ",98," << 0 << 1 << true;
        QTest::newRow("ICM of version 1") << "ICM" << 1 << "1,98," << 1 << 0 << false;
        QTest::newRow("ICM other command") << "ICM" << 1 << "0,97," << 1 << 0 << false;
    }
    void modeCommands()
    {
        QFETCH(QString, type);
        QFETCH(int, modeBefore);
        QFETCH(QString, body);
        QFETCH(int, modeAfter);
        QFETCH(int, changes);
        QFETCH(bool, sentToPeer);
        UnitSetupsFixture unit;
        // The mode is set before the spy exists and its own text is cleared, so only what the
        // received command causes is counted.
        unit.kx40.setSystemInNormalOrStandbyMode(modeBefore);
        unit.settingsTexts.clear();
        QSignalSpy changed(&unit.kx40, &ESKX40Setup::SystemInNormalOrStandbyModeChanged);

        unit.receive("PZRW", type, body);
        QCOMPARE(unit.kx40.getSystemInNormalOrStandbyMode(), modeAfter);
        QCOMPARE(changed.size(), changes);
        QCOMPARE(unit.settingsAssignments(),
                 sentToPeer ? QStringList({"SystemInNormalOrStandbyMode=" + QString::number(modeAfter)})
                            : QStringList());
        // No mode command prepares a sentence for sending.
        QCOMPARE(unit.prepared.size(), 0);
    }

    void ignoredCommandsChangeNothing_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("body");
        QTest::newRow("PARA") << "PARA" << "WQM";
        QTest::newRow("SYC") << "SYC" << "2";
    }
    void ignoredCommandsChangeNothing()
    {
        QFETCH(QString, type);
        QFETCH(QString, body);
        UnitSetupsFixture unit;
        // Both setups are serialized as text, so any property the command changed shows up as a
        // difference.
        const QString before = unit.kx40.serializeProperties() + unit.display.serializeProperties();
        unit.settingsTexts.clear();
        unit.receive("PZRW", type, body);
        QCOMPARE(unit.kx40.serializeProperties() + unit.display.serializeProperties(), before);
        // A sum of zero across all three spies means no settings text, sent sentence or sentence
        // list.
        QCOMPARE(unit.settingsTexts.size() + unit.prepared.size() + unit.lists.size(), 0);
    }
};

ES_TEST(StandbySentencesTest)
#include "standbysentencestest.moc"
