/*
 * Exercises the text forms of settings trees built from fixture records. A whole-tree text opens
 * with a type tag and names each child with a SerializableClassN key, N being the level, before
 * that child's fields. A single-property text gives the path from the tag through the root and
 * child names to one field. Runtime records add validity and integrity marks. fillWorkedExample
 * fills a tree, kWholeRoot is the exact text that tree must serialize to, and the round trips must
 * come back to that text. A second class checks how stamps on single texts are handled, which
 * depends on whether the software is the junction box.
 */
#include "fixturerecords.h"
#include "settings/settingserror.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// The display's dimming tree with day values 2, 200, 0, 1, 3 and night 5, 6, 3, 3, 3.
void fillWorkedExample(LocalRoot& root)
{
    DayDimming* day = root.getDimmingSetupContainer()->getDayDimmingSetup();
    day->setColorPalette(2);
    day->setBrightness(200);
    day->setEchogramColorPageA(0);
    day->setEchogramColorPageB(1);
    day->setEchogramColorPageC(3);
    DayDimming* night = root.getDimmingSetupContainer()->getNightDimmingSetup();
    night->setColorPalette(5);
    night->setBrightness(6);
    night->setEchogramColorPageA(3);
    night->setEchogramColorPageB(3);
    night->setEchogramColorPageC(3);
    MixedLeaf* other = root.getOther();
    other->setLevel(12.5);
    other->setLabel("On_deck");
    // The largest 32-bit unsigned value, which must appear in the text in full and without a sign.
    other->setCount(4294967295u);
    other->setEnabled(true);
    other->setIndexes({1, 2, 3});
    other->setNames({"x", "y"});
    // Expected to appear in the text as an ISO date-time with a Z suffix.
    other->setStamp(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9), Qt::UTC));
}

// The exact text of fillWorkedExample's tree. The tag comes first, then SerializableClass1 for the
// first level and SerializableClass2 for the second, each followed by that node's fields. Doubles
// have two decimals (12.50), lists are joined with ';', and there is no trailing comma.
const char* const kWholeRoot =
    "Type_LocalSetup,SerializableClass1=DimmingSetupContainer,"
    "SerializableClass2=DayDimmingSetup,ColorPalette=2,Brightness=200,EchogramColorPageA=0,EchogramColorPageB=1,"
    "EchogramColorPageC=3,"
    "SerializableClass2=NightDimmingSetup,ColorPalette=5,Brightness=6,EchogramColorPageA=3,EchogramColorPageB=3,"
    "EchogramColorPageC=3,"
    "SerializableClass1=Other,Level=12.50,Label=On_deck,Count=4294967295,Enabled=true,Indexes=1;2;3,Names=x;y,"
    "Stamp=2026-03-05T14:07:09Z";
}

// The whole-object and single-property texts, written and read.
class SerializedLineTest : public QObject
{
    Q_OBJECT
private slots:
    // A leaf's own text has no tag and no class key, only its fields joined by commas.
    void leafTextIsFileContent()
    {
        LocalRoot root;
        fillWorkedExample(root);
        QCOMPARE(root.getDimmingSetupContainer()->getDayDimmingSetup()->serializeProperties(),
                 QString("ColorPalette=2,Brightness=200,EchogramColorPageA=0,EchogramColorPageB=1,EchogramColorPageC=3"));
    }

    void wholeTreeText()
    {
        LocalRoot root;
        fillWorkedExample(root);
        QCOMPARE(root.serializeProperties(), QString(kWholeRoot));
    }

    // The path runs from the tag through the root name ESLocalSetup and each child's object name
    // down to the field.
    void singlePropertyText()
    {
        LocalRoot root;
        fillWorkedExample(root);
        QCOMPARE(root.getDimmingSetupContainer()->getDayDimmingSetup()->serializeSingleProperty("Brightness"),
                 QString("Type_LocalSetup,SingleProperty,ESLocalSetup,DimmingSetupContainer,DayDimmingSetup,Brightness=200"));
        // Doubles keep their plain form here, two decimals in the whole text.
        QCOMPARE(root.getOther()->serializeSingleProperty("Level"),
                 QString("Type_LocalSetup,SingleProperty,ESLocalSetup,Other,Level=12.5"));
    }

