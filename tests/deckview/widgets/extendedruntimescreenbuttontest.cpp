/*
 * Tests the scalable runtime button that binds to one setting's property info. The scaling checks
 * build the button with a target size and compare its parts against a 170 by 63 base form. The
 * text checks bind an enumeration property from the binding fixture's record and change the
 * record, then read the label texts back. The press checks spy on the shared property signal
 * emitter while the button is rebound: first to an enumeration, then to a value, then to nothing.
 */
#include "../binding/bindingfixture.h"
#include "testmainscreen.h"
#include "testregistry.h"

#include "binding/enumpropertyinfo.h"
#include "binding/valuepropertyinfo.h"
#include "widgets/extendedruntimescreenbutton.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace BindingTest;

// The scalable runtime field bound straight to one setting: its parts scale
// with it, its texts follow the setting, and its presses reach only the
// setting it is bound to now.
class ExtendedRuntimeScreenButtonTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // QSignalSpy can store and convert these pointer arguments only after their metatypes are
        // registered, as the value<ValuePropertyInfo*>() check in rebindMovesThePresses needs.
        qRegisterMetaType<EnumPropertyInfo*>();
        qRegisterMetaType<ValuePropertyInfo*>();
    }
    // Display choices from the binding fixture are reset on both sides of every test, so no test
    // sees another's leftovers.
    void init() { resetDisplayChoices(); }
    void cleanup() { resetDisplayChoices(); }

    void scalesItsParts_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("downGeometry");
        QTest::addColumn<int>("valuePoints");
        // Doubling the 170 by 63 base gives factor 2, so the down button is the right half (x 170,
        // width 170) and the value font is 60 points, twice 30.
        QTest::newRow("double") << QSize(340, 126) << QRect(170, 0, 170, 126) << 60;
        // A null size keeps the base form: the down button is the right half of 170 at full base
        // height, the font stays 30, and the down button's own base size stays 0 by 0.
        QTest::newRow("zero keeps the form") << QSize(0, 0) << QRect(85, 0, 85, 63) << 30;
        // A size of 340 by 63 scales width by 2 but height by 1. The font follows the smaller
        // factor and stays at 30.
        QTest::newRow("smaller factor sets the font") << QSize(340, 63) << QRect(170, 0, 170, 63) << 30;
    }
    void scalesItsParts()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, downGeometry);
        QFETCH(int, valuePoints);
        ExtendedRuntimeScreenButton button(size);
        QCOMPARE(button.baseSize(), QSize(170, 63));
        QCOMPARE(button.downButton()->geometry(), downGeometry);
        QCOMPARE(button.downButton()->baseSize(), size.isNull() ? QSize(0, 0) : downGeometry.size());
        QCOMPARE(button.getValueFont().pointSize(), valuePoints);
    }

    void followsTheSettingsTexts()
    {
        BindingSetup record;
        EnumPropertyInfo choice(definitionOf(record, "Choice"), &record);
        startUp(record, choice);
        TestMainScreen screen;
        // The runtime pages' look: the parts show the texts beneath them.
        screen.setStyleSheet("QPushButton{background-color: transparent; border: 1px solid rgb(82, 225, 96);}"
                             "QLabel{color: rgb(82, 225, 96);}");
        auto* button = new ExtendedRuntimeScreenButton(QSize(340, 126), &screen);
        button->move(20, 20);
        button->resize(340, 126);
        button->changeShownButtons(false);
        // With the texts bound, the name label shows the display name and the value label shows
        // the enumeration text for the record's current choice.
        button->connectToPropertyInfo(&choice, true, true);
        QCOMPARE(button->textLabel()->text(), choice.getNameToDisplay());
        QCOMPARE(button->valueLabel()->text(), choice.text());
        QVERIFY(choice.text().startsWith("Alr and Man"));
        // Changing the record alone updates the value label, with no call on the button.
        record.setChoice(1);
        QCOMPARE(button->valueLabel()->text(), choice.text());
        QVERIFY(choice.text().startsWith("Basic"));
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        WidgetTest::grabTo(&screen, "extended_runtime_button");

        // The owner writes the value itself until it gives the text back.
        button->setOverrideValueText(true);
        button->valueLabel()->setText("own");
        record.setChoice(2);
        QCOMPARE(button->valueLabel()->text(), QString("own"));
        button->setOverrideValueText(false);
        QVERIFY(button->valueLabel()->text().startsWith("Other"));
    }

    // An enumeration stepped both ways takes both halves; after a rebind the
    // first setting no longer hears any press of the button.
    void rebindMovesThePresses()
    {
        BindingSetup record;
        EnumPropertyInfo first(definitionOf(record, "Choice"), &record);
        ValuePropertyInfo second(definitionOf(record, "Depth"), &record);
        ExtendedRuntimeScreenButton button(QSize(170, 63));
        QSignalSpy enumPresses(SetupPropertyInfo::getSignalEmitter(), &SignalEmitter::signalButtonOfEnumPropertyInfoPressed);
        QSignalSpy valuePresses(SetupPropertyInfo::getSignalEmitter(),
                                &SignalEmitter::signalButtonOfValuePropertyInfoPressed);

        // Bound without the display texts, the name label keeps its placeholder "TEXT". An
        // enumeration stepped both ways uses the up and down halves.
        button.connectToPropertyInfo(&first, false, false);
        QCOMPARE(button.textLabel()->text(), QString("TEXT"));
        touchAll(button);
        // Of the three parts pressed, the enumeration gets two presses: the first in the main
        // direction and the second in reverse.
        QCOMPARE(enumPresses.count(), 2);
        QCOMPARE(enumPresses.at(0).at(1).value<EnumButtonDir>(), EnumButtonMain);
        QCOMPARE(enumPresses.at(1).at(1).value<EnumButtonDir>(), EnumButtonReverse);
        QCOMPARE(valuePresses.count(), 0);

        // After the rebind the enumeration hears nothing, and the value setting gets exactly one
        // press, carrying its own info pointer.
        button.connectToPropertyInfo(&second, true, true);
        enumPresses.clear();
        touchAll(button);
        QCOMPARE(enumPresses.count(), 0);
        QCOMPARE(valuePresses.count(), 1);
        QCOMPARE(valuePresses.at(0).at(0).value<ValuePropertyInfo*>(), &second);

        // Binding to null leaves every part pressed without a listener, so the value count stays
        // at one.
        button.connectToPropertyInfo(nullptr, true, true);
        touchAll(button);
        QCOMPARE(valuePresses.count(), 1);
    }

private:
    // Press and release every part, so that no hold of a press outlives the test.
    static void touchAll(ExtendedRuntimeScreenButton& button)
    {
        // All three parts are driven, even ones hidden by the binding, so that every connection is
        // tested.
        for (QPushButton* part : { button.upButton(), button.downButton(), button.singleButton() }) {
            emit part->pressed();
            emit part->released();
        }
    }
};

ES_TEST_DISPLAY(ExtendedRuntimeScreenButtonTest)
#include "extendedruntimescreenbuttontest.moc"
