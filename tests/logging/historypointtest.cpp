/*
 * Checks the comma-separated text of an ESHistoryPoint: the date and time from its timestamp, then
 * fifteen general-data values, seventeen fields in all. fill() marks both sections valid and gives
 * every field a value, so the serialized result must equal kFull. The slots cover writing (empty,
 * partly invalid, rounded), parsing rows that also round-trip, the QDateTime built from the two
 * stamps, and the values setDefaultValues() leaves.
 */
#include "logging/eshistorypoint.h"
#include "testregistry.h"

#include <QTest>

namespace {
// Date and time, then the fifteen general-data values in the order fill() sets them.
const QString kFull = "05-03-2019,14-22-10-123,12.5,10.5,14.5,20,45,30,18.5,3.5,512,1.5,6.0,2.5,60,480,40";

void fill(ESHistoryPoint& point)
{
    point.setPropertyValidity("timestamp", true);
    point.setPropertyValidity("generalData", true);
    point.timestamp()->setProperty("DateStamp", "05-03-2019");
    point.timestamp()->setProperty("TimeStamp", "14-22-10-123");
    const QList<QPair<const char*, QVariant>> values{
        {"DepthBlwTransducer", 12.5}, {"DepthBlwKeel", 10.5}, {"DepthBlwSurface", 14.5}, {"BufferRange", 20},
        {"CalculatedNoiseLevel", 45}, {"TestNoiseLevel", 30}, {"BestSnr", 18.5}, {"BestRms", 3.5},
        {"BestIndex", 512}, {"SnrPowCorrection", 1.5}, {"MinSnr", 6.0}, {"NoiseRmsForSnr", 2.5},
        {"CalculatedStartingIndex", 60}, {"BottomIndex", 480}, {"BottomDetectionWindowWidth", 40}};
    for (const auto& value : values)
        point.generalData()->setProperty(value.first, value.second);
}
}

// The text of the history point that travels with each echogram column.
class HistoryPointTest : public QObject
{
    Q_OBJECT
private slots:
    void textForms()
    {
        ESHistoryPoint fresh;
        // Sixteen commas are seventeen empty fields, so a fresh point writes no values but keeps
        // every field's slot.
        QCOMPARE(fresh.serializePropertiesForCommunication(), QString(16, ','));

        ESHistoryPoint point;
        fill(point);
        QCOMPARE(point.serializePropertiesForCommunication(), kFull);
        // The file form is the same text with a ";" ending the point.
        QCOMPARE(point.serializePropertiesForFile(), kFull + ";");

        for (const char* name : {"DepthBlwTransducer", "DepthBlwKeel", "DepthBlwSurface"})
            point.generalData()->setPropertyValidity(name, false);
        // Invalid fields stay as empty slots, so every later value keeps its position.
        QCOMPARE(point.serializePropertiesForCommunication(),
                 QString("05-03-2019,14-22-10-123,,,,20,45,30,18.5,3.5,512,1.5,6.0,2.5,60,480,40"));

        point.generalData()->setPropertyValidity("DepthBlwTransducer", true);
        // Doubles are written with one decimal, so 12.34 becomes 12.3; validity is restored before
        // the new value is set.
        point.generalData()->setProperty("DepthBlwTransducer", 12.34);
        QVERIFY(point.serializePropertiesForCommunication().startsWith("05-03-2019,14-22-10-123,12.3,,,"));
    }

    void parsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("depthValid");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("width");
        QTest::newRow("whole point") << kFull << true << true << "" << 40;
        // Only the point's seventeen fields are consumed; the remainder "x,y" is left in the text.
        QTest::newRow("further fields stay") << kFull + ",x,y" << true << true << "x,y" << 40;
        // Emptying the first depth field still parses but leaves DepthBlwTransducer invalid.
        QTest::newRow("empty depth") << QString(kFull).replace(",12.5,", ",,") << true << false << "" << 40;
        // The filler columns carry 11 fields; the point takes what is there.
        QTest::newRow("short filler text") << "05-03-2019,14-22-10-123,-100,-100,-100,0,0,0,0,0,0" << true << true
                                           << "" << 0;
    }
    void parsing()
    {
        QFETCH(QString, text);
        QFETCH(bool, result);
        QFETCH(bool, depthValid);
        QFETCH(QString, left);
        QFETCH(int, width);
        ESHistoryPoint point;
        QCOMPARE(point.deserializePropertiesFromCommunication(text), result);
        // The text is taken by reference and shortened by what the point consumed.
        QCOMPARE(text, left);
        QCOMPARE(point.generalData()->propertyIsValid("DepthBlwTransducer"), depthValid);
        QCOMPARE(point.timestamp()->dateStamp(), QString("05-03-2019"));
        // The eleven-field row ends before BottomDetectionWindowWidth, so the width stays 0.
        QCOMPARE(point.generalData()->getBottomDetectionWindowWidth(), width);
        {
            ESHistoryPoint copy;
            // Whatever was parsed must read back into a new point and write out the same text.
            QString again = point.serializePropertiesForCommunication();
            QVERIFY(copy.deserializePropertiesFromCommunication(again));
            QCOMPARE(copy.serializePropertiesForCommunication(), point.serializePropertiesForCommunication());
        }
    }

    void dateTime()
    {
        ESHistoryPoint point;
        // Before any stamps are set, getDateTime() is invalid.
        QVERIFY(!point.getDateTime().isValid());
        fill(point);
        // The date reads as dd-MM-yyyy and the time as hh-mm-ss-zzz, so "14-22-10-123" is
        // 14:22:10.123.
        QCOMPARE(point.getDateTime(), QDateTime(QDate(2019, 3, 5), QTime(14, 22, 10, 123)));
        point.timestamp()->setProperty("TimeStamp", "");
        // An empty time stamp still gives the date, at midnight.
        QCOMPARE(point.getDateTime(), QDateTime(QDate(2019, 3, 5), QTime(0, 0)));
    }

    void defaults()
    {
        ESHistoryPoint point;
        point.setDefaultValues();
        // Defaults are the 99999999 buffer range and the all-zero date, and they leave properties
        // invalid.
        QCOMPARE(point.generalData()->getBufferRange(), 99999999);
        QCOMPARE(point.timestamp()->dateStamp(), QString("00-00-0000"));
        QCOMPARE(point.getInvalidDataString(), QString("Invalid_Data"));
        QVERIFY(!point.areAllPropertiesValid());
    }
};

ES_TEST(HistoryPointTest)
#include "historypointtest.moc"