    // In whole runtime texts each field is written as value, validity and integrity: a valid field
    // shows its value and an invalid one an empty value, and the last mark is T while integrity
    // holds and F once it is lost. A single text carries only the plain value, 0 for Trip.
    void runtimeText()
    {
        RuntimeRecord runtime;
        runtime.setDepthKeel(12.34);
        runtime.setPropertyValid("DepthKeel", true);
        runtime.setPropertyValid("Trip", false);
        QCOMPARE(runtime.serializeProperties(), QString("Type_Runtime,DepthKeel=12.34=T,Trip==T"));
        runtime.setPropertyValid("DepthKeel", false);
        runtime.setPropertyIntegrityOk("Trip", false);
        QCOMPARE(runtime.serializeProperties(), QString("Type_Runtime,DepthKeel==T,Trip==F"));
        QCOMPARE(runtime.serializeSingleProperty("Trip"), QString("Type_Runtime,SingleProperty,ESRuntime,Trip=0"));
    }

    // Reading kWholeRoot into an empty tree reproduces it exactly and marks the fields it read as
    // valid.
    void wholeTreeRoundTrip()
    {
        LocalRoot source;
        fillWorkedExample(source);
        LocalRoot copy;
        QString text = source.serializeProperties();
        QVERIFY(copy.deserializeProperties(text, 0));
        QCOMPARE(copy.serializeProperties(), QString(kWholeRoot));
        QVERIFY(copy.getOther()->propertyIsValid("Stamp"));
        QVERIFY(copy.getDimmingSetupContainer()->getNightDimmingSetup()->propertyIsValid("Brightness"));
    }

    // Every field of a three-level tree travels alone and lands in its place.
    void fieldByFieldRoundTrip()
    {
        LocalRoot source;
        fillWorkedExample(source);
        LocalRoot copy;
        QList<SerializableClass*> leaves = source.serializableDescendants();
        int applied = 0;
        for (SerializableClass* leaf : leaves) {
            // Skips nodes that have children, so only leaf fields are sent; the containers
            // contribute no fields.
            if (!leaf->serializableChildren().isEmpty())
                continue;
            const QMetaObject* meta = leaf->metaObject();
            // Starts at index 1 to skip objectName, the property every QObject has at index 0.
            for (int i = 1; i < meta->propertyCount(); ++i) {
                bool ok = false;
                const QString text = leaf->serializeSingleProperty(QString::fromLatin1(meta->property(i).name()));
                SerializableClass* owner = copy.deserializeSinglePropertyAndGetOwnerObject(text, &ok);
                QVERIFY2(ok, qPrintable(text));
                QVERIFY(owner);
                QCOMPARE(owner->objectName(), leaf->objectName());
                ++applied;
            }
        }
        // 5 day fields, 5 night fields and 7 fields of Other make 17.
        QCOMPARE(applied, 17);
        QCOMPARE(copy.serializeProperties(), QString(kWholeRoot));
    }

