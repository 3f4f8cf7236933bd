/*
 * Tests how presses become changes of settings. The runtime interface is driven through a
 * RuntimeScreenButton bound to field 1 of page A, whose property follows the page selector's
 * current choice. Setup infos are bound to BindingSetup and InterfaceSetup records and driven by
 * their button slots. The results show in the InterfaceScreen pop-ups, in the shared dialog and in
 * the records. The long-press timers belong to shared singletons, so init shortens them to
 * ShortHoldMs and cleanup restores LongPressMs for the next test.
 */
#include "interfacefixture.h"
#include "testregistry.h"

#include "binding/bottombarinfo.h"
#include "binding/enumpropertyinfo.h"
#include "binding/runtimebuttoninfo.h"
#include "binding/runtimemodelinterface.h"
#include "binding/valuepropertyinfo.h"
#include "settings/esruntime.h"
#include "widgets/runtimescreenbutton.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace BindingTest;
using namespace InterfaceTest;

namespace {
// Settings only the setup interfaces meet: choices offered by list only,
// one of them protected, and an address.
class InterfaceSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, Picked, "type=enum name=Picked enumList=a;b;c onlyLongPress=true isProtected=true")
    ES_FIELD(int, Listed, "type=enum name=Listed enumList=a;b;c onlyLongPress=true")
    ES_FIELD(QString, Address, "type=value name=Address isNumeric=false isIp=true validator=ip")
public:
    // Builds its fields' validity first and then starts Address at a value inside the approved
    // ranges.
    InterfaceSetup()
        : SetupSerializableClass(nullptr, QStringLiteral("InterfaceSetup"))
    {
        populateValidityHash(true);
        setAddress(QStringLiteral("10.0.0.1"));
    }
};

// Short enough that each hold finishes quickly in QTRY_VERIFY.
constexpr int ShortHoldMs = 50;

QString shownChoice(const char* property, const char* object)
{
    // Dereferences without a check, so the property must exist in the shared setup tree.
    return root()->getSetupInfo()->getEnumPropertyInfo(property, object)->getCurrentEnumInDefaultUnit();
}
} // namespace

// Presses on the runtime pages' fields, through the shared hub, as the
// runtime interface turns them into changes of settings.
class RuntimeModelInterfaceTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<InterfaceScreen> m_screen;
    RuntimeScreenButton* m_button = nullptr;
    RuntimeButtonInfo* m_field = nullptr;

    // Field 1 of page A showing the named choice.
    void showOnField(const char* choice)
    {
        selector("Information1", "RuntimeScreenSetupA")->setCurrentEnumInDefaultUnit(QLatin1String(choice));
        if (!m_field) {
            m_button = new RuntimeScreenButton(&m_screen->screen);
            // The object name follows the prefix_kind_property_object_btn_n pattern the other
            // button tests also split on.
            m_button->setObjectName(QStringLiteral("es_rt_Information1_RuntimeScreenSetupA_btn_1"));
            m_field = new RuntimeButtonInfo(m_button, selector("Information1", "RuntimeScreenSetupA"), m_button);
        }
        QCOMPARE(m_field->getPropertyInfo()->getName(), QLatin1String(choice));
    }
    // Release follows press at once, before the long-press timer can fire, so this counts as a
    // short press.
    void tap(ButtonType part)
    {
        emit m_button->buttonPressed(part);
        emit m_button->buttonReleased();
    }
    void hold(ButtonType part)
    {
        emit m_button->buttonPressed(part);
        // QTRY_VERIFY runs the event loop until the timer has fired and stopped, so the release
        // that follows comes after a long press.
        QTRY_VERIFY(!RuntimeModelInterface::instance()->longPressTimer()->isActive());
        emit m_button->buttonReleased();
    }

