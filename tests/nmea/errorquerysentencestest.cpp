/*
 * Checks the answers to PZRW VMPCGTER queries of the ErrorLogger counters, and how
 * MsgVeviErrortable writes its fields. ErrorLogger is one process-wide instance, so
 * countSomeErrors resets it before counting and cleanup resets it after each test; no test sees
 * counts left by another. Each query test asks once with the row's command, then once more for the
 * table, which shows what the first query left behind.
 */
#include "net/errorlogger.h"
#include "nmea/messages/msgvevierrortable.h"
#include "testregistry.h"
#include "unitsetupsfixture.h"

#include <QTest>

namespace {

// Two NMEA-over-UDP tag-block checksum errors and one binary image length
// error, counted from zero.
void countSomeErrors()
{
    // Resets first so every table below starts from exactly these three counts.
    ErrorLogger* errors = ErrorLogger::instance();
    errors->resetAll();
    errors->increaseUdpTotalOfType(UdpTagBlockChecksumError);
    errors->increaseUdpTotalOfType(UdpTagBlockChecksumError);
    errors->increaseUdpTotalOfType(BinaryImageLengthError);
}

// Each table comes in two sentences, identifiers first and their counts after in the same order:
// eight pairs in the first sentence, seven in the second, as the layout in tableFields shows.
const QString kTableFirst = "$PZRWERRORTABLE,70,71,72,73,74,75,76,77,0,2,0,0,0,0,0,0";
const QString kTableSecond = "$PZRWERRORTABLE,78,79,80,81,82,83,84,2,0,1,0,0,0,1";
// The same tables once every count has been reset to 0; the identifiers stay.
const QString kZeroTableFirst = "$PZRWERRORTABLE,70,71,72,73,74,75,76,77,0,0,0,0,0,0,0,0";
const QString kZeroTableSecond = "$PZRWERRORTABLE,78,79,80,81,82,83,84,0,0,0,0,0,0,0";

} // namespace

// Queries of the communication error counters: latest error, table of all
// network errors, and the table followed by a reset.
class ErrorQuerySentencesTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ErrorLogger::instance()->resetAll(); }

    void queries_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("answersAfterwards"); // to a following query for the table
        const QStringList table = {kTableFirst, kTableSecond};
        QTest::newRow("0: latest error") << "0" << QStringList{"$PZRWERRORCODE,71,2"} << table;
        // An empty command field is read as 0.
        QTest::newRow("empty: the new sentence's 0") << "" << QStringList{"$PZRWERRORCODE,71,2"} << table;
        QTest::newRow("1: table") << "1" << table << table;
        QTest::newRow("9: table, then reset") << "9" << table << QStringList{kZeroTableFirst, kZeroTableSecond};
        // Commands 2 and -1 get no answer and leave the counts as they were, so the later table is
        // unchanged.
        QTest::newRow("2: nothing") << "2" << QStringList() << table;
        QTest::newRow("negative: nothing") << "-1" << QStringList() << table;
    }
    void queries()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, answersAfterwards);
        UnitSetupsFixture unit;
        countSomeErrors();
        auto query = UnitSetupsFixture::received("PZRW", "VMPCGTER", command);
        QVERIFY(query);
        unit.handler("VMPCGTER")->handleReceivedMessage(query.get());
        QCOMPARE(UnitSetupsFixture::withoutChecksums(unit.preparedSentences()), answers);
        // Every answer goes to UDP, with one port entry per sentence.
        QCOMPARE(unit.preparedPorts(), QVector<int>(answers.size(), UDP).toList());
        // Each sentence is checked with its checksum, not only its body.
        for (const QString& sentence : unit.preparedSentences())
            QCOMPARE(NmeaMessage::validateMessage(sentence), 0);

        unit.prepared.clear();
        // A second query for the table shows whether the first query reset the counts.
        auto table = UnitSetupsFixture::received("PZRW", "VMPCGTER", "1");
        unit.handler("VMPCGTER")->handleReceivedMessage(table.get());
        QCOMPARE(UnitSetupsFixture::withoutChecksums(unit.preparedSentences()), answersAfterwards);
    }

    // The latest error stays known after a reset; only the counts go.
    void latestErrorAfterReset()
    {
        UnitSetupsFixture unit;
        countSomeErrors();
        auto reset = UnitSetupsFixture::received("PZRW", "VMPCGTER", "9");
        unit.handler("VMPCGTER")->handleReceivedMessage(reset.get());
        unit.prepared.clear();
        auto latest = UnitSetupsFixture::received("PZRW", "VMPCGTER", "0");
        unit.handler("VMPCGTER")->handleReceivedMessage(latest.get());
        // After the reset, the latest error identifier 71 is still reported, with its count now 0.
        QCOMPARE(UnitSetupsFixture::withoutChecksums(unit.preparedSentences()), QStringList({"$PZRWERRORCODE,71,0"}));
    }

    void tableFields_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QString>("body");
        QTest::newRow("identifiers, then counts") << QList<int>{70, 71} << QList<int>{3, 0} << "70,71,3,0";
        // -1 in either list is written as an empty field, which keeps the other fields in place.
        QTest::newRow("-1 as an empty field") << QList<int>{-1, 72} << QList<int>{5, -1} << ",72,5,";
        QTest::newRow("nothing") << QList<int>{} << QList<int>{} << "";
    }
    void tableFields()
    {
        QFETCH(QList<int>, ids);
        QFETCH(QList<int>, counts);
        QFETCH(QString, body);
        QCOMPARE(MsgVeviErrortable(ids, counts, QString()).getMessageBody(), body);
    }
};

ES_TEST(ErrorQuerySentencesTest)
#include "errorquerysentencestest.moc"
