/*
 * Tests how the info trees mirror settings classes. SetupDataInfo and RuntimeDataInfo build one
 * property info per field, choosing its class from the field's type word. They pair each
 * valueFromEnum info with its enumeration, link runtime angles and insert setup properties named
 * in SetupInformation. The small classes here each set up one case, and a bad definition must
 * abort the build with an exact message, caught by failureOf. The later tests use the
 * application's ESDataInfoClass singleton, whose shared ("es") and local ("ls") setup trees are
 * searched by prefix, property and object name. init resets display choices so no test sees
 * another's changes.
 */
#include "bindingfixture.h"
#include "testregistry.h"

#include "binding/bottombarsdatainfo.h"
#include "binding/datainfosingleton.h"
#include "binding/enumpropertyinfo.h"
#include "binding/esdatainfoclass.h"
#include "binding/runtimedatainfo.h"
#include "binding/runtimeenumpropertyinfo.h"
#include "binding/runtimepropertyinfo.h"
#include "binding/runtimepropertywithangleinfo.h"
#include "binding/setupdatainfo.h"
#include "binding/valuefromenumpropertyinfo.h"
#include "binding/valuepropertyinfo.h"
#include "settings/eslocalsetup.h"
#include "settings/esruntime.h"

#include <QTest>

#include <memory>

using namespace BindingTest;

// A leaf of a small settings tree, one field per kind of info.
class TreeLeaf : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(double, Typed, "type=Value name=Typed validator=float;0.0;10.0")
    ES_FIELD(int, Span, "type=enum name=Span enumList=Short;Long")
    ES_FIELD(double, SpanValue, "type=valueFromEnum name=SpanValue validator=float;0;400")
    ES_FIELD(int, Mode, "name=Mode  type=ENUM enumList=A;B")
public:
    // The object name given here is the key lookups pass for this leaf's fields, e.g. "Leaf" in
    // getPropertyInfo("Typed", "Leaf").
    TreeLeaf(QObject* parent, const QString& name)
        : SetupSerializableClass(parent, name)
    {
        populateValidityHash(true);
    }
};

// A node with a value of its own and one child leaf.
class TreeTop : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(double, Own, "type=value name=Own validator=float;0.0;10.0")
    ES_CHILD(TreeLeaf, Leaf)
public:
    // Has no parent; its object name "TreeTop" is the key for Own.
    TreeTop()
        : SetupSerializableClass(nullptr, QStringLiteral("TreeTop"))
    {
        // Created with this node as its Qt parent, so it is deleted with TreeTop; "Leaf" is the
        // object name the tests pass as the second lookup argument.
        m_Leaf = new TreeLeaf(this, QStringLiteral("Leaf"));
        populateValidityHash(true);
    }
};

// A setup class with a runtime-typed field, which SetupDataInfo refuses to build.
class RuntimeTypeInSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(double, Measured, "type=runtime name=Measured")
public:
    RuntimeTypeInSetup()
        : SetupSerializableClass(nullptr, QStringLiteral("RuntimeTypeInSetup"))
    {
    }
};

// A valueFromEnum field with no enumeration beside it, so the pairing step has nothing to match.
class UnpairedValue : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(double, LonelyValue, "type=valueFromEnum name=LonelyValue validator=float;0;400")
public:
    UnpairedValue()
        : SetupSerializableClass(nullptr, QStringLiteral("UnpairedValue"))
    {
    }
};

// The definition has no type key, so the info class cannot be chosen.
class UntypedSetting : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, Loose, "name=Loose enumList=A;B")
public:
    UntypedSetting()
        : SetupSerializableClass(nullptr, QStringLiteral("UntypedSetting"))
    {
    }
};

