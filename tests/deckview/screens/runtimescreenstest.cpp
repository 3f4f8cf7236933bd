/*
 * Exercises the runtime side, RuntimeScreens, against the process-wide settings singletons. Most
 * tests build a ScreensFixture, which resets the display defaults, sets pages A and B to shown and
 * fixed on channel 0, puts RuntimeScreens into a stacked widget under a 33-pixel title and shows
 * the window. A test then drives navigation buttons, setting setters, timers or reparenting, and
 * checks the shown stack index, the settings values and the strings sent through
 * SerializableClass::emitter(). Because every setting is shared across tests, each fixture writes
 * the page and channel values it relies on before the widgets read them, and the picture test also
 * binds the runtime buttons to the model containers and feeds synthetic echogram columns.
 */
#include "screensfixture.h"
#include "testregistry.h"

#include "binding/esdatainfoclass.h"
#include "binding/modelinterfacecontainer.h"
#include "binding/setupdatainfo.h"
#include "nmea/signalemitter.h"
#include "screens/runtimescreens.h"
#include "screens/runtimewidget.h"
#include "screens/runtimewidgetes.h"
#include "screens/singlees_transducerruntimewidget.h"
#include "settings/esotherlocalsettings.h"
#include "settings/esruntimescreensetup.h"
#include "settings/esalertsetup.h"
#include "settings/estestscreensetup.h"
#include "widgets/customdialog.h"
#include "widgets/runtimescreenbutton.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace ScreensTest;

namespace {
// The test-screen setup holds the sensor channel and the active page that stepping writes, and
// writing the channel here moves the shown page as the junction box would.
ESTestScreenSetup* testScreen()
{
    return setup()->getTestScreenSetup();
}
// Page setups come from the local setup by letter; the tests use "A" and "B", and page C is only
// built directly as a split holder.
ESRuntimeScreenSetup* page(const char* letter)
{
    return ESDataClass::instance()->getESLocalSetup()->getRuntimeScreenSetup(QLatin1String(letter));
}

// The runtime side in the main window's stack, below a 33-pixel title.
struct ScreensFixture
{
    // With bind true, the runtime buttons are handed to the model containers and the setup signals
    // are replayed, which only the picture test needs; the other tests leave the buttons unbound.
    explicit ScreensFixture(bool bind = false)
    {
        // Settings are set before any widget exists, so RuntimeScreens reads known values when it
        // is built and initialised: channel 0, and both pages shown (0; 1 disables), fixed
        // information (0; 1 slides) and fixed bottom bars.
        resetSettings();
        testScreen()->setSensorChannelNumber(0);
        for (const char* letter : {"A", "B"}) {
            page(letter)->setShowPage(0);
            page(letter)->setInformation(0);
            page(letter)->setBottomBars(0);
        }
        stack = new QStackedWidget(&window);
        // 33 + 447 = 480, the design height, so the runtime side gets the 800 x 447 area the
        // holder size checks expect.
        stack->setGeometry(0, 33, 800, 447);
        screens = new RuntimeScreens(stack);
        stack->addWidget(screens);
        if (bind) {
            QList<RuntimeScreenButton*> information;
            QList<RuntimeScreenButton*> bars;
            // Buttons whose object name contains "BottomBar" go to the bar container and every
            // other runtime button to the information container.
            for (RuntimeScreenButton* button : screens->findChildren<RuntimeScreenButton*>())
                (button->objectName().contains(QLatin1String("BottomBar")) ? bars : information).append(button);
            ModelInterfaceContainer::instance()->initializeRuntimeButtonInfoContainer(information);
            ModelInterfaceContainer::instance()->initializeBottomBarsInfoContainer(bars);
        }
        // What the settings report once at start.
        if (bind)
            ESDataInfoClass::instance()->getSetupInfo()->emitAllSignals();
        // The local setup signals are replayed before init(), as at start-up, so page settings
        // already reach the screens when they initialise.
        ESDataInfoClass::instance()->getLocalSetupInfo()->emitAllSignals();
        screens->init();
        window.show();
        // Exposure is waited for but not asserted.
        const bool exposed = QTest::qWaitForWindowExposed(&window);
        Q_UNUSED(exposed)
    }
    // Index of the echogram stack inside RuntimeScreens: 0 is page A, 1 is page B.
    int shownPage() const { return screens->getStackES()->currentIndex(); }
    void tap(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The window's one CustomDialog, shared by every question the runtime side asks.
    CustomDialog* dialog() { return window.getCustomDialog(); }

    ScreensTestWindow window;
    QStackedWidget* stack = nullptr;
    RuntimeScreens* screens = nullptr;
};
} // namespace

// The runtime side: pages and channels, the questions about automatic
// channel switching, the sliding information and the bars, page A's
// information while the automatic functions are off, lending to the
// preview, and pictures of the pages.
class RuntimeScreensTest : public QObject
{
    Q_OBJECT
private slots:
    // A tap right from A shows B and writes both the sensor channel and the active page, each sent
    // as a setting string. All texts sent are joined so a failing check prints what did go out.
    void steppingPagesSwitchesTheChannel()
    {
        ScreensFixture f;
        QCOMPARE(f.shownPage(), 0);
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        f.tap(f.screens->navigateRightButton());
        QCOMPARE(f.shownPage(), 1);
        QCOMPARE(testScreen()->getSensorChannelNumber(), 1);
        QCOMPARE(testScreen()->getActivePageOnScreen(), 1);
        QString texts;
        for (const QList<QVariant>& text : sent)
            texts += text.first().toString() + QLatin1Char('\n');
        QVERIFY2(texts.contains(QLatin1String("SensorChannelNumber")), qPrintable(texts));
        QVERIFY2(texts.contains(QLatin1String("ActivePageOnScreen")), qPrintable(texts));
        // Page C is never offered: right of B comes A again.
        f.tap(f.screens->navigateRightButton());
        QCOMPARE(f.shownPage(), 0);
        QCOMPARE(testScreen()->getSensorChannelNumber(), 0);
        f.tap(f.screens->navigateLeftButton());
        QCOMPARE(f.shownPage(), 1);
        // From page B the calibration-friendly navigation leaves B shown.
        f.screens->navigateToCalibrationFriendlyPage();
        QCOMPARE(f.shownPage(), 1);
    }

