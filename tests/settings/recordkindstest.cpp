/*
 * Tests the three record kinds, setup, local and runtime, against the signal hub and the setup
 * folder: what each kind sends when a field is serialized, what it saves, and what it does with
 * texts received from outside. Before each test the setup folder is emptied, and SentTexts
 * captures both hub signals from the moment it is built, so counts start at zero and file lists
 * show only what the test wrote. RecordKindsTest holds for both programs, while the display and
 * junction-box classes are registered for one program each and differ in stamps, saving and
 * passing texts on.
 */
#include "nmea/signalemitter.h"
#include "recordkindfixtures.h"
#include "system/rootpath.h"
#include "system/systeminformation.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {
// Always passed through RootPath::resolve before use, which is also the form records report from
// directory().
const QString kFolder = QStringLiteral("/opt/Setup_Files/TKA100/");

QStringList setupFiles()
{
    // QDir sorts by name by default, which fixes the order of the expected file lists.
    return QDir(RootPath::resolve(kFolder)).entryList(QDir::Files);
}

// Only files are removed; each init calls this so no test sees another's files.
void removeSetupFiles()
{
    QDir folder(RootPath::resolve(kFolder));
    for (const QString& name : folder.entryList(QDir::Files))
        folder.remove(name);
}

// The texts a record sends, on both signals of the hub.
struct SentTexts
{
    // The spies start counting when SentTexts is built, so anything sent while a root was
    // constructed is not counted.
    QSignalSpy single{SerializableClass::emitter(), &SignalEmitter::signalEmitString};
    QSignalSpy whole{SerializableClass::emitter(), &SignalEmitter::signalSerializedSetupAndDestinationSfis};

    // Zero means nothing left the record on either signal.
    int count() const { return single.count() + whole.count(); }
    // The first argument of the last single-text emission, or an empty string if none came.
    QString lastSingle() const { return single.isEmpty() ? QString() : single.last().at(0).toString(); }
};

QString withoutStamps(QString text)
{
    // Strips every "(digits)" stamp, so "Group(7000)=1" becomes "Group=1" and texts compare equal
    // whichever program stamps them.
    return text.remove(QRegularExpression("\\(\\d+\\)"));
}

const QString kSerialText = QStringLiteral("Type_Setup,SingleProperty,ESSetup,KX40Setup,KX40SerialNumber=4711");
} // namespace

// What the three kinds share in both programs: identity, texts and where they go.
class RecordKindsTest : public QObject
{
    Q_OBJECT
private slots:
    // init runs before each test function.
    void init() { removeSetupFiles(); }

    void identityOfEachKind()
    {
        // The counters are process-wide, so only the steps are certain.
        KindUnitSetup setupA(nullptr, "A");
        KindDimmingSetup localA(nullptr, "LA");
        KindRuntime runtimeA;
        KindUnitSetup setupB(nullptr, "B");
        KindDimmingSetup localB(nullptr, "LB");
        KindRuntime runtimeB;
        // Setup IDs start at 3001, local IDs lie from 2001 to 3000, runtime IDs from 1001 to 2000,
        // and each new record of a kind takes the next one.
        QVERIFY(setupA.getID() >= 3001);
        QCOMPARE(setupB.getID(), setupA.getID() + 1);
        QVERIFY(localA.getID() >= 2001 && localA.getID() < 3001);
        QCOMPARE(localB.getID(), localA.getID() + 1);
        QVERIFY(runtimeA.getID() >= 1001 && runtimeA.getID() < 2001);
        QCOMPARE(runtimeB.getID(), runtimeA.getID() + 1);

        QCOMPARE(setupA.typeTag(), QString("Type_Setup"));
        QCOMPARE(localA.typeTag(), QString("Type_LocalSetup"));
        QCOMPARE(runtimeA.typeTag(), QString("Type_Runtime"));
        // Setup files are JB_<name>.txt, local files CU_<name>.txt, and runtime records have none.
        QCOMPARE(setupA.fileName(), QString("JB_A.txt"));
        QCOMPARE(localA.fileName(), QString("CU_LA.txt"));
        QCOMPARE(runtimeA.fileName(), QString());
        QCOMPARE(setupA.directory(), RootPath::resolve(kFolder));
        // Relaying is on unless turned off, as the junction-box test does with setRelay(false).
        QVERIFY(setupA.relay());
    }