// Runtime values with an angle, a hidden one and two inserted settings.
class AngleRuntime : public RuntimeSerializableClass
{
    Q_OBJECT
    ES_FIELD(double, Course, "type=runtime name=Course angleProperty=Bearing")
    ES_FIELD(double, Bearing, "type=runtime name=Bearing shownOnSideInfo=false")
    Q_CLASSINFO("SetupInformation", "Typed,Leaf;Own,TreeTop")
public:
    // The class info lists property,object pairs separated by semicolons. The runtime tree inserts
    // each pair's info from the setup tree, listed after its own fields in this order.
    AngleRuntime()
        : RuntimeSerializableClass(nullptr, QStringLiteral("AngleRuntime"), false)
    {
    }
};

// A settings-typed field inside a runtime class, refused by both RuntimeDataInfo and
// BottomBarsDataInfo.
class SettingInRuntime : public RuntimeSerializableClass
{
    Q_OBJECT
    ES_FIELD(double, Level, "type=value name=Level validator=float;0.0;1.0")
public:
    SettingInRuntime()
        : RuntimeSerializableClass(nullptr, QStringLiteral("SettingInRuntime"), false)
    {
    }
};

// angleProperty names a property this class does not have.
class LostAngle : public RuntimeSerializableClass
{
    Q_OBJECT
    ES_FIELD(double, Course, "type=runtime name=Course angleProperty=Nowhere")
public:
    LostAngle()
        : RuntimeSerializableClass(nullptr, QStringLiteral("LostAngle"), false)
    {
    }
};

// SetupInformation names Absent, which Leaf does not have, so the insertion step fails.
class MissingInserted : public RuntimeSerializableClass
{
    Q_OBJECT
    Q_CLASSINFO("SetupInformation", "Absent,Leaf")
public:
    MissingInserted()
        : RuntimeSerializableClass(nullptr, QStringLiteral("MissingInserted"), false)
    {
    }
};

// The display's mirrors of the settings: one info of the right kind per
// setting, found by tree prefix, object and property name.
class InfoTreeTest : public QObject
{
    Q_OBJECT
private slots:
    // Later tests change state in the shared singletons, so each test starts from the same display
    // choices.
    void init() { resetDisplayChoices(); }