    // Each row reads into a DayDimming whose Brightness starts at 205. An empty entry between
    // commas or an entry without '=' stops the read and returns false, but earlier entries stay
    // applied. Unknown names are skipped, including the type tag and a deeper SerializableClass3
    // key. An empty value marks the field invalid and keeps 205, and 12.5, which is no int, is not
    // taken.
    void readerCases_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("brightness");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "Brightness=7" << true << 7 << true;
        QTest::newRow("two commas end the read, earlier entries stay")
            << "Brightness=7,,ColorPalette=1" << false << 7 << true;
        QTest::newRow("entry without = ends the read") << "Brightness=7,Junk" << false << 7 << true;
        QTest::newRow("unknown field ignored") << "Nothing=1,Brightness=8" << true << 8 << true;
        QTest::newRow("empty value invalidates, keeps value") << "Brightness=" << true << 205 << false;
        QTest::newRow("value that does not convert is not taken") << "Brightness=12.5" << true << 205 << false;
        QTest::newRow("deeper child key read as a field and ignored")
            << "SerializableClass3=Brightness,Brightness=9" << true << 9 << true;
        QTest::newRow("tag dropped") << "Type_LocalSetup,Brightness=6" << true << 6 << true;
    }
    void readerCases()
    {
        QFETCH(QString, text);
        QFETCH(bool, result);
        QFETCH(int, brightness);
        QFETCH(bool, valid);
        DayDimming day(nullptr, "Day");
        day.setBrightness(205);
        QCOMPARE(day.deserializeProperties(text, 0), result);
        QCOMPARE(day.getBrightness(), brightness);
        QCOMPARE(day.propertyIsValid("Brightness"), valid);
    }

    // An empty value still emits BrightnessChanged once, carrying the unchanged 50.
    void emptyValueReannouncesField()
    {
        DayDimming day(nullptr, "Day");
        day.setBrightness(50);
        QSignalSpy spy(&day, &DayDimming::BrightnessChanged);
        QString text = "Brightness=";
        QVERIFY(day.deserializeProperties(text, 0));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 50);
    }

    // The part after a second '=' is the integrity mark: T means ok, and F or any other text means
    // lost. An empty value, as in "==F", also makes the field invalid.
    void integrityMarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("integrity");
        QTest::newRow("invalid, integrity lost") << "DepthKeel==F" << false << false;
        QTest::newRow("valid, integrity ok") << "DepthKeel=5.00=T" << true << true;
        QTest::newRow("any other mark is lost") << "DepthKeel=5.00=x" << true << false;
    }
    void integrityMarks()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(bool, integrity);
        RuntimeRecord runtime;
        // Starts opposite to the expected result, so a passing row proves the read set the mark.
        runtime.setPropertyIntegrityOk("DepthKeel", !integrity);
        QVERIFY(runtime.deserializeProperties(text, 0));
        QCOMPARE(runtime.propertyIsValid("DepthKeel"), valid);
        QCOMPARE(runtime.propertyIntegrityIsOk("DepthKeel"), integrity);
        if (valid)
            QCOMPARE(runtime.getDepthKeel(), 5.0);
    }

    // A root without fields writes only its tag and a comma, and reading that text back returns
    // false.
    void rootWithoutFields()
    {
        EmptyRoot root;
        QString text = root.serializeProperties();
        QCOMPARE(text, QString("Type_X,"));
        QVERIFY(!root.deserializeProperties(text, 0));
    }

    // Each text must leave ok false and Brightness at 205 and invalid. The cases are: an unknown
    // field or child, another root name, no '=', a value that does not convert, a child named as a
    // field, and a bare tag.
    void singleReaderRefusals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown field") << "Type_LocalSetup,SingleProperty,ESLocalSetup,Other,Nothing=1";
        QTest::newRow("unknown child") << "Type_LocalSetup,SingleProperty,ESLocalSetup,Nobody,Level=1";
        QTest::newRow("other root") << "Type_LocalSetup,SingleProperty,ESSetup,Other,Level=1";
        QTest::newRow("no =") << "Type_LocalSetup,SingleProperty,ESLocalSetup,Other,Level";
        QTest::newRow("does not convert") << "Type_LocalSetup,SingleProperty,ESLocalSetup,DimmingSetupContainer,"
                                             "DayDimmingSetup,Brightness=12.5";
        QTest::newRow("child as field") << "Type_LocalSetup,SingleProperty,ESLocalSetup,DimmingSetupContainer=1";
        QTest::newRow("tag only") << "Type_LocalSetup";
    }
    void singleReaderRefusals()
    {
        QFETCH(QString, text);
        LocalRoot root;
        root.getDimmingSetupContainer()->getDayDimmingSetup()->setBrightness(205);
        bool ok = true;
        SerializableClass* owner = root.deserializeSinglePropertyAndGetOwnerObject(text, &ok);
        QVERIFY(!ok);
        // Only the non-converting row names a real field, so only there may an owner come back.
        if (!text.contains("12.5"))
            QVERIFY(!owner);
        QCOMPARE(root.getDimmingSetupContainer()->getDayDimmingSetup()->getBrightness(), 205);
        QVERIFY(!root.getDimmingSetupContainer()->getDayDimmingSetup()->propertyIsValid("Brightness"));
    }

    // A text handed to a record inside the tree is applied from the root.
    void singleTextReachesRootFromChild()
    {
        LocalRoot root;
        bool ok = false;
        SerializableClass* owner = root.getOther()->deserializeSinglePropertyAndGetOwnerObject(
            "Type_LocalSetup,SingleProperty,ESLocalSetup,DimmingSetupContainer,DayDimmingSetup,Brightness=99", &ok);
        QVERIFY(ok);
        QCOMPARE(owner, root.getDimmingSetupContainer()->getDayDimmingSetup());
        QCOMPARE(root.getDimmingSetupContainer()->getDayDimmingSetup()->getBrightness(), 99);
    }

    // The value ends at the second '=', so "a=b" gives "a". The rest is read as an integrity mark,
    // and since it is not T, integrity is lost.
    void valueWithEqualsSetsIntegrity()
    {
        MixedLeaf leaf(nullptr, "Leaf");
        QString text = "Label=a=b";
        QVERIFY(leaf.deserializeProperties(text, 0));
        QCOMPARE(leaf.getLabel(), QString("a"));
        QVERIFY(!leaf.propertyIntegrityIsOk("Label"));
    }

    // Serializing an unknown field logs a debug line and throws SettingsError; QFAIL is reached
    // only if nothing was thrown.
    void writerErrors()
    {
        DayDimming day(nullptr, "Day");
        QTest::ignoreMessage(QtDebugMsg, "NO SUCH PROPERTY: SerializableClass::serializeSingleProperty");
        try {
            day.serializeSingleProperty("Nothing");
            QFAIL("no error raised");
        } catch (const SettingsError& error) {
            QCOMPARE(error.message(), QString("Tried to serialize property that does not exist"));
        }
    }

    // Items are joined with ';', and an empty list gives an empty string.
    void listTexts()
    {
        QCOMPARE(SerializableClass::serializeList(QList<int>{1, 2, 3}), QString("1;2;3"));
        QCOMPARE(SerializableClass::serializeList(QList<int>{}), QString());
        QCOMPARE(SerializableClass::serializeList(QList<QString>{"a", "b"}), QString("a;b"));
    }

    // The flag picks the form. With true (whole texts) doubles get two decimals, so 10.0 becomes
    // "10.00". With false (single texts) they get the short form "10". Ints, bools and strings
    // read the same in both forms.
    void valueTexts_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("single");
        QTest::newRow("ten") << QVariant(10.0) << "10.00" << "10";
        QTest::newRow("minus three and a half") << QVariant(-3.5) << "-3.50" << "-3.5";
        QTest::newRow("twelve and a half") << QVariant(12.5) << "12.50" << "12.5";
        QTest::newRow("int") << QVariant(-7) << "-7" << "-7";
        QTest::newRow("bool") << QVariant(false) << "false" << "false";
        QTest::newRow("text") << QVariant(QString("Not_Tested")) << "Not_Tested" << "Not_Tested";
    }
    void valueTexts()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, whole);
        QFETCH(QString, single);
        QCOMPARE(SerializableClass::valueText(value, true), whole);
        QCOMPARE(SerializableClass::valueText(value, false), single);
    }

    // An option index outside its list is refused, from any reader, and the
    // field keeps its value and validity.
    void optionIndexOutOfRange_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("last option") << "1" << 1;
        QTest::newRow("past the list") << "2" << 0;
        QTest::newRow("negative") << "-1" << 0;
    }
    void optionIndexOutOfRange()
    {
        QFETCH(QString, value);
        QFETCH(int, expected);
        // Mode's last option index is 1, so 2 and -1 are refused, and refused rows expect the
        // starting 0 to remain.
        const bool refused = expected == 0;
        // Reader 0 is the whole-text reader, 1 the single-property reader and 2 the file reader.
        // Each gets a fresh leaf with Mode 0 marked valid.
        for (int reader = 0; reader < 3; ++reader) {
            StampedLeaf leaf;
            leaf.setMode(0);
            leaf.setPropertyValid("Mode", true);
            if (refused)
                QTest::ignoreMessage(QtDebugMsg, qPrintable("Refused option index out of range, PROPERTY: Mode VALUE: " + value));
            bool ok = false;
            QString whole = "Mode=" + value;
            QString line = whole;
            if (reader == 0)
                QVERIFY(leaf.deserializeProperties(whole, 0));
            else if (reader == 1)
                ok = leaf.deserializeSinglePropertyAndGetOwnerObject("Type_Setup,Mode=" + value, &ok) && ok;
            else
                leaf.deserializePropertiesFromFile(line, {});
            QCOMPARE(leaf.getMode(), expected);
            QVERIFY(leaf.propertyIsValid("Mode"));
            if (reader == 1)
                QCOMPARE(ok, !refused);
        }
    }
};