    void setupChangeIsSentNotSaved()
    {
        KindSetupRoot setup;
        setup.getKX40Setup()->setKX40SerialNumber(4711);
        SentTexts sent;
        // Serializing a setup field sends the text once on the single signal and returns the same
        // text.
        const QString text = setup.getKX40Setup()->serializeSingleProperty("KX40SerialNumber");
        QCOMPARE(sent.single.count(), 1);
        QCOMPARE(sent.lastSingle(), text);
        // Only the junction box stamps its texts with the record's age.
        const QRegularExpressionMatch match =
            QRegularExpression("^Type_Setup,SingleProperty,ESSetup,KX40Setup,KX40SerialNumber(\\(\\d+\\))?=4711$")
                .match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        // The stamp is there only when the program is the junction box.
        QCOMPARE(match.capturedLength(1) > 0, SystemInformation::instance().isSoftwareJB());

        // A given value goes into the text only: the text carries 7 while Group keeps its default
        // 3.
        QCOMPARE(setup.getKX40Setup()->serializeSingleProperty("Group", 7).section('=', 1), QString("7"));
        QCOMPARE(sent.single.count(), 2);
        QCOMPARE(setup.getKX40Setup()->getGroup(), 3);
        // Serializing a setup field writes no file.
        QVERIFY(setupFiles().isEmpty());
    }

    void noAckFormDiffersOnlyAfterTheTag()
    {
        KindSetupRoot setup;
        SentTexts sent;
        const QString plain = setup.getAlertSetup()->serializeSingleProperty("Group");
        const QString noAck = setup.getAlertSetup()->serializeSinglePropertyWithoutAckRequest("Group");
        QCOMPARE(sent.single.count(), 2);
        QCOMPARE(sent.lastSingle(), noAck);
        QVERIFY2(noAck.startsWith("Type_SetupNoAck,SingleProperty,ESSetup,AlertSetup,Group"), qPrintable(noAck));
        // Stamps are stripped since the two calls may stamp differently; past that the only
        // difference is the tag.
        QCOMPARE(withoutStamps(noAck), withoutStamps(plain).replace("Type_Setup,", "Type_SetupNoAck,"));
        const QString withValue = setup.getAlertSetup()->serializeSinglePropertyWithoutAckRequest("Group", 1);
        QCOMPARE(withoutStamps(withValue), QString("Type_SetupNoAck,SingleProperty,ESSetup,AlertSetup,Group=1"));
    }

    void wholeTextsForChosenReceivers()
    {
        KindSetupRoot setup;
        SentTexts sent;
        // A whole setup goes out on the second signal, with the list of receivers as the signal's
        // second argument.
        const QString text = setup.serializePropertiesForCommunication({"SD1235"});
        QCOMPARE(sent.whole.count(), 1);
        QCOMPARE(sent.whole.at(0).at(0).toString(), text);
        QCOMPARE(sent.whole.at(0).at(1).toStringList(), QStringList({"SD1235"}));
        // The text is the tag, then SerializableClass1=<leaf> opening each leaf, then its fields
        // in declaration order.
        QVERIFY(text.startsWith("Type_Setup,SerializableClass1=KX40Setup,SystemName=TKA100,"));
        // Same text, yet nothing is emitted: the whole count rises to 2 only through the runtime
        // call below.
        QCOMPARE(setup.serializePropertiesWithoutSending(), text);

        KindRuntime runtime;
        runtime.setTrip(3);
        runtime.setPropertyValid("Trip", true);
        // Runtime fields come as name=value=flag; DepthKeel was never set, so its value is empty.
        QCOMPARE(runtime.serializePropertiesForCommunication({"SD1235", "SD1236"}),
                 QString("Type_Runtime,DepthKeel==T,Trip=3=T"));
        QCOMPARE(sent.whole.count(), 2);
        QCOMPARE(sent.whole.at(1).at(1).toStringList(), QStringList({"SD1235", "SD1236"}));
        // No whole text went out on the single signal.
        QCOMPARE(sent.single.count(), 0);
    }

    void everyFieldAsItsOwnText()
    {
        KindSetupRoot setup;
        SentTexts sent;
        // One single text per field of the leaf.
        setup.getKX40Setup()->serializeAllAsSingleProperties();
        QStringList fields;
        for (const QList<QVariant>& arguments : qAsConst(sent.single))
            fields.append(withoutStamps(arguments.at(0).toString()).section(',', 4).section('=', 0, 0));
        QCOMPARE(fields, QStringList({"SystemName", "KX40SerialNumber", "SoftwareVersion", "Group", "AlarmShallow"}));
    }