    // The junction box switched the channel (automatic switching by depth).
    void channelSwitchedByTheJunctionBoxShowsItsPage()
    {
        ScreensFixture f;
        page("B")->setShowPage(1); // disabled: still shown when its channel becomes current
        // No navigation call: setting the channel alone changes the shown page, even to a page
        // that stepping would skip.
        testScreen()->setSensorChannelNumber(1);
        QCOMPARE(f.shownPage(), 1);
        QCOMPARE(f.screens->getCurrentPageIndex(), 1);
        testScreen()->setSensorChannelNumber(0);
        QCOMPARE(f.shownPage(), 0);
        // The disabled page is skipped by stepping: only A remains.
        f.screens->navigateRight();
        QCOMPARE(f.shownPage(), 0);
    }

    // With both pages disabled, stepping either way keeps page A and sends no setting at all.
    void noEnabledPageKeepsThePage()
    {
        ScreensFixture f;
        page("A")->setShowPage(1);
        page("B")->setShowPage(1);
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        f.screens->navigateRight();
        f.screens->navigateLeft();
        QCOMPARE(f.shownPage(), 0);
        QCOMPARE(sent.count(), 0);
    }

    void automaticSwitchingOnAsksBeforeStepping()
    {
        ScreensFixture f;
        // 0 turns automatic switching on; resetSettings leaves it at 1, off. Press and release are
        // sent separately, and a short press with switching on only asks instead of stepping.
        options()->setSwitchChannelBasedOnDepth(0);
        QTest::mousePress(f.screens->navigateRightButton(), Qt::LeftButton);
        QTest::mouseRelease(f.screens->navigateRightButton(), Qt::LeftButton);
        QCOMPARE(f.shownPage(), 0);
        QVERIFY(f.dialog()->isVisible());
        QCOMPARE(f.dialog()->labelText(), QStringLiteral("Do you want to turn off automatic channel switching?"));
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        QTest::mouseClick(f.dialog()->okButton(), Qt::LeftButton);
        // Yes turns switching off, sending exactly one setting string, but does not step; the next
        // tap does.
        QCOMPARE(options()->getSwitchChannelBasedOnDepth(), 1);
        QCOMPARE(sent.count(), 1);
        QVERIFY(sent.first().first().toString().contains(QLatin1String("SwitchChannelBasedOnDepth")));
        QCOMPARE(f.shownPage(), 0);
        f.tap(f.screens->navigateRightButton());
        QCOMPARE(f.shownPage(), 1);
        // The answered question left no connection behind: a later Yes
        // elsewhere changes nothing here.
        f.dialog()->showDialog(QStringLiteral("Another question"), QStringLiteral("q"), 0);
        QTest::mouseClick(f.dialog()->okButton(), Qt::LeftButton);
        QCOMPARE(options()->getSwitchChannelBasedOnDepth(), 1);
    }

