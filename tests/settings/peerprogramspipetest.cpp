#include "testregistry.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace
{

// One program of the pair: its output lines, sentences and settings texts
// passed on to the other program, events and states kept for the test.
class PeerProcess : public QObject
{
public:
    PeerProcess(const QString& role, const QString& root, const QStringList& settings)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ES_ROOT", root);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_LOGGING_RULES", "*.debug=false");
        m_process.setProcessEnvironment(environment);
        QStringList arguments { role };
        for (const QString& setting : settings)
            arguments << "--set" << setting;
        connect(&m_process, &QProcess::readyReadStandardOutput, this, [this] { readLines(); });
        // Its diagnostics must not fill the pipe.
        connect(&m_process, &QProcess::readyReadStandardError, this, [this] { m_process.readAllStandardError(); });
        m_process.start(QStringLiteral(ES_SETTINGS_PEER_PROGRAM), arguments);
    }
    ~PeerProcess() override
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    void setOther(PeerProcess* other) { m_other = other; }
    void send(const QString& line) { m_process.write(line.toUtf8() + '\n'); }
    bool started() { return m_process.waitForStarted(10000); }
    bool quit()
    {
        send("!QUIT");
        m_process.closeWriteChannel();
        return m_process.waitForFinished(30000) && m_process.exitStatus() == QProcess::NormalExit
            && m_process.exitCode() == 0;
    }

    int count(const QString& line) const { return m_lines.count(line); }
    bool passedOnContaining(const QString& text) const
    {
        return std::any_of(
            m_passed_on.cbegin(), m_passed_on.cend(), [&](const QString& line) { return line.contains(text); });
    }
    QStringList passedOn() const { return m_passed_on; }
    QString state(const QString& path) const
    {
        for (const QString& line : m_lines)
            if (line.startsWith("STATE " + path + "="))
                return line.section('=', 1);
        return QString();
    }

private:
    void readLines()
    {
        while (m_process.canReadLine()) {
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line.startsWith('$') || line.startsWith("Type_")) {
                m_passed_on.append(line);
                if (m_other)
                    m_other->send(line);
            } else {
                m_lines.append(line);
            }
        }
    }

    QProcess m_process;
    PeerProcess* m_other = nullptr;
    QStringList m_lines;
    QStringList m_passed_on;
};

const int kWaitMs = 20000;

} // namespace

// The display and the junction box as two programs whose sentences and
// settings texts travel through pipes both ways.
class PeerProgramsPipeTest : public QObject
{
    Q_OBJECT
private slots:
    void displayTakesTheJunctionBoxSetupAndTheJunctionBoxTheDisplayChange()
    {
        QTemporaryDir displayRoot;
        QTemporaryDir boxRoot;
        PeerProcess display("display", displayRoot.path(), {});
        PeerProcess box(
            "junctionbox", boxRoot.path(), { "AlertSetup.AlarmShallow=42.5", "KX40Setup.SystemName=PipeBox" });
        display.setOther(&box);
        box.setOther(&display);
        QVERIFY(display.started());
        QVERIFY(box.started());

        // The junction box sends its whole setup at start.
        QTRY_VERIFY_WITH_TIMEOUT(display.count("EVENT setup new=1") == 1, kWaitMs);

        // A change made on the display reaches the junction box, which
        // stores it and passes it on.
        display.send("!CHANGE AlertSetup.AlertDeep=55.5");
        QTRY_VERIFY_WITH_TIMEOUT(box.passedOnContaining("AlertSetup,AlertDeep=55.5"), kWaitMs);
        QCOMPARE(display.count("EVENT changed 1"), 1);

        // The display falls silent long enough to declare the link lost; its
        // pairing request, addressed to the junction box's internal SFI, is
        // answered with an acknowledgement and the whole setup again.
        display.send("!TICK 11");
        QTRY_VERIFY_WITH_TIMEOUT(display.count("EVENT setup new=1") == 2, kWaitMs);
        QCOMPARE(display.count("EVENT link 0"), 1);
        QCOMPARE(display.count("EVENT link 1"), 1);
        QVERIFY(!display.passedOn().filter(QRegularExpression("^\\$PZRWPAIR,XX9998,KV9998,P\\*")).isEmpty());
        QVERIFY(!box.passedOn().filter(QRegularExpression("^\\$PZRWSFIACK,KV9998,XX9998,PAIR,P\\*")).isEmpty());

        const QStringList paths { "AlertSetup.AlarmShallow", "AlertSetup.AlertDeep", "KX40Setup.SystemName" };
        display.send("!REPORT " + paths.join(' '));
        box.send("!REPORT " + paths.join(' '));
        QTRY_VERIFY_WITH_TIMEOUT(!display.state(paths.last()).isEmpty() && !box.state(paths.last()).isEmpty(), kWaitMs);
        QCOMPARE(display.state("AlertSetup.AlarmShallow"), QString("42.5"));
        QCOMPARE(display.state("KX40Setup.SystemName"), QString("PipeBox"));
        QCOMPARE(display.state("AlertSetup.AlertDeep"), QString("55.5"));
        QCOMPARE(box.state("AlertSetup.AlertDeep"), QString("55.5"));
        QCOMPARE(box.state("AlertSetup.AlarmShallow"), QString("42.5"));

        QFile stored(boxRoot.path() + "/opt/Setup_Files/TKA100/JB_AlertSetup.txt");
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QVERIFY(stored.readAll().contains("AlertDeep=55.50"));

        QVERIFY(display.quit());
        QVERIFY(box.quit());
    }
};

ES_TEST_DISPLAY(PeerProgramsPipeTest)
#include "peerprogramspipetest.moc"