    void localChangeIsSavedNotSent()
    {
        KindLocalRoot local;
        local.getDayDimmingSetup()->setBrightness(200);
        SentTexts sent;
        // A local change returns its text but sends nothing and writes the leaf's file instead.
        QCOMPARE(local.getDayDimmingSetup()->serializeSingleProperty("Brightness"),
                 QString("Type_LocalSetup,SingleProperty,ESLocalSetup,DayDimmingSetup,Brightness=200"));
        QCOMPARE(sent.count(), 0);
        // The file holds every field of the leaf as name=value, joined by commas.
        QCOMPARE(EsTest::readBoardFile(kFolder + "CU_DayDimmingSetup.txt"), QByteArray("ColorPalette=4,Brightness=200"));
        QCOMPARE(setupFiles(), QStringList({"CU_DayDimmingSetup.txt"}));

        // Texts for local records are never taken from outside.
        QVERIFY(local.deserializeSingleProperty(
            "Type_LocalSetup,SingleProperty,ESLocalSetup,DayDimmingSetup,Brightness=1"));
        // The call reports success, yet Brightness keeps 200.
        QCOMPARE(local.getDayDimmingSetup()->getBrightness(), 200);
    }

    void runtimeSendsOnlyGivenValues()
    {
        KindRuntime runtime;
        runtime.setTrip(3);
        SentTexts sent;
        // Without a given value a runtime field sends nothing; with one it is sent.
        QCOMPARE(runtime.serializeSingleProperty("Trip"), QString("Type_Runtime,SingleProperty,ESRuntime,Trip=3"));
        QCOMPARE(sent.count(), 0);
        QCOMPARE(runtime.serializeSingleProperty("Trip", 4), QString("Type_Runtime,SingleProperty,ESRuntime,Trip=4"));
        QCOMPARE(sent.single.count(), 1);
        QCOMPARE(sent.lastSingle(), QString("Type_Runtime,SingleProperty,ESRuntime,Trip=4"));
    }
};

// The display applies what the junction box sends, drops outdated stamped
// texts and keeps nothing of it in files.
class SetupStampsDisplayTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { removeSetupFiles(); }

    void olderStampRefusedUntilPairing()
    {
        KindSetupRoot setup;
        KindUnitSetup* unit = setup.getKX40Setup();
        const QString prefix = "Type_Setup,SingleProperty,ESSetup,KX40Setup,";
        // A stamped text sets the field and records 7000 as its stamp.
        QVERIFY(setup.deserializeSingleProperty(prefix + "Group(7000)=1"));
        QCOMPARE(unit->getGroup(), 1);
        QCOMPARE(unit->receivedPropertyTimestamp("Group"), 7000);

        QTest::ignoreMessage(QtDebugMsg, "Group Timestamp too old: 5000  Current timestamp: 7000");
        // Stamp 5000 is older than 7000: the call returns false, prints the line above and keeps
        // Group at 1.
        QVERIFY(!setup.deserializeSingleProperty(prefix + "Group(5000)=2"));
        QCOMPARE(unit->getGroup(), 1);
        // An equal stamp counts as current and is applied.
        QVERIFY(setup.deserializeSingleProperty(prefix + "Group(7000)=4"));
        QCOMPARE(unit->getGroup(), 4);

        // A whole setup leaves a stamped field alone and sets the others.
        QString whole = "Type_Setup,SerializableClass1=KX40Setup,Group=6,KX40SerialNumber=5";
        QTest::ignoreMessage(QtDebugMsg, "NOT ACCEPTING new value because of timestamp, PROPERTY: Group   TIMESTAMP:7000");
        // The whole text is accepted, but the stamped Group is skipped while the unstamped
        // KX40SerialNumber is applied.
        QVERIFY(setup.deserializePropertiesFromCommunication(whole));
        QCOMPARE(unit->getGroup(), 4);
        QCOMPARE(unit->getKX40SerialNumber(), 5u);

        // Pairing resets the stamps: the junction box may have restarted.
        QTest::ignoreMessage(QtDebugMsg, "SetupSerializableClass::initReceivedTimestampHash()");
        setup.initReceivedTimestampHash();
        // After the reset the stamp reads -1, so the older stamp 5000 is taken again.
        QCOMPARE(unit->receivedPropertyTimestamp("Group"), -1);
        QVERIFY(setup.deserializeSingleProperty(prefix + "Group(5000)=2"));
        QCOMPARE(unit->getGroup(), 2);
    }

    void receivedTextsAreNeitherSavedNorPassedOn()
    {
        KindSetupRoot setup;
        KindRuntime runtime;
        SentTexts sent;
        QVERIFY(setup.deserializeSingleProperty(kSerialText));
        QCOMPARE(setup.getKX40Setup()->getKX40SerialNumber(), 4711u);
        QString whole = "Type_Setup,SerializableClass1=AlertSetup,Group=0";
        QVERIFY(setup.deserializePropertiesFromCommunication(whole));
        QCOMPARE(setup.getAlertSetup()->getGroup(), 0);
        QVERIFY(runtime.deserializeSingleProperty("Type_Runtime,SingleProperty,ESRuntime,Trip=3"));
        QString runtimeWhole = "Type_Runtime,DepthKeel=5.00=T,Trip=2=T";
        QVERIFY(runtime.deserializePropertiesFromCommunication(runtimeWhole));
        QCOMPARE(runtime.getDepthKeel(), 5.0);
        // On the display, applied texts are not passed on and no file is written.
        QCOMPARE(sent.count(), 0);
        QVERIFY(setupFiles().isEmpty());
    }
};

