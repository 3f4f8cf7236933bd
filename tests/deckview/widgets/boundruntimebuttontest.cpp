/*
 * Checks that RuntimeScreenButtons bound through RuntimeButtonInfo show the ESRuntime DepthKeel
 * value with its unit, and "-/-" while that value is invalid. Each button's object name carries
 * the page and setup names, and the two selectors are given their enums before the buttons are
 * created and wrapped. The test then drives the runtime singleton's validity flag and value and
 * reads back the label text and the arrow visibility. Display choices are reset around each test
 * so the selector changes stay inside it.
 */
#include "../binding/interfacefixture.h"
#include "testmainscreen.h"
#include "testregistry.h"

#include "binding/runtimebuttoninfo.h"
#include "settings/esruntime.h"
#include "widgets/runtimescreenbutton.h"

#include <QLabel>
#include <QTest>

#include <memory>

using namespace BindingTest;
using namespace InterfaceTest;

// Runtime fields of a page bound by name as the runtime pages bind them:
// a depth with its unit, "-/-" while the value is invalid, and a setting
// stepped up and down with its two arrows.
class BoundRuntimeButtonTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetDisplayChoices(); }
    void cleanup() { resetDisplayChoices(); }

    void boundFieldsShowValuesUnitsArrowsAndInvalid()
    {
        TestMainScreen screen;
        screen.setStyleSheet("QPushButton{background-color: transparent; border: 1px solid rgb(82, 225, 96);}"
                             "QLabel{color: rgb(82, 225, 96);}");
        // Depth is a plain reading and Range is a setting, which is why only the range button is
        // later expected to show both arrows.
        selector("Information2", "RuntimeScreenSetupA")->setCurrentEnumInDefaultUnit("DepthKeel");
        selector("Information3", "RuntimeScreenSetupA")->setCurrentEnumInDefaultUnit("Range");
        auto* depth = new RuntimeScreenButton(&screen);
        depth->setObjectName("es_rt_Information2_RuntimeScreenSetupA_btn_1");
        depth->move(20, 20);
        auto* range = new RuntimeScreenButton(&screen);
        range->setObjectName("es_rt_Information3_RuntimeScreenSetupA_btn_1");
        range->move(210, 20);
        RuntimeButtonInfo depthInfo(depth, selector("Information2", "RuntimeScreenSetupA"), nullptr);
        RuntimeButtonInfo rangeInfo(range, selector("Information3", "RuntimeScreenSetupA"), nullptr);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));

        ESRuntime* runtime = ESDataClass::instance()->getESRuntime();
        // The flag is set before the value, so the value arrives while DepthKeel already counts as
        // valid.
        runtime->setPropertyValid("DepthKeel", true);
        runtime->setDepthKeel(12.5);
        QCOMPARE(depth->valueLabel()->text(), QStringLiteral("12.5 <i>m</i>"));
        QVERIFY(depth->arrowUp()->isHidden());
        QVERIFY(!range->arrowUp()->isHidden() && !range->arrowDown()->isHidden());
        QVERIFY(range->valueLabel()->text().contains("<i>m</i>"));
        WidgetTest::grabTo(&screen, "runtime_buttons_bound");

        runtime->setPropertyValid("DepthKeel", false);
        // The same 12.5 is written again after the flag is cleared, so the change to "-/-" comes
        // from validity alone and not from a new number.
        runtime->setDepthKeel(12.5);
        QCOMPARE(depth->valueLabel()->text(), QStringLiteral("-/-"));
        WidgetTest::grabTo(&screen, "runtime_buttons_invalid");
        runtime->setPropertyValid("DepthKeel", true);
        // A whole number still shows one decimal, as "3.0".
        runtime->setDepthKeel(3.0);
        QCOMPARE(depth->valueLabel()->text(), QStringLiteral("3.0 <i>m</i>"));
    }
};

ES_TEST_DISPLAY(BoundRuntimeButtonTest)
#include "boundruntimebuttontest.moc"