private slots:
    void init()
    {
        resetDisplayChoices();
        m_screen = std::make_unique<InterfaceScreen>();
        RuntimeModelInterface::instance()->longPressTimer()->setInterval(ShortHoldMs);
    }
    void cleanup()
    {
        RuntimeModelInterface::instance()->longPressTimer()->setInterval(AbstractModelInterface::LongPressMs);
        // The button dies with the screen reset below; clearing the pointer makes the next
        // showOnField build a new button and field.
        m_field = nullptr;
        m_screen.reset();
    }

    // With auto functions on, stepping the gain asks the question instead. Two taps give one
    // write: AutoFunctions is read back as "off", and the gain keeps the value it had before.
    void autoFunctionsAreAskedToStepAside()
    {
        showOnField("CombinedGain");
        autoFunctions()->setCurrentEnumInDefaultUnit("ON");
        const QString gain = shownChoice("CombinedGain", "TransducerSetup1");
        QSignalSpy written(BindingTest::options(), &ESOptionsSetup::AutoFunctionsChanged);
        tap(UpButton);
        tap(UpButton);
        QVERIFY(!m_screen->dialog()->isHidden());
        QCOMPARE(m_screen->dialog()->labelText(), QStringLiteral("Do you want to turn off the auto functions?"));
        m_screen->answer(true);
        QCOMPARE(written.count(), 1);
        QCOMPARE(autoFunctions()->getCurrentEnumInDefaultUnit(), QStringLiteral("off"));
        QCOMPARE(shownChoice("CombinedGain", "TransducerSetup1"), gain);
    }

    void answeringNoLeavesEverything()
    {
        showOnField("CombinedGain");
        autoFunctions()->setCurrentEnumInDefaultUnit("ON");
        tap(UpButton);
        m_screen->answer(false);
        // No leaves auto functions as they were.
        QCOMPARE(autoFunctions()->getCurrentEnumInDefaultUnit(), QStringLiteral("ON"));
        // The question's connections are gone: a later Yes to anything else changes nothing.
        m_screen->dialog()->showDialog(QStringLiteral("Other question"), QStringLiteral("q"), 0);
        m_screen->answer(true);
        QCOMPARE(autoFunctions()->getCurrentEnumInDefaultUnit(), QStringLiteral("ON"));
    }

    // Each tap is one step: index 2 goes up to 3, then two steps down reach 1.
    void shortPressStepsByHalf()
    {
        showOnField("PicSpeed");
        EnumPropertyInfo* speed = root()->getLocalSetupInfo()->getEnumPropertyInfo("PicSpeed", "RuntimeScreenSetupA");
        speed->setCurrentIndex(2);
        tap(UpButton);
        QCOMPARE(speed->getCurrentIndex(), 3);
        tap(DownButton);
        tap(DownButton);
        QCOMPARE(speed->getCurrentIndex(), 1);
    }

    // The hold opens a list with as many entries as the display list, and its release leaves index
    // 2. Picking entry 5 from the list sets index 5.
    void holdOpensTheChoicesAndTheReleaseDoesNothing()
    {
        showOnField("PicSpeed");
        EnumPropertyInfo* speed = root()->getLocalSetupInfo()->getEnumPropertyInfo("PicSpeed", "RuntimeScreenSetupA");
        speed->setCurrentIndex(2);
        hold(UpButton);
        QVERIFY(!m_screen->choices->isHidden());
        QCOMPARE(m_screen->choices->values().size(), speed->getEnumListInCurrentUnitToDisplay().size());
        QCOMPARE(speed->getCurrentIndex(), 2);
        emit m_screen->choices->valueChanged(speed->getEnumInCurrentUnitToDisplay(5));
        QCOMPARE(speed->getCurrentIndex(), 5);
    }

    // A measured value opens nothing on either a hold or a tap.
    void measuredValueTakesNoPress()
    {
        showOnField("DepthKeel");
        ESRuntime* runtime = ESDataClass::instance()->getESRuntime();
        runtime->setPropertyValid("DepthKeel", true);
        runtime->setDepthKeel(3.0);
        hold(SingleButton);
        tap(SingleButton);
        QVERIFY(m_screen->choices->isHidden());
        QVERIFY(m_screen->keyboard->isHidden());
        QVERIFY(m_screen->dialog()->isHidden());
    }

    void invalidValueIgnoresThePress()
    {
        showOnField("DepthKeel");
        ESDataClass::instance()->getESRuntime()->setPropertyValid("DepthKeel", false);
        // Marked invalid, the press does not even start the long-press timer.
        emit m_button->buttonPressed(SingleButton);
        QVERIFY(!RuntimeModelInterface::instance()->longPressTimer()->isActive());
        emit m_button->buttonReleased();
        QVERIFY(m_screen->choices->isHidden());
    }

    // A setting opens the numeric keyboard on the press itself, with no timer, so there is no long
    // press to wait for.
    void settingValueOpensTheKeyboardAtOnce()
    {
        showOnField("AlarmShallow");
        emit m_button->buttonPressed(SingleButton);
        QVERIFY(!m_screen->keyboard->isHidden());
        QCOMPARE(m_screen->keyboard->getKeyboard()->layout(), QStringLiteral("Numerical"));
        QVERIFY(!RuntimeModelInterface::instance()->longPressTimer()->isActive());
    }

    // Draft is protected: the first tap shows only the password page. After login the tap opens
    // the keyboard, and 4.5 is written.
    void protectedValueAsksForThePasswordFirst()
    {
        showOnField("Draft");
        ValuePropertyInfo* draft = root()->getSetupInfo()->getValuePropertyInfo("Draft", "TransducerSetup1");
        QVERIFY(draft->isProtected());
        tap(SingleButton);
        QVERIFY(!m_screen->password->isHidden());
        QVERIFY(m_screen->keyboard->isHidden());
        m_screen->logIn();
        QVERIFY(m_screen->password->isHidden());
        tap(SingleButton);
        QVERIFY(!m_screen->keyboard->isHidden());
        m_screen->type(QStringLiteral("4.5"));
        m_screen->press(Qt::Key_Enter);
        QCOMPARE(draft->getValueInDefaultUnit(), QStringLiteral("4.5"));
    }

    void optionsMenuResetsAndSetsTheDefault()
    {
        showOnField("AlarmShallow");
        ValuePropertyInfo* alarm = root()->getSetupInfo()->getValuePropertyInfo("AlarmShallow", "AlertSetup");
        emit m_button->buttonPressed(SingleButton);
        // Cancel closes the keyboard the press opened before the long-press texts are applied.
        m_screen->press(Qt::Key_Cancel);
        // The number after the colon becomes the value: 10. " Reset Value" gives 0, and a
        // non-number after the colon aborts with the message below.
        RuntimeModelInterface::instance()->modifyPropertyFromLongPress(QStringLiteral(" Set to \n Default Value :10"));
        QCOMPARE(alarm->getValueInDefaultUnit().toDouble(), 10.0);
        RuntimeModelInterface::instance()->modifyPropertyFromLongPress(QStringLiteral(" Reset Value"));
        QCOMPARE(alarm->getValueInDefaultUnit().toDouble(), 0.0);
        QCOMPARE(failureOf([] {
                     RuntimeModelInterface::instance()->modifyPropertyFromLongPress(
                         QStringLiteral(" Set to \n Default Value :ten"));
                 }),
                 QStringLiteral(
                     "ModelInterface::makeLongPressChange -> Default value is not correct (can't be converted to a number)!"));
    }

    // Press and release on a measured value, then a pick from the long-press menu. The field now
    // shows Heading, and the page selector's choice is written as Heading too.
    void informationPickedFromTheMenuIsBound()
    {
        showOnField("DepthKeel");
        emit m_button->buttonPressed(SingleButton);
        emit m_button->buttonReleased();
        emit m_screen->menu->informationChanged(QStringLiteral("Heading"));
        QCOMPARE(m_field->getPropertyInfo(), root()->getRuntimePropertyInfo("Heading"));
        QCOMPARE(selector("Information1", "RuntimeScreenSetupA")->getCurrentEnumInDefaultUnit(),
                 QStringLiteral("Heading"));
    }
};

