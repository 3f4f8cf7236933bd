/*
 * Tests the generic behaviour of serializable settings records on the small LocalRoot tree from
 * fixturerecords.h: a dimming container with day and night leaves, plus a mixed leaf. One part is
 * the recursive pass that writes class-info defaults, steered by an exclusion map from record
 * pointer to field names, and the order in which per-record hooks run. Another is re-announcing
 * through emitAllSignals and setters that signal on every write. The last is the static emitter,
 * which carries texts from separate record trees to one listener.
 */
#include "fixturerecords.h"
#include "nmea/signalemitter.h"
#include "settings/eskx40setup.h"
#include "settings/esoptionssetup.h"
#include "settings/settingserror.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QRegularExpression>
#include <QTest>

namespace {
// Writes five values that differ from the defaults, so a test can tell which fields a default pass
// overwrote.
void setDay(DayDimming* day, int palette, int brightness, int a, int b, int c)
{
    day->setColorPalette(palette);
    day->setBrightness(brightness);
    day->setEchogramColorPageA(a);
    day->setEchogramColorPageB(b);
    day->setEchogramColorPageC(c);
}
}

// Factory values, exclusions, hooks and re-announcing of record trees.
class SerializableClassTest : public QObject
{
    Q_OBJECT
private slots:
    void defaultPassFillsEveryLeaf()
    {
        LocalRoot root;
        // An empty exclusion map lets every leaf, at any depth, take its class-info default.
        root.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        DayDimming* day = root.getDimmingSetupContainer()->getDayDimmingSetup();
        QCOMPARE(day->getColorPalette(), 4);
        QCOMPARE(day->getBrightness(), 205);
        QCOMPARE(day->getEchogramColorPageC(), 3);
        QCOMPARE(root.getDimmingSetupContainer()->getNightDimmingSetup()->getBrightness(), 205);
        QCOMPARE(root.getOther()->getLevel(), 10.0);
    }

    void emptyExclusionKeepsWholeSubtree()
    {
        LocalRoot root;
        DimmingContainer* container = root.getDimmingSetupContainer();
        setDay(container->getDayDimmingSetup(), 1, 2, 3, 4, 5);
        root.getOther()->setLevel(1.0);
        // A record mapped to an empty field list is kept whole, children included; records outside
        // it, such as Other, still reset to their defaults.
        root.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({{container, {}}});
        QCOMPARE(container->getDayDimmingSetup()->getBrightness(), 2);
        QCOMPARE(root.getOther()->getLevel(), 10.0);
    }

    void namedExclusionKeepsFields()
    {
        LocalRoot root;
        DayDimming* day = root.getDimmingSetupContainer()->getDayDimmingSetup();
        setDay(day, 1, 2, 3, 4, 5);
        // A leaf mapped to field names keeps only those fields: Brightness stays 2, while
        // ColorPalette goes back to its default of 4.
        root.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({{day, {"Brightness"}}});
        QCOMPARE(day->getBrightness(), 2);
        QCOMPARE(day->getColorPalette(), 4);
    }

    // A field list for a record that has children is a mistake: it is
    // reported and excludes nothing.
    void fieldListOnParentIsReported()
    {
        LocalRoot root;
        DimmingContainer* container = root.getDimmingSetupContainer();
        container->getDayDimmingSetup()->setBrightness(2);
        // ignoreMessage both silences and requires these two debug lines, so the test also fails
        // if the mistake goes unreported.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("WRONG PARAMETERS GIVEN TO .*RecursivelyForAllChildren.*"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("SETUP NAME: DimmingSetupContainer"));
        root.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({{container, {"Brightness"}}});
        // 205 is the class-info default, so the container's children were reset, not excluded.
        QCOMPARE(container->getDayDimmingSetup()->getBrightness(), 205);
    }

    void hooksRunChildrenFirst()
    {
        LocalRoot root;
        QStringList order;
        // Every record writes into the same list, so the log gives one global order.
        root.hookLog = &order;
        root.getDimmingSetupContainer()->hookLog = &order;
        root.getDimmingSetupContainer()->getDayDimmingSetup()->hookLog = &order;
        root.getDimmingSetupContainer()->getNightDimmingSetup()->hookLog = &order;
        root.getOther()->hookLog = &order;
        root.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        // Post-order: a record's hook runs after all its children's, and siblings run in
        // declaration order (Day before Night, the container before Other, the root last).
        QCOMPARE(order, QStringList({"DayDimmingSetup", "NightDimmingSetup", "DimmingSetupContainer", "Other",
                                     "ESLocalSetup"}));
    }

    // Leaves one level down are announced once, two levels down twice; bool,
    // list, date and pointer fields never.
    void emitAllSignalsAnnouncesLeaves()
    {
        LocalRoot root;
        // Day brightness sits two levels below the root, so it is expected twice. Level sits one
        // level down and is expected once.
        QSignalSpy day(root.getDimmingSetupContainer()->getDayDimmingSetup(), &DayDimming::BrightnessChanged);
        QSignalSpy level(root.getOther(), &MixedLeaf::LevelChanged);
        QSignalSpy count(root.getOther(), &MixedLeaf::CountChanged);
        QSignalSpy label(root.getOther(), &MixedLeaf::LabelChanged);
        QSignalSpy enabled(root.getOther(), &MixedLeaf::EnabledChanged);
        QSignalSpy indexes(root.getOther(), &MixedLeaf::IndexesChanged);
        root.emitAllSignals();
        QCOMPARE(day.count(), 2);
        QCOMPARE(level.count(), 1);
        QCOMPARE(count.count(), 1);
        QCOMPARE(label.count(), 1);
        QCOMPARE(enabled.count(), 0);
        QCOMPARE(indexes.count(), 0);
    }

    void writeEmitsEvenWhenUnchanged()
    {
        DayDimming day(nullptr, "Day");
        QSignalSpy spy(&day, &DayDimming::BrightnessChanged);
        day.setBrightness(3);
        day.setBrightness(3);
        // Setters do no change check, so writing the same value again still emits.
        QCOMPARE(spy.count(), 2);
    }

    // Records of separate trees send their texts through one hub: a listener
    // connected once hears them all, in order.
    void settingsHubIsShared()
    {
        // emitter() is static, so one spy hears both records although they share no parent.
        QSignalSpy texts(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        ESKX40Setup unit(nullptr, "KX40Setup");
        ESOptionsSetup options(nullptr, "OptionsSetup");
        unit.setSystemName("Harbour1");
        options.setScalesDepth(2);
        unit.serializeSingleProperty("SystemName");
        options.serializeSingleProperty("ScalesDepth");
        QCOMPARE(texts.size(), 2);
        // Only the ends of the text are checked, because a field name in such a text may carry a
        // stamp, as Group(12) does in the secrets tests.
        QVERIFY(texts.at(0).at(0).toString().startsWith("Type_Setup,SingleProperty,KX40Setup,SystemName"));
        QVERIFY(texts.at(0).at(0).toString().endsWith("=Harbour1"));
        QVERIFY(texts.at(1).at(0).toString().startsWith("Type_Setup,SingleProperty,OptionsSetup,ScalesDepth"));
        QVERIFY(texts.at(1).at(0).toString().endsWith("=2"));
        // systemType is 1 on CU software and 0 otherwise.
        QCOMPARE(SerializableClass::systemType(), SystemInformation::instance().isSoftwareCU() ? 1 : 0);
    }
};

ES_TEST(SerializableClassTest)
#include "serializableclasstest.moc"
