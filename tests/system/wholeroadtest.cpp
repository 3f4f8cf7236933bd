#include "privatenetwork.h"
#include "programroad.h"
#include "settings/esdataclass.h"
#include "settings/esruntime.h"
#include "settings/essetup.h"
#include "settings/serializableclass.h"
#include "testregistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <memory>

namespace {

// The junction box as a program of its own, in this test's network namespace.
class JunctionBoxProcess
{
public:
    JunctionBoxProcess()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Its board files apart from the display's.
        const QString root = qEnvironmentVariable("ES_ROOT") + "/junctionbox";
        QDir().mkpath(root);
        environment.insert("ES_ROOT", root);
        m_process.setProcessEnvironment(environment);
        QObject::connect(&m_process, &QProcess::readyReadStandardError, [this] { m_process.readAllStandardError(); });
        m_process.start(QStringLiteral(ES_ROAD_PEER_PROGRAM), {"junctionbox"});
    }
    ~JunctionBoxProcess()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        send("!QUIT");
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    void send(const QString& line) { m_process.write(line.toUtf8() + '\n'); }
    // Waits for a line of its output that starts with the text.
    bool waitForLine(const QString& start, int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            while (m_process.canReadLine()) {
                if (QString::fromUtf8(m_process.readLine()).trimmed().startsWith(start))
                    return true;
            }
            if (m_process.state() == QProcess::NotRunning)
                return false;
            QTest::qWait(20);
        }
        return false;
    }

private:
    QProcess m_process;
};

} // namespace

// Both programs of a unit, each with its real sockets, in one private
// network: a setting travels from the display to the junction box and a
// depth from the junction box to the display, through the whole road.
class WholeRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void settingInDepthOut()
    {
        ES_REQUIRE_PRIVATE_NETWORK(EsTest::addShipInterface());
        ESDataClass::instance();
        ProgramRoad display;
        JunctionBoxProcess box;
        QVERIFY(box.waitForLine("READY"));

        SerializableClass* alerts = ESDataClass::instance()->getESSetup()->childOfField("AlertSetup");
        QVERIFY(alerts && alerts->writeFieldFromText("AlertDeep", "55.5"));
        alerts->serializeSingleProperty("AlertDeep");
        bool arrived = false;
        for (int attempt = 0; attempt < 50 && !arrived; ++attempt) {
            QTest::qWait(100);
            box.send("!REPORT AlertSetup.AlertDeep");
            arrived = box.waitForLine("STATE AlertSetup.AlertDeep=55.5", 200);
        }
        QVERIFY(arrived);

        ESRuntime* runtime = ESDataClass::instance()->getRuntime();
        box.send("!DEPTH 12.3");
        QTRY_COMPARE_WITH_TIMEOUT(runtime->property("DepthTransducer").toDouble(), 12.3, 10000);
    }
};

ES_TEST_DISPLAY(WholeRoadTest)
#include "wholeroadtest.moc"
