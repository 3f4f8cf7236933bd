/*
 * Checks how HistorySerializableClass turns a record's Qt properties into comma-separated text and
 * back. Three records declared here supply its inputs: PlainRecord with an int, a double and a
 * string, ListRecord with lists, and MapRecord with a QVariantMap the text form rejects. The
 * Q_CLASSINFO strings carry per-property settings such as type, name, isNumeric and defaultValue.
 * The last two slots use EsHistorySerializableClass, a list of history points with a communication
 * form, a file form and a capacity that either drops the oldest point or refuses new ones.
 */
#include "logging/eshistoryserializableclass.h"
#include "testregistry.h"

#include <QTest>
#include <QVariantMap>

#include <stdexcept>

namespace {
// Records of the shapes the text form supports, beside the history point.
class PlainRecord : public HistorySerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int Count MEMBER m_count)
    Q_CLASSINFO("Count", "type=value name=Count isNumeric=true")
    Q_PROPERTY(double Level MEMBER m_level)
    Q_CLASSINFO("Level", "type=enum name=Level")
    Q_PROPERTY(QString Label MEMBER m_label)
    Q_CLASSINFO("Label", "type=value name=Label isNumeric=false")
public:
    using HistorySerializableClass::HistorySerializableClass;
    // MEMBER binding lets the serializer read and write these fields through the meta-object.
    int m_count = 0;
    double m_level = 0;
    QString m_label;
};

class ListRecord : public HistorySerializableClass
{
    Q_OBJECT
    Q_PROPERTY(QList<int> Numbers MEMBER m_numbers)
    Q_PROPERTY(QStringList Names MEMBER m_names)
    Q_PROPERTY(int Count MEMBER m_count)
public:
    using HistorySerializableClass::HistorySerializableClass;
    QList<int> m_numbers;
    QStringList m_names;
    int m_count = 0;
};

class MapRecord : public HistorySerializableClass
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap Map MEMBER m_map)
    Q_CLASSINFO("Map", "type=value name=Map defaultValue=x")
public:
    using HistorySerializableClass::HistorySerializableClass;
    // A QVariantMap makes both serializing and setDefaultValues() throw std::runtime_error.
    QVariantMap m_map;
};

// Marks every declared property valid; counting starts at 1 to skip property 0, objectName
// inherited from QObject.
void allValid(HistorySerializableClass& record)
{
    const QMetaObject* meta = record.metaObject();
    for (int i = 1; i < meta->propertyCount(); ++i)
        record.setPropertyValidity(meta->property(i).name(), true);
}

// Builds a seventeen-field point text; arg() pads to two digits with '0', so hour 1 and second 1
// give "01-00-01-000".
QString pointText(int hour, int second)
{
    return QString("05-03-2019,%1-00-%2-000,12.5,10.5,14.5,20,45,30,18.5,3.5,512,1.5,6.0,2.5,60,480,40")
        .arg(hour, 2, 10, QChar('0'))
        .arg(second, 2, 10, QChar('0'));
}
}

// The comma-separated text of history records: plain values, lists, point
// lists, validity and defaults.
class HistoryRecordTextTest : public QObject
{
    Q_OBJECT
private slots:
    void plainValues()
    {
        PlainRecord record;
        // Each field is followed by a comma, so three empty fields give ",,,".
        QCOMPARE(record.serializePropertiesForCommunication(), QString(",,,"));
        allValid(record);
        record.m_count = 99999999;
        record.m_level = 12.34;
        record.m_label = "Buoy";
        // The int is written in full and the double with one decimal, 12.34 becoming 12.3.
        QCOMPARE(record.serializePropertiesForCommunication(), QString("99999999,12.3,Buoy,"));
        record.setPropertyValidity("Level", false);
        record.m_label.clear();
        // Level is empty because it is invalid, Label because its string is empty; this record's
        // file form adds no ";".
        QCOMPARE(record.serializePropertiesForFile(), QString("99999999,,,"));
        QVERIFY(!record.areAllPropertiesValid());
    }