// Stamps on single-property texts: the display keeps the newest, the
// junction box drops them and always applies.
class StampedTextTest : public QObject
{
    Q_OBJECT
private slots:
    // Stamp 7000 is taken first. On the display the older 5000 is then refused, which keeps 3 and
    // stamp 7000. The junction box instead applies 4 and stores no stamp, which shows as the -1
    // default of value().
    void olderStampHandling()
    {
        StampedLeaf leaf;
        bool ok = false;
        QVERIFY(leaf.deserializeSinglePropertyAndGetOwnerObject("Type_Setup,Range(7000)=3", &ok));
        QVERIFY(ok);
        const bool junctionBox = SystemInformation::instance().isSoftwareJB();
        if (!junctionBox)
            QTest::ignoreMessage(QtDebugMsg, "Range Timestamp too old: 5000  Current timestamp: 7000");
        SerializableClass* owner = leaf.deserializeSinglePropertyAndGetOwnerObject("Type_Setup,Range(5000)=4", &ok);
        QCOMPARE(ok, junctionBox);
        QCOMPARE(owner != nullptr, junctionBox);
        QCOMPARE(leaf.getRange(), junctionBox ? 4 : 3);
        QCOMPARE(leaf.stamps.value("Range", -1), junctionBox ? -1 : 7000);
    }

    // A stamp set earlier blocks that field in a whole text, so Range stays 1, while Gain, which
    // has no stamp, takes 5.
    void stampedFieldIgnoredByWholeText()
    {
        StampedLeaf leaf;
        leaf.setReceivedPropertyTimestamp("Range", 10);
        leaf.setRange(1);
        QTest::ignoreMessage(QtDebugMsg, "NOT ACCEPTING new value because of timestamp, PROPERTY: Range   TIMESTAMP:10");
        QString text = "Range=2,Gain=5";
        QVERIFY(leaf.deserializeProperties(text, 0));
        QCOMPARE(leaf.getRange(), 1);
        QCOMPARE(leaf.getGain(), 5);
    }
};

ES_TEST(SerializedLineTest)
ES_TEST(StampedTextTest)
#include "serializedlinetest.moc"
