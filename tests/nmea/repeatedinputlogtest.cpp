#include "../settings/messagecapture.h"
#include "alerts/acmdata.h"
#include "net/throttledlog.h"
#include "testregistry.h"
#include "unitsetupsfixture.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace {

// The lines written, each with its numbers taken out: one line per place in
// the code however the SFIs and values of the input differ.
QStringList linesOf(const QStringList& taken)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    QStringList lines;
    for (const QString& line : taken)
        lines << QString(line).replace(digits, QStringLiteral("N"));
    return lines;
}

// Writes each line at most once, so none of them repeats per input.
void verifyNoLineRepeats(const QStringList& taken)
{
    const QStringList lines = linesOf(taken);
    for (const QString& line : lines)
        QVERIFY2(lines.count(line) == 1, qPrintable(QStringLiteral("%1 times: %2").arg(lines.count(line)).arg(line)));
}

} // namespace

// What units on the ship's network may send as often as they like leaves a
// line in the log now and then, however often it comes: the lines held back
// are counted into the next one.
class RepeatedInputLogTest : public QObject
{
    Q_OBJECT
private slots:
    // The real interval: the lines of a burst fall into one. Each case
    // starts afresh, and leaves no count of held lines to later tests.
    void initTestCase() { ThrottledLog::setIntervalOverride(-1); }
    void init() { ThrottledLog::forgetAll(); }
    void cleanup()
    {
        ThrottledLog::forgetAll();
        ThrottledLog::setClock(nullptr);
        ThrottledLog::setIntervalOverride(-1);
    }

    void sentencesFromTheNetwork_data()
    {
        QTest::addColumn<QString>("talker");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("sender");
        // "%1" stands for the sender's SFI, one of many.
        QTest::newRow("standby commands of strangers") << "PZRW" << "SLP" << "SD0105,1" << "EF%1";
        QTest::newRow("property commands of strangers") << "II" << "EPV" << "C,SD,0105,2,1" << "EF%1";
        QTest::newRow("SFI changes in another's name") << "PZRW" << "SFICHANGE" << "AB0001,CD0002" << "EF%1";
        QTest::newRow("SFI changes that name no SFI") << "PZRW" << "SFICHANGE" << "AB00\\1,CD0002" << "AB00\\1";
        QTest::newRow("pairings that name no SFI") << "PZRW" << "PAIR" << "AB00\\1,SD0105,P" << "AB00\\1";
        QTest::newRow("pairings of many units") << "PZRW" << "PAIR" << "EF%1,SD0105,P" << "EF%1";
        QTest::newRow("unpairings of many units") << "PZRW" << "PAIR" << "EF%1,SD0105,U" << "EF%1";
        QTest::newRow("positions without a fix")
            << "GP" << "RMC" << "083559.00,V,4717.11437,N,00833.91522,E,0.004,77.52,091202,,,A,S" << "GP%1";
        QTest::newRow("drafts without setups") << "II" << "XDR" << "D,1.5,M,DRAFT_FWD" << "II%1";
    }
    void sentencesFromTheNetwork()
    {
        QFETCH(QString, talker);
        QFETCH(QString, type);
        QFETCH(QString, body);
        QFETCH(QString, sender);
        UnitSetupsFixture unit;
        unit.kx40.setLocalSFI(QStringLiteral("SD0105"));
        MessageCapture log;
        for (int i = 1; i <= 200; ++i) {
            const QString sfi = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
            unit.receive(talker, type, QString(body).replace("%1", sfi), QStringLiteral("UDP"),
                         QString(sender).replace("%1", sfi));
        }
        verifyNoLineRepeats(log.taken());
    }

    // A stranger's standby command sent to the unit alone just after one sent
    // to the group: the second is told when the interval ends, though no
    // line of its kind follows.
    void aSingleRefusalAfterAnotherIsTold()
    {
        static qint64 nowMs = 0;
        ThrottledLog::setClock([] { return nowMs; });
        ThrottledLog::setIntervalOverride(100);
        UnitSetupsFixture unit;
        unit.kx40.setLocalSFI(QStringLiteral("SD0105"));
        MessageCapture log;
        const QString toGroup = QStringLiteral("EF0001");
        const QString toUnit = QStringLiteral("EF0002");
        const auto toldOf = [&log](const QString& sender) {
            return log.taken().filter(QStringLiteral("refused from \"%1\"").arg(sender)).size();
        };
        for (const QString& sender : {toGroup, toUnit})
            unit.receive(QStringLiteral("PZRW"), QStringLiteral("SLP"), QStringLiteral("SD0105,1"),
                         QStringLiteral("UDP"), sender);
        QCOMPARE(toldOf(toGroup), 1);
        QCOMPARE(toldOf(toUnit), 0);
        nowMs = 100;
        QTRY_COMPARE_WITH_TIMEOUT(toldOf(toUnit), 1, 5000);
    }

    void alertCommandsFromTheNetwork()
    {
        AcmData data;
        MessageCapture log;
        for (int i = 0; i < 200; ++i) {
            data.setData(QStringLiteral("120000,ZRW,230,%1,A,C").arg(i));
            data.setData(QStringLiteral("120000,ZRW,,1,A,C"));
            data.setData(QStringLiteral("120000,ZRW"));
        }
        verifyNoLineRepeats(log.taken());
    }
};

ES_TEST(RepeatedInputLogTest)
#include "repeatedinputlogtest.moc"