    void parsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("labelValid");
        QTest::newRow("exact") << "7,1.5,Wreck" << true << "" << 7 << true;
        QTest::newRow("surplus fields stay") << "7,1.5,Wreck,x,y" << true << "x,y" << 7 << true;
        // An empty field keeps the member's old value, 3 here, and marks the property invalid.
        QTest::newRow("empty field keeps value") << ",1.5," << true << "" << 3 << false;
        // Two fields for three properties returns false, yet Count and Level keep what was read
        // before the text ran out.
        QTest::newRow("two fields for three") << "7,1.5" << false << "" << 7 << true;
    }
    void parsing()
    {
        QFETCH(QString, text);
        QFETCH(bool, result);
        QFETCH(QString, left);
        QFETCH(int, count);
        QFETCH(bool, labelValid);
        PlainRecord record;
        record.m_count = 3;
        record.m_label = "old";
        record.setPropertyValidity("Label", true);
        QCOMPARE(record.deserializePropertiesFromCommunication(text), result);
        QCOMPARE(text, left);
        QCOMPARE(record.m_count, count);
        // No row sets count to 3, so Count is valid exactly when a number was read.
        QCOMPARE(record.propertyIsValid("Count"), count != 3);
        QCOMPARE(record.m_level, 1.5);
        QCOMPARE(record.propertyIsValid("Label"), labelValid);
    }

    void listsRoundTrip()
    {
        ListRecord record;
        allValid(record);
        record.m_numbers = {1, -2, 30};
        record.m_names = QStringList{"a", "b c"};
        record.m_count = 4;
        QString text = record.serializePropertiesForCommunication();
        // Each list element is followed by ";" and the whole list by ",", and spaces inside an
        // element are kept.
        QCOMPARE(text, QString("1;-2;30;,a;b c;,4,"));
        ListRecord copy;
        QVERIFY(copy.deserializePropertiesFromCommunication(text));
        QCOMPARE(copy.m_numbers, record.m_numbers);
        QCOMPARE(copy.m_names, record.m_names);
        QCOMPARE(copy.m_count, 4);
    }

    void unsupportedTypeThrows()
    {
        MapRecord record;
        QVERIFY_EXCEPTION_THROWN(record.serializePropertiesForCommunication(), std::runtime_error);
        QVERIFY_EXCEPTION_THROWN(record.setDefaultValues(), std::runtime_error);
    }

    void defaults()
    {
        PlainRecord record;
        record.m_count = 5;
        record.setDefaultValues();
        QCOMPARE(record.m_count, 0);
        QCOMPARE(record.m_level, 0.0);
        // Numbers default to 0 and strings to "-/-".
        QCOMPARE(record.m_label, QString("-/-"));
        // The copy keeps the object name but has no parent.
        HistorySerializableClass copy(record);
        QCOMPARE(copy.objectName(), record.objectName());
        QVERIFY(!copy.parent());
    }

    void pointListForms()
    {
        EsHistorySerializableClass list;
        // In the communication form each point is followed by ";".
        QString text = pointText(13, 10) + ";" + pointText(13, 20) + ";" + pointText(14, 0) + ";";
        QVERIFY(list.deserializePropertiesFromCommunication(text));
        QCOMPARE(list.historyPointsList().size(), 3);
        QCOMPARE(list.serializePropertiesForCommunication(),
                 pointText(13, 10) + ";" + pointText(13, 20) + ";" + pointText(14, 0) + ";");
        QString file = list.serializePropertiesForFile();
        // The file form puts a newline between points and an extra empty line where the time jumps
        // from 13:00:20 to 14:00:00, with no newline after the last point.
        QCOMPARE(file, pointText(13, 10) + ";\n" + pointText(13, 20) + ";\n\n" + pointText(14, 0) + ";");
        // The file form reads back to the same points.
        EsHistorySerializableClass again;
        QVERIFY(again.deserializePropertiesFromFile(file));
        QCOMPARE(again.serializePropertiesForCommunication(), list.serializePropertiesForCommunication());
        QString empty;
        // An empty file text parses successfully and leaves the list empty.
        QVERIFY(again.deserializePropertiesFromFile(empty));
        QVERIFY(again.historyPointsList().isEmpty());
    }

    void pointListCapacity()
    {
        EsHistorySerializableClass list;
        // With looping on, adding kCapacity + 1 points drops the first one, so the oldest point
        // left is i = 1, at 01:00:01.
        list.setIsHistoryLooped(true);
        for (int i = 0; i < EsHistorySerializableClass::kCapacity + 1; ++i) {
            QString text = pointText(i % 24, i % 60);
            QVERIFY(list.deserializePointFromCommunication(text));
        }
        QCOMPARE(list.historyPointsList().size(), int(EsHistorySerializableClass::kCapacity));
        QCOMPARE(list.historyPointsList().first()->timestamp()->timeStamp(), QString("01-00-01-000"));
        list.setIsHistoryLooped(false);
        QString more = pointText(1, 1);
        // With looping off, a full list refuses the point and returns false, and its size stays
        // the same.
        QVERIFY(!list.deserializePointFromCommunication(more));
        QCOMPARE(list.historyPointsList().size(), int(EsHistorySerializableClass::kCapacity));
    }
};

ES_TEST(HistoryRecordTextTest)
#include "historyrecordtexttest.moc"