    // Each row gives a Leaf field and the exact info class its definition must produce. The rows
    // cover a capitalised type word, valueFromEnum (which begins with "value"), and a definition
    // where the type key comes second after a double blank.
    void typeWordsChooseTheInfo_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("infoClass");
        QTest::newRow("Value in capitals") << "Typed" << "ValuePropertyInfo";
        QTest::newRow("valueFromEnum before value") << "SpanValue" << "ValueFromEnumPropertyInfo";
        QTest::newRow("enum") << "Span" << "EnumPropertyInfo";
        QTest::newRow("type key not first, double blank kept") << "Mode" << "EnumPropertyInfo";
    }
    void typeWordsChooseTheInfo()
    {
        QFETCH(QString, property);
        QFETCH(QString, infoClass);
        TreeTop top;
        SetupDataInfo tree(&top, nullptr);
        PropertyInfo* info = tree.getPropertyInfo(property, QStringLiteral("Leaf"));
        QVERIFY(info);
        // Compares the class name rather than using qobject_cast, because a cast would also accept
        // a subclass.
        QCOMPARE(QString::fromLatin1(info->metaObject()->className()), infoClass);
        QCOMPARE(info->getName(), property);
    }

    void valueFromEnumIsPairedWithItsEnumeration()
    {
        TreeTop top;
        SetupDataInfo tree(&top, nullptr);
        auto* value = qobject_cast<ValueFromEnumPropertyInfo*>(tree.getPropertyInfo("SpanValue", "Leaf"));
        QVERIFY(value);
        // The value info must hold the very pointer the tree returns for Span. Leaf has two
        // enumerations, Span and Mode, and this pins the pairing to Span.
        QCOMPARE(value->getEnumPropertyInfo(), tree.getEnumPropertyInfo("Span", "Leaf"));
    }

    // Each construction throws out of the constructor. The messages, including the method names
    // inside them, are compared whole, so rewording one breaks this test.
    void definitionErrorsStopTheBuild()
    {
        RuntimeTypeInSetup runtimeType;
        QCOMPARE(failureOf([&] { SetupDataInfo tree(&runtimeType, nullptr); }),
                 QStringLiteral("wrong type of property info SetupDataInfo::createSimpleProperty"));
        UnpairedValue unpaired;
        QCOMPARE(failureOf([&] { SetupDataInfo tree(&unpaired, nullptr); }),
                 QStringLiteral("wrong ValueFromEnum and Enum pair in "
                                "SetupDataInfo::connectAppropriateEnumAndValuePropertyInfos()"));
        UntypedSetting untyped;
        QCOMPARE(failureOf([&] { SetupDataInfo tree(&untyped, nullptr); }),
                 QStringLiteral("no type specified for property info (SerializableClassInfo::propertyInfoType())"));
    }

    // The setup tree is built first because the runtime tree takes it as the source of the
    // inserted settings.
    void runtimeNodeLinksAnglesAndInsertsSettings()
    {
        TreeTop top;
        SetupDataInfo setup(&top, nullptr);
        AngleRuntime runtime;
        RuntimeDataInfo tree(&runtime, &setup, nullptr, nullptr);
        auto* course = qobject_cast<RuntimePropertyWithAngleInfo*>(tree.getRuntimePropertyInfo("Course"));
        QVERIFY(course);
        // Checked non-null first so the next comparison cannot pass with two null pointers.
        QVERIFY(course->getAnglePropertyInfo());
        QCOMPARE(course->getAnglePropertyInfo(), tree.getRuntimePropertyInfo("Bearing"));
        // Looked up under the runtime class's name, the inserted info is the same object the setup
        // tree holds under Leaf.
        QCOMPARE(tree.getPropertyInfo("Typed", "AngleRuntime"), setup.getPropertyInfo("Typed", "Leaf"));
        // Bearing is missing because of shownOnSideInfo=false, though it is still found by
        // getRuntimePropertyInfo. Typed and Own follow Course in class-info order.
        QCOMPARE(tree.getPropertyNamesList(), QStringList({"Course", "Typed", "Own"}));
    }

    // The lost-angle message is compared whole and ends in a colon and blank with nothing after
    // it.
    void runtimeDefinitionErrorsStopTheBuild()
    {
        TreeTop top;
        SetupDataInfo setup(&top, nullptr);
        SettingInRuntime setting;
        QCOMPARE(failureOf([&] { RuntimeDataInfo tree(&setting, &setup, nullptr, nullptr); }),
                 QStringLiteral("wrong type of property info RuntimeDataInfo::createSimpleProperty()"));
        LostAngle lost;
        QCOMPARE(failureOf([&] { RuntimeDataInfo tree(&lost, &setup, nullptr, nullptr); }),
                 QStringLiteral("No such property in ES Runtime class: "));
        MissingInserted missing;
        QCOMPARE(failureOf([&] { RuntimeDataInfo tree(&missing, &setup, nullptr, nullptr); }),
                 QStringLiteral("No such property in setup_info_source_class. (RuntimeDataInfo::insertSetupProperties())"));
        // BottomBarsDataInfo, given the same bad classes, reports its own method name. It also
        // rejects a value field in a runtime class through createSimpleProperty.
        QCOMPARE(failureOf([&] { BottomBarsDataInfo tree(&missing, &setup, nullptr, nullptr); }),
                 QStringLiteral("No such property in setup_info_source_class. (BottomBarsDataInfo::insertSetupProperties())"));
        QCOMPARE(failureOf([&] { BottomBarsDataInfo tree(&setting, &setup, nullptr, nullptr); }),
                 QStringLiteral("BottomBarsDataInfo::createSimpleProperty not implemented"));
    }

    // Object names match case-sensitively, and a search stops at the node whose name it is given.
    void lookupIsExactAndStopsAtTheNamedNode()
    {
        TreeTop top;
        SetupDataInfo tree(&top, nullptr);
        QVERIFY(tree.getPropertyInfo("Own", "TreeTop"));
        QVERIFY(tree.getPropertyInfo("Typed", "Leaf"));
        QVERIFY(!tree.getPropertyInfo("Typed", "leaf"));
        // The top node is named, lacks the property and does not look deeper.
        QVERIFY(!tree.getPropertyInfo("Typed", "TreeTop"));
        // A child node is an entry but no property info.
        QVERIFY(!tree.getPropertyInfo("Leaf", "TreeTop"));
        // True here because TreeTop holds the Leaf record.
        QVERIFY(tree.hasChildren());
    }

    // Emitting on a node with children reaches the leaf's info once and its own value's info not
    // at all.
    void refreshOfANodeWithChildrenReachesOnlyTheDescendants()
    {
        TreeTop top;
        SetupDataInfo tree(&top, nullptr);
        QSignalSpy own(tree.getPropertyInfo("Own", "TreeTop"), &PropertyInfo::valueChanged);
        QSignalSpy leaf(tree.getPropertyInfo("Typed", "Leaf"), &PropertyInfo::valueChanged);
        tree.emitAllSignals();
        QCOMPARE(own.count(), 0);
        QCOMPARE(leaf.count(), 1);
    }

    void everySettingIsFoundByPrefixObjectAndName_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::newRow("shared setup") << "es";
        QTest::newRow("local setup") << "ls";
    }
    // Walks the shared or local setup root and all its serializable descendants. Every plain field
    // must resolve under the prefix and the record's object name, to an info whose source class
    // has that same name.
    void everySettingIsFoundByPrefixObjectAndName()
    {
        QFETCH(QString, prefix);
        ESDataClass* data = ESDataClass::instance();
        // The static_cast gives both branches of ?: one pointer type.
        SerializableClass* root = prefix == QLatin1String("ls") ? static_cast<SerializableClass*>(data->getESLocalSetup())
                                                                : data->getESSetup();
        QList<SerializableClass*> records{root};
        records.append(root->serializableDescendants());
        int found = 0;
        for (SerializableClass* record : records) {
            const QMetaObject* meta = record->metaObject();
            // Starts at 1 because property 0 of any QObject is objectName, which is not a setting.
            for (int i = 1; i < meta->propertyCount(); ++i) {
                const QString name = QString::fromLatin1(meta->property(i).name());
                // Child records appear as properties too; they are skipped here and visited
                // through serializableDescendants.
                if (record->childOfField(name))
                    continue;
                SetupPropertyInfo* info =
                    ESDataInfoClass::instance()->getSetupPropertyInfo(prefix, name, record->objectName());
                QVERIFY2(info, qPrintable(record->objectName() + QLatin1Char('.') + name));
                QCOMPARE(info->getSourceClass()->objectName(), record->objectName());
                ++found;
            }
        }
        // A floor on the count, so a walk that found nothing cannot pass.
        QVERIFY(found > 50);
    }

    // Local-setup fields resolve only under "ls", and the prefix is case-sensitive. An empty
    // prefix finds the same shared-setup entry as "es", and object names are case-sensitive too.
    void setupLookupsByPrefix()
    {
        ESDataInfoClass* root = ESDataInfoClass::instance();
        QVERIFY(qobject_cast<RuntimeEnumPropertyInfo*>(
            root->getSetupPropertyInfo("ls", "Information1", "RuntimeScreenSetupA")));
        QVERIFY(!root->getSetupPropertyInfo("es", "Information1", "RuntimeScreenSetupA"));
        QVERIFY(!root->getSetupPropertyInfo("LS", "Information1", "RuntimeScreenSetupA"));
        QVERIFY(root->getSetupPropertyInfo("es", "AlarmShallow", "AlertSetup"));
        QVERIFY(root->getSetupPropertyInfo("", "AlarmShallow", "AlertSetup"));
        QVERIFY(!root->getSetupPropertyInfo("es", "AlarmShallow", "alertsetup"));
        // A button name with "__" after the kind leaves the property name empty.
        const QStringList parts = QStringLiteral("es_st__AlarmShallow_AlertSetup_btn").split(QLatin1Char('_'));
        // Index 2 is the empty string and index 3 is "AlarmShallow", so the property and object
        // arguments are shifted and nothing matches.
        QVERIFY(!root->getSetupPropertyInfo(parts.at(0), parts.at(2), parts.at(3)));
    }

    void runtimeValuesListedHiddenAndCycled()
    {
        ESDataInfoClass* root = ESDataInfoClass::instance();
        const QStringList listed{"DepthSurface", "DepthKeel", "DepthTransducer", "SpeedGPS", "SpeedSOGLog",
                                 "SpeedSTWLog",  "Heading",   "ROT",             "LOGDepth"};
        // The list holds only shown runtime values, in this order.
        QCOMPARE(root->getRuntimePropertyNamesList(), listed);
        // Jb24V is not in the list but still resolves to a runtime info.
        PropertyInfo* hidden = root->getRuntimePropertyInfo("Jb24V");
        QVERIFY(qobject_cast<RuntimePropertyInfo*>(hidden));
        // The object name is ignored for runtime values: any name gives the same info as
        // "ESRuntime". The next line rules out both sides being null.
        QCOMPARE(root->getRuntimeInfo()->getPropertyInfo("Cu24V", "AnyObject"),
                 root->getRuntimeInfo()->getPropertyInfo("Cu24V", "ESRuntime"));
        QVERIFY(root->getRuntimeInfo()->getPropertyInfo("Cu24V", "AnyObject"));
        PropertyInfo* first = root->getRuntimePropertyInfo("DepthSurface");
        // Cycling wraps from the last listed name to the first. An empty or unlisted name, such as
        // the hidden Jb24V, also gives the first.
        QCOMPARE(root->getNextRuntimePropertyInfo("LOGDepth"), first);
        QCOMPARE(root->getNextRuntimePropertyInfo(""), first);
        QCOMPARE(root->getNextRuntimePropertyInfo("Jb24V"), first);
        QCOMPARE(root->getNextRuntimePropertyInfo("DepthSurface"), root->getRuntimePropertyInfo("DepthKeel"));
    }

    void runtimeInfoFollowsTheRuntimeValue()
    {
        PropertyInfo* info = ESDataInfoClass::instance()->getRuntimePropertyInfo("DepthKeel");
        ESRuntime* runtime = ESDataClass::instance()->getESRuntime();
        // Marked valid before the value is set. 12.34 is then shown with one decimal and its unit,
        // as "12.3 m".
        runtime->setPropertyValid(QStringLiteral("DepthKeel"), true);
        runtime->setDepthKeel(12.34);
        QCOMPARE(info->text(), QStringLiteral("12.3 m"));
    }

    // Whatever the system type string, "ES" or "Other", the selector hands back the ES root. That
    // root has bottom-bars info but no Range entry under ESBottomBars.
    void oneRootForEverySystemTypeOfThisSystem()
    {
        DataInfoSingleton* selector = DataInfoSingleton::instance();
        QCOMPARE(selector->getDataInfoClass(), ESDataInfoClass::instance());
        selector->changeSystemType(QStringLiteral("ES"));
        QCOMPARE(selector->getDataInfoClass(), ESDataInfoClass::instance());
        selector->changeSystemType(QStringLiteral("Other"));
        QCOMPARE(selector->getDataInfoClass(), ESDataInfoClass::instance());
        QVERIFY(ESDataInfoClass::instance()->getBottomBarsInfo());
        QVERIFY(!ESDataInfoClass::instance()->getBottomBarPropertyInfo("Range", "ESBottomBars"));
    }
};

ES_TEST_DISPLAY(InfoTreeTest)
#include "infotreetest.moc"
