/*
 * Tests how SimulationDataManager's tick replays or records every registered SimulationDataFile,
 * and how the replay/recording switch applies to all files. Each test writes board files under
 * /opt/sim_data, registers files through addTextFile and calls readWriteTimerTimeout directly, so
 * timing never matters. Every textChunkData emission is collected as "name:text" in m_events, and
 * checks compare that list in arrival order. init turns simulation and replay on before every
 * test, and cleanup deletes m_owner, which takes every file registered in that test with it.
 */
#include "testhelpers.h"
#include "testregistry.h"

#include "simulation/simulationdatafile.h"
#include "simulation/simulationdatamanager.h"

#include <QFile>
#include <QTest>
#include <QTimer>

namespace {
QByteArray textInterval(const QByteArray& chunk)
{
    // One recorded interval: the chunk, a CRLF, a line of 72 '#', an empty line, then a line of 13
    // '+'. The recording test expects the manager to write exactly this framing around its chunk.
    return chunk + "\r\n" + QByteArray(72, '#') + "\r\n\r\n" + QByteArray(13, '+') + "\r\n";
}
} // namespace

// The one-second tick that drives every file, and the switching of all files
// between replay and recording. The tick is called directly.
class SimulationDataManagerTest : public QObject
{
    Q_OBJECT
private:
    SimulationDataManager* manager() const { return SimulationDataManager::instance(); }
    // Files are given this parent, so that each test leaves the manager empty.
    QObject* m_owner = nullptr;
    // Cleared in init, so each test sees only its own emissions.
    QStringList m_events;

    SimulationDataFile* addTextFile(const QString& name)
    {
        // The file is parented to m_owner, which is why deleting the owner in cleanup also
        // unregisters it (see deletedFileLeavesTheManager).
        manager()->addSimulationDataFile(name, false, false, 0, m_owner);
        SimulationDataFile* file = manager()->getSimFile(name);
        // The name is captured by value, so each entry is tagged with the file it came from.
        connect(file, &SimulationDataFile::textChunkData, this, [this, name](const QString& text) {
            m_events << name + ":" + text;
        });
        return file;
    }

private slots:
    void init()
    {
        m_owner = new QObject;
        m_events.clear();
        // Restores the state that the recording and simulation-off tests change.
        manager()->setSimulationIsOn(true);
        manager()->setReadData(true);
    }
    void cleanup()
    {
        delete m_owner;
        m_owner = nullptr;
    }

    void tickReplaysEveryFileAndAnEndRewindsThemAll()
    {
        QVERIFY(EsTest::writeBoardFile("/opt/sim_data/long", textInterval("l1") + textInterval("l2")));
        QVERIFY(EsTest::writeBoardFile("/opt/sim_data/short", textInterval("s1")));
        addTextFile("long");
        addTextFile("short");
        // Two ticks: "long" holds two intervals and "short" holds one, so the second tick shows
        // whether reaching short's end rewinds long as well.
        manager()->readWriteTimerTimeout();
        manager()->readWriteTimerTimeout();
        // Long replays l1 again rather than l2, which is the rewind of every file. Entries follow
        // the order in which the files were added.
        QCOMPARE(m_events, QStringList({"long:l1", "short:s1", "long:l1", "short:s1"}));
    }

    void fileWithoutSeparatorReplaysOncePerTick()
    {
        // No separator: the whole content is one chunk with its CRLF dropped, and it replays on
        // every tick.
        QVERIFY(EsTest::writeBoardFile("/opt/sim_data/cut", "a\r\nb"));
        addTextFile("cut");
        manager()->readWriteTimerTimeout();
        manager()->readWriteTimerTimeout();
        QCOMPARE(m_events, QStringList({"cut:ab", "cut:ab"}));
    }

    void recordingDeletesOldDataAndWritesEachSecond()
    {
        QVERIFY(EsTest::writeBoardFile("/opt/sim_data/rec", textInterval("old")));
        SimulationDataFile* file = addTextFile("rec");
        // Switching to recording removes the existing data at once, before any tick.
        manager()->setReadData(false);
        QVERIFY(!manager()->readData());
        QVERIFY(!QFile::exists(RootPath::resolve("/opt/sim_data/rec")));
        file->writeTextChunk("new");
        manager()->readWriteTimerTimeout();
        QCOMPARE(EsTest::readBoardFile("/opt/sim_data/rec"), textInterval("new"));
        manager()->setReadData(true);
        // Back in replay, the next tick returns only what was just recorded.
        manager()->readWriteTimerTimeout();
        QCOMPARE(m_events, QStringList({"rec:new"}));
    }

    void deletedFileLeavesTheManager()
    {
        addTextFile("gone");
        // Deleting the object unregisters it. The following tick must run without touching it.
        delete manager()->getSimFile("gone");
        QCOMPARE(manager()->getSimFile("gone"), nullptr);
        manager()->readWriteTimerTimeout();
    }

    void tickWithSimulationOffStopsForGood()
    {
        // The manager's one-second timer is found as its child.
        auto* timer = manager()->findChild<QTimer*>();
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        QVERIFY(EsTest::writeBoardFile("/opt/sim_data/off", textInterval("o")));
        SimulationDataFile* file = addTextFile("off");
        manager()->setSimulationIsOn(false);
        QVERIFY(!file->simulationOn());
        // A tick while simulation is off stops the timer and replays nothing.
        manager()->readWriteTimerTimeout();
        QVERIFY(!timer->isActive());
        QVERIFY(m_events.isEmpty());
        manager()->setSimulationIsOn(true);
        // Turning simulation back on does not restart the timer.
        QVERIFY(!timer->isActive());
    }
};

ES_TEST_DISPLAY(SimulationDataManagerTest)
#include "simulationdatamanagertest.moc"