    void holdingANavigationButtonAsksToSwitchOn()
    {
        ScreensFixture f;
        // The hold timer is shortened to 100 ms so the question appears while the button is still
        // held; the release that follows does not step, and No keeps switching off.
        f.screens->channelSwitchHoldTimer()->setInterval(100);
        QTest::mousePress(f.screens->navigateLeftButton(), Qt::LeftButton);
        QTRY_VERIFY(f.dialog()->isVisible());
        QCOMPARE(f.dialog()->labelText(), QStringLiteral("Do you want to turn on automatic channel switching?"));
        QTest::mouseRelease(f.screens->navigateLeftButton(), Qt::LeftButton);
        QCOMPARE(f.shownPage(), 0);
        QTest::mouseClick(f.dialog()->cancelButton(), Qt::LeftButton);
        QCOMPARE(options()->getSwitchChannelBasedOnDepth(), 1);
        // The EPV command steps at once and switches automatic switching off.
        options()->setSwitchChannelBasedOnDepth(0);
        // With switching on, the EPV command steps without asking and turns switching off.
        f.screens->navigateRightFromEpvCommand();
        QCOMPARE(f.shownPage(), 1);
        QCOMPARE(options()->getSwitchChannelBasedOnDepth(), 1);
    }

    void slidingInformationHidesAndComesBackOnATouch()
    {
        ScreensFixture f;
        // 1 slides the information away; the bottom bars stay fixed (0).
        page("A")->setInformation(1); // Slide
        page("A")->setBottomBars(0);  // Fix
        f.screens->infoHideTimer()->setInterval(100);
        f.screens->showBottomAndSideInfo();
        // With side information shown the holder is 628 pixels wide; once the hide timer (100 ms
        // here) fires it fills the whole 800 x 447 area while the fixed bottom bars stay.
        QCOMPARE(f.screens->holderWidget(0)->width(), 628);
        QTRY_VERIFY(!f.screens->infoIsVisible());
        QCOMPARE(f.screens->holderWidget(0)->size(), QSize(800, 447));
        QVERIFY(f.screens->bottomInfoIsVisible());
        QVERIFY(f.screens->bottomBarButtons().at(0)->isVisible());
        WidgetTest::grabTo(&f.window, QStringLiteral("runtime_page_A_information_hidden"));

        // A touch on the echogram only brings the information back.
        RuntimeWidgetES* holder = f.screens->echogramHolders().at(0);
        // The information returns on the press itself, before the release, and the holder shrinks
        // back to 628; a new timer run hides it again.
        QTest::mousePress(holder->echograms().first(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
        QVERIFY(f.screens->infoIsVisible());
        QCOMPARE(f.screens->holderWidget(0)->width(), 628);
        QTest::mouseRelease(holder->echograms().first(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
        // And it slides away again five seconds (here 100 ms) later.
        QTRY_VERIFY(!f.screens->infoIsVisible());

        // A fixed page keeps it.
        page("A")->setInformation(0);
        f.screens->showBottomAndSideInfo();
        // 250 ms is well past the 100 ms interval, so a sliding page would have hidden its
        // information by now.
        QTest::qWait(250);
        QVERIFY(f.screens->infoIsVisible());
    }

    void bottomBarChoiceNoneHidesTheBar()
    {
        ScreensFixture f;
        QWidget* bar2 = f.screens->bottomBarButtons().at(1);
        // "none" hides bar 2 and marks it "off"; hiding and showing the bottom information does
        // not bring it back, while choosing "Depth" again marks it "ON" and shows it at once.
        f.screens->bottomBar2AChanged(QStringLiteral("none"));
        QVERIFY(!bar2->isVisible());
        QCOMPARE(bar2->accessibleDescription(), QStringLiteral("off"));
        f.screens->hideBottomInfo();
        f.screens->showBottomInfo();
        QVERIFY(!bar2->isVisible());
        f.screens->hideBottomInfo();
        f.screens->bottomBar2AChanged(QStringLiteral("Depth"));
        QCOMPARE(bar2->accessibleDescription(), QStringLiteral("ON"));
        QVERIFY(bar2->isVisible()); // at once, even while the bars are away
    }

    // While the automatic functions are off, page A shows power, gain and
    // TVG; the operator's own entries come back afterwards, also when the
    // display restarted in between.
    void operatorInformationSurvivesAutomaticFunctions()
    {
        // Page A starts with operator entries 2, 4 and 6 and the automatic functions on (0).
        ESRuntimeScreenSetup* a = page("A");
        a->setInformationBeforeAutoOff(QStringLiteral("_"));
        a->setInformation1(2);
        a->setInformation2(4);
        a->setInformation3(6);
        options()->setAutoFunctions(0);
        {
            ScreensFixture f;
            // The fixture is told the current state explicitly; switching the functions off (1)
            // then writes 19, 13 and 14 to page A and 19 to page B's first entry.
            f.screens->autoFunctionsChanged(0);
            options()->setAutoFunctions(1);
            QCOMPARE(QList<int>({a->getInformation1(), a->getInformation2(), a->getInformation3()}),
                     QList<int>({19, 13, 14}));
            QCOMPARE(page("B")->getInformation1(), 19);
            // A second off must not overwrite the saved 2/4/6 with 19/13/14, which the switch back
            // on proves.
            options()->setAutoFunctions(1); // repeated: keeps the first saved entries
            options()->setAutoFunctions(0);
            QCOMPARE(QList<int>({a->getInformation1(), a->getInformation2(), a->getInformation3()}),
                     QList<int>({2, 4, 6}));
            // Left off so the next fixture starts as after a restart with the functions off and
            // page A at 19/13/14.
            options()->setAutoFunctions(1);
        }
        // A restart while they are off: the page comes back with 19/13/14.
        {
            ScreensFixture f;
            // The new RuntimeScreens learns the functions are off; the saved entries survived the
            // old fixture, so switching on still restores 2/4/6.
            f.screens->autoFunctionsChanged(1);
            QCOMPARE(a->getInformation1(), 19);
            options()->setAutoFunctions(0);
            QCOMPARE(QList<int>({a->getInformation1(), a->getInformation2(), a->getInformation3()}),
                     QList<int>({2, 4, 6}));
        }
    }

    void lendingToThePreviewAndBack()
    {
        ScreensFixture f;
        QWidget preview(&f.window);
        // This description is what makes isInRuntimeSetupScreen() true once the runtime side is
        // lent to this widget.
        preview.setAccessibleDescription(QStringLiteral("Runtime Setup Screen"));
        // A width of 500 against the 800-pixel design width gives the 0.625 scale checked below,
        // and a 20-pixel font becomes 20 x 0.625 = 12.5, shown as 12.
        preview.setGeometry(100, 60, 500, 335);
        QLabel* label = f.screens->findChild<QLabel*>(QStringLiteral("transp_label_3"));
        QFont font = label->font();
        font.setPixelSize(20);
        label->setFont(font);
        const QRect before = label->geometry();
        // Three rounds trip the lending: the font must come back to 20 each time, not shrink by
        // 0.625 per round, and the label may move by at most one pixel.
        for (int round = 0; round < 3; ++round) {
            f.screens->setParent(&preview);
            QCOMPARE(RuntimeWidget::getRTScale(), 0.625);
            QCOMPARE(RuntimeWidget::getWidthRTScale(), 0.625);
            QCOMPARE(RuntimeWidget::getHeightRTScale(), 0.75);
            QCOMPARE(label->font().pixelSize(), 12);
            QVERIFY(f.screens->isInRuntimeSetupScreen());
            f.screens->setParent(f.stack);
            // setParent alone does not make a widget a page of a QStackedWidget, so it is added
            // back.
            f.stack->addWidget(f.screens);
            QCOMPARE(RuntimeWidget::getRTScale(), 1.0);
            QCOMPARE(RuntimeWidget::getHeightRTScale(), 1.0);
            QVERIFY(qAbs(label->x() - before.x()) <= 1 && qAbs(label->y() - before.y()) <= 1);
            QVERIFY(qAbs(label->width() - before.width()) <= 1 && qAbs(label->height() - before.height()) <= 1);
            QCOMPARE(label->font().pixelSize(), 20); // restored, not shrunk step by step
        }
    }

    // Builds a page C holder without the fixture: it gets two echogram views whose grid places
    // depend on the layout type.
    void splitPageHolderArrangesTwoViews()
    {
        resetSettings();
        QWidget holder;
        holder.resize(628, 447);
        auto* es = new RuntimeWidgetES(&holder);
        es->init(QStringLiteral("C"));
        QCOMPARE(es->echograms().size(), 2);
        QCOMPARE(es->layout_type(), QStringLiteral("Vertical"));
        int row = -1, column = -1, span = 0;
        // span receives both row and column span and is not checked; only the second view's row
        // and column are.
        es->gridLayout()->getItemPosition(es->gridLayout()->indexOf(es->echograms().at(1)), &row, &column, &span, &span);
        // "Vertical" puts the second view beside the first (column 1, row 0), "Horizontal" below
        // it (column 0, row 1).
        QCOMPARE(QPoint(column, row), QPoint(1, 0));
        es->setLayout_type(QStringLiteral("Horizontal"));
        es->gridLayout()->getItemPosition(es->gridLayout()->indexOf(es->echograms().at(1)), &row, &column, &span, &span);
        QCOMPARE(QPoint(column, row), QPoint(0, 1));
        QSignalSpy stored(ESDataClass::instance()->getESLocalSetup()->getOtherLocalSettings(),
                          &ESOtherLocalSettings::SelectedConnectorOnRuntimeScreenChanged);
        // A press on the second view stores the selected connector once and frames only that view.
        emit es->echograms().at(1)->echogramPressed(1);
        QCOMPARE(stored.count(), 1);
        QCOMPARE(es->echograms().at(1)->frameShape(), QFrame::Box);
        QCOMPARE(es->echograms().at(0)->frameShape(), QFrame::NoFrame);
        QCOMPARE(es->getSources(5), es->getSources(0));
    }

    void fontSizeReachesOnlyItsOwnPage()
    {
        ScreensFixture f;
        SingleES_TransducerRuntimeWidget* a = f.screens->echogramHolders().at(0)->echograms().first();
        SingleES_TransducerRuntimeWidget* b = f.screens->echogramHolders().at(1)->echograms().first();
        QCOMPARE(a->channel_number(), 0);
        QCOMPARE(b->channel_number(), 1);
        QCOMPARE(a->frameShape(), QFrame::NoFrame);
        const int before = b->readoutFontPixels();
        // Page A's digital font size 2 gives page A's readout 64 pixels while page B's readout
        // keeps its size.
        page("A")->setDigitalFontSize(2);
        QCOMPARE(a->readoutFontPixels(), 64);
        QCOMPARE(b->readoutFontPixels(), before);
    }

    // Pictures of the runtime pages with a synthetic echogram, saved when
    // ES_WIDGET_GRABS names a folder.
    void picturesOfThePages()
    {
        // The bound fixture lets the runtime buttons show values; range 3 and the 10 m shallow
        // alarm set what the echogram and alarm show.
        ScreensFixture f(true);
        transducer(1)->setRange(3);
        transducer(2)->setRange(3);
        setup()->getAlertSetup()->setAlarmShallow(10.0);
        publishDepth(1, 18.4);
        publishDepth(2, 18.4);
        // A bottom rising from 30 m to 15 m and falling again.
        for (int i = 0; i < 40; ++i)
            feedColumns(10, 15.0 + qAbs(20 - i) * 0.75, 50);
        SingleES_TransducerRuntimeWidget* a = f.screens->echogramHolders().at(0)->echograms().first();
        // The echogram is drawn asynchronously, so the test waits up to 20 s for a picture and 300
        // ms more for it to settle before grabbing.
        QTRY_VERIFY_WITH_TIMEOUT(!a->shownPicture().isNull(), 20000);
        QTest::qWait(300);
        WidgetTest::grabTo(&f.window, QStringLiteral("runtime_page_A"));
        f.screens->navigateRight();
        SingleES_TransducerRuntimeWidget* b = f.screens->echogramHolders().at(1)->echograms().first();
        feedColumns(5, 18.4, 50);
        QTRY_VERIFY_WITH_TIMEOUT(!b->shownPicture().isNull(), 20000);
        QTest::qWait(300);
        WidgetTest::grabTo(&f.window, QStringLiteral("runtime_page_B"));
        // The depth text shows the 18.4 m published for channel 2.
        QCOMPARE(b->depthText(), QStringLiteral("18.4"));

        // Page C is not offered by this product; its split holder alone.
        QWidget c_page;
        c_page.resize(628, 447);
        // The standalone page C holder gets the same range 3 on each view, and its second view is
        // awaited before the grab.
        auto* es = new RuntimeWidgetES(&c_page);
        es->init(QStringLiteral("C"));
        es->setLayout_type(QStringLiteral("Horizontal"));
        for (SingleES_TransducerRuntimeWidget* view : es->echograms())
            view->slotChangeDepthRange(3);
        c_page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c_page));
        publishDepth(1, 21.5);
        publishDepth(2, 21.5);
        feedColumns(5, 21.5, 50);
        QTRY_VERIFY_WITH_TIMEOUT(!es->echograms().at(1)->shownPicture().isNull(), 20000);
        QTest::qWait(300);
        WidgetTest::grabTo(&c_page, QStringLiteral("runtime_page_C"));
    }
};

ES_TEST_DISPLAY(RuntimeScreensTest)
#include "runtimescreenstest.moc"