// The junction box owns the setup: it applies what displays send whatever
// the stamp, saves it and passes it on; what it cannot apply it drops.
class SetupRelayJunctionBoxTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { removeSetupFiles(); }

    void appliedChangeIsSavedAndPassedOn()
    {
        KindSetupRoot setup;
        SentTexts sent;
        // The applied text is passed on unchanged on the single signal.
        QVERIFY(setup.deserializeSingleProperty(kSerialText));
        QCOMPARE(setup.getKX40Setup()->getKX40SerialNumber(), 4711u);
        QCOMPARE(sent.single.count(), 1);
        QCOMPARE(sent.lastSingle(), kSerialText);
        // Only the owner's file is written.
        QCOMPARE(setupFiles(), QStringList({"JB_KX40Setup.txt"}));
        // The leaf's file now holds the new serial among its other fields.
        QVERIFY(EsTest::readBoardFile(kFolder + "JB_KX40Setup.txt").contains(",KX40SerialNumber=4711,"));

        const QString noAck = "Type_SetupNoAck,SingleProperty,ESSetup,AlertSetup,Group=2";
        // A NoAck text is applied and passed on with its tag kept.
        QVERIFY(setup.deserializeSingleProperty(noAck));
        QCOMPARE(setup.getAlertSetup()->getGroup(), 2);
        QCOMPARE(sent.lastSingle(), noAck);
        QCOMPARE(setupFiles(), QStringList({"JB_AlertSetup.txt", "JB_KX40Setup.txt"}));
    }

    void stampsAreIgnored()
    {
        KindSetupRoot setup;
        SentTexts sent;
        const QString prefix = "Type_Setup,SingleProperty,ESSetup,KX40Setup,";
        QVERIFY(setup.deserializeSingleProperty(prefix + "Group(7000)=1"));
        // The older stamp is still applied and passed on with its stamp as received.
        QVERIFY(setup.deserializeSingleProperty(prefix + "Group(5000)=2"));
        QCOMPARE(setup.getKX40Setup()->getGroup(), 2);
        QCOMPARE(sent.single.count(), 2);
        QCOMPARE(sent.lastSingle(), prefix + "Group(5000)=2");
    }

    void refusedTextChangesNoFileAndIsNotPassedOn_data()
    {
        // Each row breaks the text in one place: the field, the value, the root, the leaf or the
        // value's conversion.
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown field") << "Type_Setup,SingleProperty,ESSetup,KX40Setup,Depth=1";
        QTest::newRow("no value") << "Type_Setup,SingleProperty,ESSetup,KX40Setup,Group";
        QTest::newRow("other root") << "Type_Setup,SingleProperty,ESOther,KX40Setup,Group=1";
        QTest::newRow("unknown record") << "Type_Setup,SingleProperty,ESSetup,Unknown,Group=1";
        QTest::newRow("record, not field") << "Type_Setup,SingleProperty,ESSetup,KX40Setup=1";
        QTest::newRow("value that does not convert") << "Type_Setup,SingleProperty,ESSetup,KX40Setup,Group=abc";
    }
    void refusedTextChangesNoFileAndIsNotPassedOn()
    {
        QFETCH(QString, text);
        KindSetupRoot setup;
        SentTexts sent;
        QVERIFY(!setup.deserializeSingleProperty(text));
        // Refused texts leave Group at its default 3, send nothing and write no file.
        QCOMPARE(setup.getKX40Setup()->getGroup(), 3);
        QCOMPARE(sent.count(), 0);
        QVERIFY(setupFiles().isEmpty());
    }

    void wholeSetupIsSavedAndPassedOnWhenRead()
    {
        KindSetupRoot setup;
        SentTexts sent;
        // Two leaves in one text, each opened by its own SerializableClass1= item.
        const QString text = "Type_Setup,SerializableClass1=KX40Setup,KX40SerialNumber=12,"
                             "SerializableClass1=AlertSetup,Group=0";
        // The call gets a separate string, and text is kept to compare with what was passed on.
        QString received = text;
        QVERIFY(setup.deserializePropertiesFromCommunication(received));
        QCOMPARE(setup.getAlertSetup()->getGroup(), 0);
        // A whole setup read here is passed on once, on the single signal.
        QCOMPARE(sent.single.count(), 1);
        QCOMPARE(sent.lastSingle(), text);
        QCOMPARE(setupFiles(), QStringList({"JB_AlertSetup.txt", "JB_KX40Setup.txt"}));
        const QByteArray stored = EsTest::readBoardFile(kFolder + "JB_KX40Setup.txt");

        // A malformed setup leaves the files as they were and goes no further.
        QString malformed = "Type_Setup,SerializableClass1=KX40Setup,KX40SerialNumber=13,,Group=1";
        // The empty item makes the setup malformed: the call returns false, nothing more is sent
        // and the file's bytes are unchanged.
        QVERIFY(!setup.deserializePropertiesFromCommunication(malformed));
        QCOMPARE(sent.single.count(), 1);
        QCOMPARE(EsTest::readBoardFile(kFolder + "JB_KX40Setup.txt"), stored);
    }

    void treeMarkedNotToRelayKeepsItToItself()
    {
        // Texts for this tree must name it as root; with relaying off it passes nothing on and
        // saves nothing.
        KindSetupRoot setup("ComminicationInformation");
        setup.setRelay(false);
        SentTexts sent;
        QVERIFY(setup.deserializeSingleProperty(
            "Type_Setup,SingleProperty,ComminicationInformation,KX40Setup,KX40SerialNumber=4711"));
        QCOMPARE(setup.getKX40Setup()->getKX40SerialNumber(), 4711u);
        QString whole = "Type_Setup,SerializableClass1=AlertSetup,Group=0";
        QVERIFY(setup.deserializePropertiesFromCommunication(whole));
        QCOMPARE(setup.getAlertSetup()->getGroup(), 0);
        QCOMPARE(sent.count(), 0);
        QVERIFY(setupFiles().isEmpty());
    }

    void runtimeTextsArePassedOnWhenApplied()
    {
        KindRuntime runtime;
        SentTexts sent;
        QVERIFY(runtime.deserializeSingleProperty("Type_Runtime,SingleProperty,ESRuntime,Trip=3"));
        // Applied runtime texts are passed on as received.
        QCOMPARE(sent.lastSingle(), QString("Type_Runtime,SingleProperty,ESRuntime,Trip=3"));
        QString whole = "Type_Runtime,DepthKeel=5.00=T,Trip=2=T";
        QVERIFY(runtime.deserializePropertiesFromCommunication(whole));
        QCOMPARE(sent.lastSingle(), QString("Type_Runtime,DepthKeel=5.00=T,Trip=2=T"));
        QCOMPARE(sent.single.count(), 2);

        // Depth is not a field of the record, and DepthKeel below has no value, so neither text is
        // applied or passed on.
        QVERIFY(!runtime.deserializeSingleProperty("Type_Runtime,SingleProperty,ESRuntime,Depth=3"));
        QString malformed = "Type_Runtime,DepthKeel,Trip=4=T";
        QVERIFY(!runtime.deserializePropertiesFromCommunication(malformed));
        QCOMPARE(sent.single.count(), 2);
        QVERIFY(setupFiles().isEmpty());
    }
};

ES_TEST(RecordKindsTest)
ES_TEST_DISPLAY(SetupStampsDisplayTest)
ES_TEST_JUNCTIONBOX(SetupRelayJunctionBoxTest)
#include "recordkindstest.moc"