// Presses on the setup pages' buttons: stepping, choice lists and the
// keyboard, all behind the password gate.
class SetupModelInterfaceTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<InterfaceScreen> m_screen;
    std::unique_ptr<BindingSetup> m_setup;
    std::unique_ptr<InterfaceSetup> m_more;

    template <typename Info, typename Record>
    std::unique_ptr<Info> bind(Record& record, const char* field)
    {
        // The info is made from the field's definition with the record as its source, then started
        // up. Returning a unique_ptr deletes it at the end of the test, before cleanup resets the
        // record.
        auto info = std::make_unique<Info>(definitionOf(record, field), &record);
        startUp(record, *info);
        return info;
    }
    void holdEnum(EnumPropertyInfo& info)
    {
        info.buttonPressed();
        // Waits for the timer to fire before releasing, so this is a long press.
        QTRY_VERIFY(!SetupEnumInterface::instance()->longPressTimer()->isActive());
        info.buttonReleased();
    }

private slots:
    void init()
    {
        resetDisplayChoices();
        m_screen = std::make_unique<InterfaceScreen>();
        m_setup = std::make_unique<BindingSetup>();
        m_more = std::make_unique<InterfaceSetup>();
        SetupEnumInterface::instance()->longPressTimer()->setInterval(ShortHoldMs);
    }
    void cleanup()
    {
        SetupEnumInterface::instance()->longPressTimer()->setInterval(AbstractModelInterface::LongPressMs);
        m_screen.reset();
        m_setup.reset();
        m_more.reset();
    }

    // Choice starts at 0. Forward gives 1, then two reverses go 1 to 0 and wrap to 4.
    void shortPressStepsForwardAndBack()
    {
        auto choice = bind<EnumPropertyInfo>(*m_setup, "Choice");
        choice->buttonPressed();
        choice->buttonReleased();
        QCOMPARE(m_setup->getChoice(), 1);
        choice->reverseButtonPressed();
        choice->reverseButtonReleased();
        choice->reverseButtonPressed();
        choice->reverseButtonReleased();
        QCOMPARE(m_setup->getChoice(), 4);
    }

    // The hold writes nothing and opens the list, with "Alr and Man" first; "Other" writes index
    // 2. After closed, a further pick is ignored and the value stays 2.
    void holdOpensTheListAndAClosedListWritesNoMore()
    {
        auto choice = bind<EnumPropertyInfo>(*m_setup, "Choice");
        holdEnum(*choice);
        QCOMPARE(m_setup->getChoice(), 0);
        QVERIFY(!m_screen->choices->isHidden());
        QCOMPARE(m_screen->choices->values().first(), QStringLiteral("Alr and Man"));
        emit m_screen->choices->valueChanged(QStringLiteral("Other"));
        QCOMPARE(m_setup->getChoice(), 2);
        emit m_screen->choices->closed();
        emit m_screen->choices->valueChanged(QStringLiteral("All"));
        QCOMPARE(m_setup->getChoice(), 2);
    }

    // Without a login the press shows the password page and starts no timer, and the release
    // writes nothing. Logged in, a short press steps to 1.
    void protectedEnumWaitsForTheLogin()
    {
        auto guarded = bind<EnumPropertyInfo>(*m_setup, "Guarded");
        guarded->buttonPressed();
        QVERIFY(!m_screen->password->isHidden());
        QVERIFY(!SetupEnumInterface::instance()->longPressTimer()->isActive());
        guarded->buttonReleased();
        QCOMPARE(m_setup->getGuarded(), 0);
        m_screen->logIn();
        guarded->buttonPressed();
        guarded->buttonReleased();
        QCOMPARE(m_setup->getGuarded(), 1);
    }

    // An onlyLongPress enum opens its list on the press, and its release does not step. Hiding the
    // list and emitting closed resets it before Picked, which asks for the password first and
    // lists its choices only after login; "c" is index 2.
    void listOnlyEnumsOpenAtOnceButProtectedOnesAskFirst()
    {
        auto listed = bind<EnumPropertyInfo>(*m_more, "Listed");
        listed->buttonPressed();
        QVERIFY(!m_screen->choices->isHidden());
        listed->buttonReleased();
        QCOMPARE(m_more->getListed(), 0);
        m_screen->choices->hide();
        emit m_screen->choices->closed();

        auto picked = bind<EnumPropertyInfo>(*m_more, "Picked");
        picked->buttonPressed();
        QVERIFY(m_screen->choices->isHidden());
        QVERIFY(!m_screen->password->isHidden());
        m_screen->logIn();
        picked->buttonPressed();
        QVERIFY(!m_screen->choices->isHidden());
        emit m_screen->choices->valueChanged(QStringLiteral("c"));
        QCOMPARE(m_more->getPicked(), 2);
    }

    void keyboardLayoutAndUnitFollowTheValue_data()
    {
        // Depth starts showing " m" on the numeric layout; Label starts with a single blank on the
        // alphabetical one.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number with unit") << "Depth" << "Numerical" << " m";
        QTest::newRow("text") << "Label" << "Alphabetical" << " ";
    }
    void keyboardLayoutAndUnitFollowTheValue()
    {
        QFETCH(QString, field);
        QFETCH(QString, layout);
        QFETCH(QString, shown);
        auto value = bind<ValuePropertyInfo>(*m_setup, qPrintable(field));
        value->buttonPressed();
        QVERIFY(!m_screen->keyboard->isHidden());
        QCOMPARE(m_screen->keyboard->getKeyboard()->layout(), layout);
        QCOMPARE(m_screen->keyboard->getKeyboard()->text(), shown);
        // The keyboard's label is "Enter ", the info's display name, then a colon.
        QCOMPARE(m_screen->keyboard->label(), QStringLiteral("Enter ") + value->getNameToDisplay() + QLatin1Char(':'));
    }

    void typedValueIsCheckedThenWritten()
    {
        auto depth = bind<ValuePropertyInfo>(*m_setup, "Depth");
        depth->buttonPressed();
        // "12", Backspace, "5" leaves "15" with the unit appended, and Enter writes 15.
        m_screen->type(QStringLiteral("12"));
        m_screen->press(Qt::Key_Backspace);
        m_screen->type(QStringLiteral("5"));
        QCOMPARE(m_screen->keyboard->getKeyboard()->text(), QStringLiteral("15 m"));
        m_screen->press(Qt::Key_Enter);
        QVERIFY(m_screen->keyboard->isHidden());
        QCOMPARE(m_setup->getDepth(), 15.0);

        depth->buttonPressed();
        // 500 is refused: Depth stays 15 and the dialog opens with text starting with the display
        // name and a blank.
        m_screen->type(QStringLiteral("500"));
        m_screen->press(Qt::Key_Enter);
        QCOMPARE(m_setup->getDepth(), 15.0);
        QVERIFY(!m_screen->dialog()->isHidden());
        QVERIFY(m_screen->dialog()->labelText().startsWith(depth->getNameToDisplay() + QLatin1Char(' ')));

        depth->buttonPressed();
        m_screen->press(Qt::Key_Backspace);
        m_screen->type(QStringLiteral("20"));
        // Cancel closes the keyboard without writing, even after a new entry was typed.
        m_screen->press(Qt::Key_Cancel);
        QVERIFY(m_screen->keyboard->isHidden());
        QCOMPARE(m_setup->getDepth(), 15.0);
    }

    void protectedValueWithoutLoginAsksForThePassword()
    {
        // Draft is protected: the press opens the password page instead of the keyboard. Logged
        // in, "3" is written.
        auto draft = bind<ValuePropertyInfo>(*m_setup, "Draft");
        draft->buttonPressed();
        QVERIFY(m_screen->keyboard->isHidden());
        QVERIFY(!m_screen->password->isHidden());
        m_screen->logIn();
        draft->buttonPressed();
        m_screen->type(QStringLiteral("3"));
        m_screen->press(Qt::Key_Enter);
        QCOMPARE(m_setup->getDraft(), 3.0);
    }

    // A login that runs out while the keyboard or the list of a protected
    // setting is open: the operator's entry is refused and the password page
    // comes back, so it does not vanish unexplained; logged in again, the
    // same entry is taken.
    void loginEndingWhileEditingAsksForThePasswordAgain()
    {
        auto draft = bind<ValuePropertyInfo>(*m_setup, "Draft");
        auto picked = bind<EnumPropertyInfo>(*m_more, "Picked");
        m_screen->logIn();
        QVERIFY(m_screen->password->isHidden());

        draft->buttonPressed();
        QVERIFY(!m_screen->keyboard->isHidden());
        m_screen->password->endLogin();
        m_screen->type(QStringLiteral("3"));
        m_screen->press(Qt::Key_Enter);
        // Draft keeps its starting 2.0 because the login ended before Enter, and the password page
        // shows again.
        QCOMPARE(m_setup->getDraft(), 2.0);
        QVERIFY(!m_screen->password->isHidden());
        m_screen->logIn();
        QVERIFY(m_screen->password->isHidden());
        draft->buttonPressed();
        m_screen->type(QStringLiteral("3"));
        m_screen->press(Qt::Key_Enter);
        QCOMPARE(m_setup->getDraft(), 3.0);

        picked->buttonPressed();
        QVERIFY(!m_screen->choices->isHidden());
        m_screen->password->endLogin();
        emit m_screen->choices->valueChanged(QStringLiteral("c"));
        QCOMPARE(m_more->getPicked(), 0);
        QVERIFY(!m_screen->password->isHidden());
        m_screen->logIn();
        // The list is still open after logging in again, so the same pick is taken without
        // reopening it.
        emit m_screen->choices->valueChanged(QStringLiteral("c"));
        QCOMPARE(m_more->getPicked(), 2);
    }

    // A protected setting the program itself changes without a login (a
    // rule following another setting) is refused quietly: no password page
    // pops up that the operator did not ask for.
    void refusedWriteOutsideAnEditAsksNothing()
    {
        auto draft = bind<ValuePropertyInfo>(*m_setup, "Draft");
        // Set from code with no login: the value stays 2.0 and the password page stays hidden.
        draft->setValueInCurrentUnit(QStringLiteral("3"));
        QCOMPARE(m_setup->getDraft(), 2.0);
        QVERIFY(m_screen->password->isHidden());
    }

    void buttonsBoundByTheirNamesTakePresses()
    {
        auto* value = new QPushButton(&m_screen->screen);
        value->setObjectName(QStringLiteral("es_st_AlarmShallow_AlertSetup_btn_3"));
        auto* choice = new QPushButton(&m_screen->screen);
        choice->setObjectName(QStringLiteral("ls_st_PicSpeed_RuntimeScreenSetupB_btn"));
        QList<SetupPropertyInfo*> bound;
        for (QPushButton* button : {value, choice}) {
            const QStringList parts = button->objectName().split(QLatin1Char('_'));
            // Split on "_", parts 0, 2 and 3 are the prefix, property and object.
            SetupPropertyInfo* info = root()->getSetupPropertyInfo(parts.at(0), parts.at(2), parts.at(3));
            QVERIFY(info);
            info->setButton(button);
            bound.append(info);
        }
        auto* speed = qobject_cast<EnumPropertyInfo*>(bound.at(1));
        speed->setCurrentIndex(1);
        // A click on the enum's button steps 1 to 2, and the button's text follows the info's
        // text.
        QTest::mouseClick(choice, Qt::LeftButton);
        QCOMPARE(speed->getCurrentIndex(), 2);
        QCOMPARE(choice->text(), speed->text());
        // A click on the value's button opens the keyboard with that setting's label.
        QTest::mouseClick(value, Qt::LeftButton);
        QVERIFY(!m_screen->keyboard->isHidden());
        QCOMPARE(m_screen->keyboard->label(), QStringLiteral("Enter ") + bound.at(0)->getNameToDisplay() + ":");
        m_screen->press(Qt::Key_Cancel);
        // The settings outlive these buttons.
        for (SetupPropertyInfo* info : bound)
            info->setButton(nullptr);
    }

    void startUpRefreshReachesEveryBoundSetting()
    {
        auto* button = new QPushButton(&m_screen->screen);
        SetupPropertyInfo* info = root()->getSetupPropertyInfo("es", "AlarmShallow", "AlertSetup");
        info->setButton(button);
        // The text is cleared first, so only the refresh of both trees can fill it again.
        button->setText(QString());
        root()->getSetupInfo()->emitAllSignals();
        root()->getLocalSetupInfo()->emitAllSignals();
        QCOMPARE(button->text(), info->text());
        info->setButton(nullptr);
    }

    void unapprovedAddressIsWrittenWithAWarning()
    {
        // isIp gives the numeric layout even though isNumeric=false.
        auto address = bind<ValuePropertyInfo>(*m_more, "Address");
        address->buttonPressed();
        QCOMPARE(m_screen->keyboard->getKeyboard()->layout(), QStringLiteral("Numerical"));
        m_screen->type(QStringLiteral("8.8.8.8"));
        m_screen->press(Qt::Key_Enter);
        // An address outside the listed ranges is still written, and the dialog shows the approved
        // ranges.
        QCOMPARE(m_more->getAddress(), QStringLiteral("8.8.8.8"));
        QCOMPARE(m_screen->dialog()->labelText(),
                 QStringLiteral("Unapproved IP address, approved ranges are:\n(10.0.0.0 - 10.255.255.255),\n"
                                "(172.16.0.0 - 172.31.255.255),\n(192.168.0.0 - 192.168.255.255)"));
    }
};

// The moc include that follows is needed because the test classes are declared in this .cpp file.
ES_TEST_DISPLAY(RuntimeModelInterfaceTest)
ES_TEST_DISPLAY(SetupModelInterfaceTest)
#include "modelinterfacetest.moc"
