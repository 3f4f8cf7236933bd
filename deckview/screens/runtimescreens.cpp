/*
 * Runs the runtime screen: a stack of system pages, each holding a stack of up to three echogram
 * pages, with side information, bottom bars, brightness controls and navigation arrows around
 * them. Page settings from the local setup arrive as property-change signals that decide which
 * pages navigation may visit, which bars show, and whether the information stays fixed. A press
 * filter and a five-second timer show the information on a touch and then hide the parts that are
 * not fixed. A short press on an arrow steps to another page, while holding it asks about
 * automatic channel switching through the shared dialog. setParent lends the widget to the runtime
 * page setup preview and rescales its tree by fixed factors; init adds connections the constructor
 * leaves out.
 */
#include "screens/runtimescreens.h"

#include "ui_runtimescreens.h"

#include "binding/enumpropertyinfo.h"
#include "binding/esdatainfoclass.h"
#include "binding/setupdatainfo.h"
#include "screens/customlayout.h"
#include "screens/mainwindowaccess.h"
#include "screens/runtimepressfilter.h"
#include "screens/runtimewidget.h"
#include "screens/runtimewidgetes.h"
#include "settings/esdataclass.h"
#include "settings/eslocalsetup.h"
#include "settings/esoptionssetup.h"
#include "settings/esotherlocalsettings.h"
#include "settings/esruntimescreensetup.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estestscreensetup.h"
#include "setup/brightnesssliderwrapper.h"
#include "setup/transducerfrequencyselector.h"
#include "system/systeminformation.h"
#include "widgets/customdialog.h"
#include "widgets/runtimescreenbutton.h"
#include "widgets/themecolorsingleton.h"

#include <QDebug>
#include <QImage>
#include <QPixmap>
#include <QStackedWidget>

#include <cmath>
#include <functional>

namespace {
// Suffixes of the three page setups; pageObject indexes this array, so a page must be 0 to 2.
const char* const kPages[] = {"A", "B", "C"};

ESLocalSetup* localSetup()
{
    return ESDataClass::instance()->getESLocalSetup();
}
ESOptionsSetup* optionsSetup()
{
    return ESDataClass::instance()->getESSetup()->getSetupSetup()->getOptionsSetup();
}
ESTestScreenSetup* testScreenSetup()
{
    return ESDataClass::instance()->getESSetup()->getTestScreenSetup();
}
EnumPropertyInfo* setupEnumInfo(const QString& property, const QString& object)
{
    return ESDataInfoClass::instance()->getSetupInfo()->getEnumPropertyInfo(property, object);
}
EnumPropertyInfo* localEnumInfo(const QString& property, const QString& object)
{
    return ESDataInfoClass::instance()->getLocalSetupInfo()->getEnumPropertyInfo(property, object);
}
QString pageObject(int page)
{
    return QStringLiteral("RuntimeScreenSetup") + QLatin1String(kPages[page]);
}
bool isTka100()
{
    return SystemInformation::instance().isTka100();
}

// Half away from zero, as the preview scaling rounds.
int roundedScale(int value, double factor)
{
    return int(std::lround(value * factor));
}
} // namespace

// The images live in a resource file of a static library, which the linker
// keeps only when asked for it.
static void loadScreenImages()
{
    Q_INIT_RESOURCE(screens);
}

RuntimeScreens::RuntimeScreens(QWidget* parent) : QWidget(parent), ui(new Ui::RuntimeScreens)
{
    // Hold time for a navigation arrow before the turn-on question appears.
    m_channel_switch_hold_timer.setSingleShot(true);
    m_channel_switch_hold_timer.setInterval(2000);
    m_info_hide_timer.setSingleShot(true);
    m_info_hide_timer.setInterval(5000);
    // A function-local static runs the resource registration once per process, however many
    // RuntimeScreens are built.
    static const bool images_loaded = (loadScreenImages(), true);
    Q_UNUSED(images_loaded)
    ui->setupUi(this);
    setUpMembers();
    // Runs after setUpMembers, so it covers the buttons and holders present by then; buttons
    // created after this call are not filtered.
    installPressFilter();
    setUpOtherElements();
    // Tints the arrows with palette entry 0 until the first colorChanged signal.
    reloadBrightnessAndNavigationIcons(enum_ColorPalette(0));
    connectPageSettings();
}

RuntimeScreens::~RuntimeScreens()
{
    delete ui;
}

void RuntimeScreens::setUpMembers()
{
    ui->es_runtime_1->init(QStringLiteral("A"));
    ui->es_runtime_2->init(QStringLiteral("B"));
    // When isTka100() is true, the third echogram page is hidden and never initialised, and
    // connectPageSettings disables it for navigation.
    if (isTka100())
        ui->es_runtime_3->hide();
    else
        ui->es_runtime_3->init(QStringLiteral("C"));
    m_transducer_frequency_selector = new TransducerFrequencySelector(this);
    connect(m_transducer_frequency_selector, &TransducerFrequencySelector::signalRightTitleLableText, this,
            &RuntimeScreens::signalRightTitleLabelText);
    m_transducer_frequency_selector->setCurrentConnector(QStringLiteral("1"));

    // Both sizes come from the form before any scaling. They are design sizes that resizeHolders
    // and setParent multiply by the current layout factors; the full size spans the whole width at
    // the holder's height.
    m_full_holder_size = QSize(width(), ui->es_runtime_holder_1->height());
    m_side_info_holder_size = ui->es_runtime_holder_1->size();
    // Not permanent and not the standby slider: it hides itself, publishes
    // the percentage and follows the dimming preset.
    m_brightness_slider_wrapper =
        new BrightnessSliderWrapper(ui->brightness_slider, ui->brightness_inc_button, ui->brightness_red_button,
                                    ui->brightness_value_label, false, this, false);
    connect(&m_channel_switch_hold_timer, &QTimer::timeout, this,
            &RuntimeScreens::show_TurningOn_AutoChannelSwitchingDialog);
    // m_page_enabled gets one row per system page, holding one true per inner echogram page, or an
    // empty row where a system page has no inner stack.
    for (int i = 0; i < ui->stacked_systems->count(); ++i) {
        auto* pages = ui->stacked_systems->widget(i)->findChild<QStackedWidget*>();
        m_page_enabled.append(QList<bool>());
        for (int j = 0; pages && j < pages->count(); ++j)
            m_page_enabled.last().append(true);
    }
    // The order matters: showBottomBar and showBottomInfo index this list as three bars for each
    // page, in the order A, B, C.
    m_bottom_bar_buttons = {ui->es_rt_BottomBar1_RuntimeScreenSetupA_btn_1, ui->es_rt_BottomBar2_RuntimeScreenSetupA_btn_1,
                            ui->es_rt_BottomBar3_RuntimeScreenSetupA_btn_1, ui->es_rt_BottomBar1_RuntimeScreenSetupB_btn_2,
                            ui->es_rt_BottomBar2_RuntimeScreenSetupB_btn_2, ui->es_rt_BottomBar3_RuntimeScreenSetupB_btn_2,
                            ui->es_rt_BottomBar1_RuntimeScreenSetupC_btn_3, ui->es_rt_BottomBar2_RuntimeScreenSetupC_btn_3,
                            ui->es_rt_BottomBar3_RuntimeScreenSetupC_btn_3};
}

void RuntimeScreens::installPressFilter()
{
    m_press_filter = new RuntimePressFilter(this);
    // Only buttons and echogram holders report presses to the filter.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->installEventFilter(m_press_filter);
    for (RuntimeWidgetES* holder : findChildren<RuntimeWidgetES*>())
        holder->installEventFilter(m_press_filter);
}

void RuntimeScreens::setUpOtherElements()
{
    for (RuntimeScreenButton* button : findChildren<RuntimeScreenButton*>()) {
        // Only buttons whose object name contains es_rt_BottomBar get the bottom-bar style.
        if (button->objectName().contains(QLatin1String("es_rt_BottomBar")))
            button->setBottomBarStyleSheet();
    }
    for (QWidget* label : {static_cast<QWidget*>(ui->arrow_down), static_cast<QWidget*>(ui->arrow_up),
                           static_cast<QWidget*>(ui->arrow_left), static_cast<QWidget*>(ui->arrow_right),
                           static_cast<QWidget*>(ui->transp_label_3), static_cast<QWidget*>(ui->transp_label_4),
                           static_cast<QWidget*>(ui->transducer_select_label)})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->brightness_slider->hide();
    ui->brightness_value_label->hide();

    // System type "1" selects system page 0. A type outside the stack's range keeps the form's
    // page, and a non-number gives -1, which is ignored.
    const int system_page = MainWindowAccess::selectedSystemType(this).toInt() - 1;
    if (system_page >= 0 && system_page < ui->stacked_systems->count())
        ui->stacked_systems->setCurrentIndex(system_page);
    ui->page_ES->setAccessibleName(ui->stacked_ES_runtime->currentWidget()->accessibleName());
    ui->transducer_select_label->hide();
    ui->transducer_select_button->hide();
    // The first bar of each page is marked ON so showBottomInfo shows it; bars 2 and 3 get their
    // mark from showBottomBar.
    for (QWidget* bar : {static_cast<QWidget*>(ui->es_rt_BottomBar1_RuntimeScreenSetupA_btn_1),
                         static_cast<QWidget*>(ui->es_rt_BottomBar1_RuntimeScreenSetupB_btn_2),
                         static_cast<QWidget*>(ui->es_rt_BottomBar1_RuntimeScreenSetupC_btn_3)})
        bar->setAccessibleDescription(QStringLiteral("ON"));

    // The inner page shown at start is stored and written out at once; an index above 2 is stored
    // as 0.
    QStackedWidget* pages = getStack()->currentWidget()->findChild<QStackedWidget*>();
    int index = pages ? pages->currentIndex() : 0;
    if (index > 2)
        index = 0;
    ESTestScreenSetup* test = testScreenSetup();
    test->setActivePageOnScreen(index);
    test->serializeSingleProperty(QStringLiteral("ActivePageOnScreen"));
}

void RuntimeScreens::connectPageSettings()
{
    // Each page's enum properties are looked up by name; a property the info table lacks is
    // skipped without a connection.
    for (int page = 0; page < 3; ++page) {
        const QString object = pageObject(page);
        // The lambda holds object by reference, which is safe because bind is called only within
        // this iteration.
        const auto bind = [this, &object](const char* property, std::function<void(QString)> slot) {
            if (EnumPropertyInfo* info = localEnumInfo(QLatin1String(property), object))
                connect(info, &PropertyInfo::valueChanged, this, slot);
        };
        bind("Information", [this, page](QString text) { m_information_fixed[page] = text == QLatin1String("Fix"); });
        bind("BottomBars", [this, page](QString text) { m_bottom_bars_fixed[page] = text == QLatin1String("Fix"); });
        // BottomBar2 of page p is entry p x 3 + 1 in m_bottom_bar_buttons, so page B's second bar
        // is entry 4.
        bind("BottomBar2", [this, page](QString text) { showBottomBar(page * 3 + 1, text); });
        bind("BottomBar3", [this, page](QString text) { showBottomBar(page * 3 + 2, text); });
    }
    if (isTka100())
        connect(testScreenSetup(), &ESTestScreenSetup::SensorChannelNumberChanged, this, &RuntimeScreens::channelChanged);

    // Initial values are read here for pages A and B only; page C's flags change when its
    // valueChanged signal arrives.
    for (int page = 0; page < 2; ++page) {
        const QString object = pageObject(page);
        if (EnumPropertyInfo* info = localEnumInfo(QStringLiteral("Information"), object))
            m_information_fixed[page] = info->getCurrentEnumInDefaultUnit() == QLatin1String("Fix");
        if (EnumPropertyInfo* info = localEnumInfo(QStringLiteral("BottomBars"), object))
            m_bottom_bars_fixed[page] = info->getCurrentEnumInDefaultUnit() == QLatin1String("Fix");
    }
    connect(&m_info_hide_timer, &QTimer::timeout, this, &RuntimeScreens::bottomAndSideInfoTimerTimeout);
    ESLocalSetup* local = localSetup();
    // A ShowPage value of 0 means the page is shown; it becomes that page's enabled flag in system
    // row 0.
    connect(local->getRuntimeScreenSetupA(), &ESRuntimeScreenSetup::ShowPageChanged, this,
            [this](int v) { showPageChanged(v == 0, 0); });
    connect(local->getRuntimeScreenSetupB(), &ESRuntimeScreenSetup::ShowPageChanged, this,
            [this](int v) { showPageChanged(v == 0, 1); });
    connect(optionsSetup(), &ESOptionsSetup::AutoFunctionsChanged, this, &RuntimeScreens::autoFunctionsChanged);
    // When isTka100() is true, page C is disabled and its ShowPage signal is not connected.
    if (isTka100())
        m_page_enabled[0][2] = false;
    else
        connect(local->getRuntimeScreenSetupC(), &ESRuntimeScreenSetup::ShowPageChanged, this,
                [this](int v) { showPageChanged(v == 0, 2); });
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, this,
            &RuntimeScreens::reloadBrightnessAndNavigationIcons);
}

void RuntimeScreens::init()
{
    // Only the first call does anything.
    if (m_initialized)
        return;
    m_initialized = true;
    // Brightness set from elsewhere (a remote dimming command, the alarm
    // brightness) shows on the slider; the main window exists by now.
    m_brightness_slider_wrapper->setShowSliderOnValueChange(true);
    // The transducer title follows the frequency of the connector shown.
    for (const QString& connector : {QStringLiteral("1"), QStringLiteral("2")}) {
        // connector is captured by value, because the loop's list is a temporary.
        if (EnumPropertyInfo* frequency =
                setupEnumInfo(QStringLiteral("SensorFrequency"), QStringLiteral("TransducerSetup") + connector))
            connect(frequency, &PropertyInfo::valueChanged, this, [this, connector] {
                // A frequency change on a connector that is not shown leaves the title as it is.
                if (m_transducer_frequency_selector->getCurrentConnector() == connector)
                    m_transducer_frequency_selector->changeLabelText();
            });
    }
    if (EnumPropertyInfo* selected =
            localEnumInfo(QStringLiteral("SelectedConnectorOnRuntimeScreen"), QStringLiteral("OtherLocalSettings")))
        connect(selected, &PropertyInfo::valueChanged, m_transducer_frequency_selector,
                &TransducerFrequencySelector::setCurrentConnector);
}

// --- accessors -------------------------------------------------------------------

QStackedWidget* RuntimeScreens::getStack() const
{
    return ui->stacked_systems;
}

QStackedWidget* RuntimeScreens::getStackedSystems() const
{
    return ui->stacked_systems;
}

QStackedWidget* RuntimeScreens::getStackES() const
{
    return ui->stacked_ES_runtime;
}

QList<RuntimeWidgetES*> RuntimeScreens::echogramHolders() const
{
    // Always three entries, including the third holder even when it is hidden.
    return {ui->es_runtime_1, ui->es_runtime_2, ui->es_runtime_3};
}

QWidget* RuntimeScreens::holderWidget(int page) const
{
    const QList<QWidget*> holders{ui->es_runtime_holder_1, ui->es_runtime_holder_2, ui->es_runtime_holder_3};
    // QList::value returns nullptr for a page outside 0 to 2.
    return holders.value(page);
}

bool RuntimeScreens::isPageEnabled(int page) const
{
    // Reads system row 0, whatever system page is shown; a missing row or page counts as disabled.
    return m_page_enabled.value(0).value(page, false);
}

QPushButton* RuntimeScreens::navigateLeftButton() const
{
    return ui->navigate_left_button;
}

QPushButton* RuntimeScreens::navigateRightButton() const
{
    return ui->navigate_right_button;
}

bool RuntimeScreens::isInRuntimeSetupScreen() const
{
    // The text is the same as CustomLayout::RuntimeSetupDescription and is checked on the direct
    // parent only.
    return parentWidget() && parentWidget()->accessibleDescription() == QLatin1String("Runtime Setup Screen");
}

bool RuntimeScreens::inMainWindow() const
{
    // Any QStackedWidget parent counts as the main window.
    return qobject_cast<QStackedWidget*>(parentWidget()) != nullptr;
}

void RuntimeScreens::setTransducerButton(QPushButton* button)
{
    m_transducer_button = button;
    m_transducer_frequency_selector->setBaseScreenButton(button);
}

int RuntimeScreens::getInformationWidgetWidth() const
{
    return ui->es_rt_Information1_RuntimeScreenSetupA_btn_1->width();
}

// --- navigation ---------------------------------------------------------------------

void RuntimeScreens::navigateRight()
{
    navigate(1);
}

void RuntimeScreens::navigateLeft()
{
    navigate(-1);
}

void RuntimeScreens::navigate(int step)
{
    auto* pages = getStack()->currentWidget()->findChild<QStackedWidget*>();
    const int system = getStack()->currentIndex();
    if (!pages || pages->count() == 0)
        return;
    const int count = pages->count();
    // The enabled flags come from the row of the system page shown; a page beyond that row counts
    // as disabled.
    const QList<bool> enabled = m_page_enabled.value(system);
    // At most one round: with no page enabled the page stays as it is.
    int i = pages->currentIndex();
    bool found = false;
    for (int tries = 0; tries < count && !found; ++tries) {
        // Wraps in both directions. With 3 pages, a step of -1 from page 0 gives ((-1 % 3) + 3) %
        // 3 = 2; C++ % keeps the sign of the left side, which is why count is added.
        i = ((i + step) % count + count) % count;
        found = enabled.value(i, false);
    }
    if (!found)
        return;
    pages->setCurrentIndex(i);
    if (step < 0)
        qDebug().noquote() << QStringLiteral("NAVIGATE LEFT: %1").arg(i);
    // The echogram source changes only when the object name of the system page shown contains
    // "es", in any letter case.
    if (getStack()->currentWidget()->objectName().contains(QLatin1String("es"), Qt::CaseInsensitive))
        emit changeEchogramSource(i);
    // When isTka100() is true, the page index also serves as the sensor channel: page 0 sets
    // Channel_1.
    if (isTka100()) {
        if (EnumPropertyInfo* channel = setupEnumInfo(QStringLiteral("SensorChannelNumber"), QStringLiteral("TestScreenSetup")))
            channel->setCurrentEnumInCurrentUnit(QStringLiteral("Channel_%1").arg(i + 1));
    }
    publishActivePage(i);
}

void RuntimeScreens::publishActivePage(int index)
{
    if (EnumPropertyInfo* page = setupEnumInfo(QStringLiteral("ActivePageOnScreen"), QStringLiteral("TestScreenSetup")))
        page->setCurrentIndex(index > 2 ? 0 : index);
}

void RuntimeScreens::channelChanged(int channel)
{
    ui->stacked_ES_runtime->setCurrentIndex(channel);
    // The index is read back from the stack, so the stored page always matches the one actually
    // shown.
    m_current_page_index = ui->stacked_ES_runtime->currentIndex();
}

void RuntimeScreens::showPageChanged(bool show_page, int page)
{
    // Only system row 0 is changed, and only for an index inside that row.
    if (!m_page_enabled.isEmpty() && page >= 0 && page < m_page_enabled[0].size())
        m_page_enabled[0][page] = show_page;
}

void RuntimeScreens::navigateToCalibrationFriendlyPage()
{
    // Goes to page 2 only when row 0 has it enabled; otherwise the page shown stays.
    if (!isPageEnabled(2))
        return;
    if (auto* pages = getStack()->currentWidget()->findChild<QStackedWidget*>())
        pages->setCurrentIndex(2);
}

void RuntimeScreens::navigateLeftFromEpvCommand()
{
    // The command entry points first turn automatic switching off and write the setting, then step
    // as a short press would.
    turnOff_AutoChannelSwitching();
    navigateLeft();
}

void RuntimeScreens::navigateRightFromEpvCommand()
{
    turnOff_AutoChannelSwitching();
    navigateRight();
}

// --- automatic channel switching -------------------------------------------------------

bool RuntimeScreens::autoChannelSwitchingOn() const
{
    // Setting value 0 means switching is on and 1 means off, as turnOn and turnOff write them.
    return optionsSetup()->getSwitchChannelBasedOnDepth() == 0;
}

void RuntimeScreens::pressNavigationButton()
{
    // With switching on, a press asks at once whether to turn it off, and no step follows. With it
    // off, the press starts the two-second hold.
    if (autoChannelSwitchingOn())
        show_TurningOff_AutoChannelSwitchingDialog();
    else
        m_channel_switch_hold_timer.start();
}

void RuntimeScreens::releaseNavigationButton(void (RuntimeScreens::*step)())
{
    // A release before the hold timer runs out counts as a short press and steps. After a timeout
    // the timer is no longer active, so the release does nothing and only the turn-on question
    // shows.
    if (m_channel_switch_hold_timer.isActive() && !autoChannelSwitchingOn()) {
        m_channel_switch_hold_timer.stop();
        (this->*step)();
    }
}

void RuntimeScreens::on_navigate_left_button_pressed()
{
    pressNavigationButton();
}

void RuntimeScreens::on_navigate_left_button_released()
{
    releaseNavigationButton(&RuntimeScreens::navigateLeft);
}

void RuntimeScreens::on_navigate_right_button_pressed()
{
    pressNavigationButton();
}

void RuntimeScreens::on_navigate_right_button_released()
{
    releaseNavigationButton(&RuntimeScreens::navigateRight);
}

void RuntimeScreens::askAboutAutoChannelSwitching(const QString& question, void (RuntimeScreens::*yes)())
{
    CustomDialog* dialog = MainWindowAccess::customDialog(this);
    // Without a dialog host there is no question and no change.
    if (!dialog)
        return;
    // Either answer ends in destroyConnectionsToChannelSwitchingDialog: the yes slot reaches it
    // through setAutoChannelSwitching, and the cancel slot is that method itself.
    dialog->connectAnswers(this, yes, &RuntimeScreens::destroyConnectionsToChannelSwitchingDialog);
    dialog->showDialog(question, QStringLiteral("q"), 0);
}

void RuntimeScreens::show_TurningOff_AutoChannelSwitchingDialog()
{
    askAboutAutoChannelSwitching(QStringLiteral("Do you want to turn off automatic channel switching?"),
                                 &RuntimeScreens::turnOff_AutoChannelSwitching);
}

void RuntimeScreens::show_TurningOn_AutoChannelSwitchingDialog()
{
    askAboutAutoChannelSwitching(QStringLiteral("Do you want to turn on automatic channel switching?"),
                                 &RuntimeScreens::turnOn_AutoChannelSwitching);
}

void RuntimeScreens::destroyConnectionsToChannelSwitchingDialog()
{
    CustomDialog* dialog = MainWindowAccess::customDialog(this);
    if (!dialog)
        return;
    // Both yes slots are disconnected, which covers whichever question was asked; disconnecting a
    // connection that does not exist just returns false.
    disconnect(dialog, &CustomDialog::okButtonClicked, this, &RuntimeScreens::turnOff_AutoChannelSwitching);
    disconnect(dialog, &CustomDialog::okButtonClicked, this, &RuntimeScreens::turnOn_AutoChannelSwitching);
    disconnect(dialog, &CustomDialog::cancelButtonClicked, this,
               &RuntimeScreens::destroyConnectionsToChannelSwitchingDialog);
}

void RuntimeScreens::setAutoChannelSwitching(int value)
{
    // Runs for dialog answers and for the command entry points alike; when no question is open,
    // the disconnects find nothing.
    destroyConnectionsToChannelSwitchingDialog();
    ESOptionsSetup* options = optionsSetup();
    options->setSwitchChannelBasedOnDepth(value);
    // The setting is written out at once, by property name.
    options->serializeSingleProperty(QStringLiteral("SwitchChannelBasedOnDepth"));
}

void RuntimeScreens::turnOff_AutoChannelSwitching()
{
    setAutoChannelSwitching(1);
}

void RuntimeScreens::turnOn_AutoChannelSwitching()
{
    setAutoChannelSwitching(0);
}

// --- side and bottom information ---------------------------------------------------------

void RuntimeScreens::resizeHolders(const QSize& base)
{
    // The base size is multiplied by the current layout factors and truncated: 600 x 400 at 1.28 x
    // 1.25 gives 768 x 500. The unscaled base goes into baseSize, so CustomLayout's next layout
    // gives the same result.
    const QSize scaled(int(base.width() * CustomLayout::widthScale()), int(base.height() * CustomLayout::heightScale()));
    for (int page = 0; page < 3; ++page) {
        QWidget* holder = holderWidget(page);
        holder->resize(scaled);
        holder->setBaseSize(base);
    }
}

void RuntimeScreens::showSideInfo()
{
    m_info_visible = true;
    // Lowering the system stack and the holders lets sibling widgets draw over them.
    ui->stacked_systems->lower();
    for (int page = 0; page < 3; ++page)
        holderWidget(page)->lower();
    // Outside the main window the holders keep their size.
    if (inMainWindow())
        resizeHolders(m_side_info_holder_size);
}

void RuntimeScreens::hideSideInfo()
{
    m_info_visible = false;
    ui->stacked_systems->raise();
    for (int page = 0; page < 3; ++page)
        holderWidget(page)->raise();
    // Unlike showSideInfo, this resizes even outside the main window. Raising the holders also
    // covers the bars, so bars that should be visible are shown and raised again.
    resizeHolders(m_full_holder_size);
    if (m_bottom_info_visible)
        showBottomInfo();
}

void RuntimeScreens::showBottomInfo()
{
    m_bottom_info_visible = true;
    for (QWidget* bar : m_bottom_bar_buttons) {
        // Only bars marked ON are shown.
        if (bar->accessibleDescription() == QLatin1String("ON")) {
            bar->show();
            bar->raise();
        }
    }
}

void RuntimeScreens::hideBottomInfo()
{
    m_bottom_info_visible = false;
    for (QWidget* bar : m_bottom_bar_buttons)
        bar->hide();
}

void RuntimeScreens::showBottomAndSideInfo()
{
    showSideInfo();
    showBottomInfo();
    // The hide timer runs only in the main window. start restarts a running timer, so the five
    // seconds count from the last call.
    if (inMainWindow())
        m_info_hide_timer.start();
}

void RuntimeScreens::bottomAndSideInfoTimerTimeout()
{
    const int page = ui->stacked_ES_runtime->currentIndex();
    // Pages beyond the third have no fixed flags, so nothing is hidden for them.
    if (page < 0 || page > 2)
        return;
    if (!m_information_fixed[page])
        hideSideInfo();
    if (!m_bottom_bars_fixed[page])
        hideBottomInfo();
}

void RuntimeScreens::InformationsAFixedChanged(QString informations)
{
    // These six setters do what the Information and BottomBars bindings in connectPageSettings do,
    // one per page.
    m_information_fixed[0] = informations == QLatin1String("Fix");
}

void RuntimeScreens::informationsBFixedChanged(QString informations)
{
    m_information_fixed[1] = informations == QLatin1String("Fix");
}

void RuntimeScreens::informationsCFixedChanged(QString informations)
{
    m_information_fixed[2] = informations == QLatin1String("Fix");
}

void RuntimeScreens::bottomBarsAFixedChanged(QString bottom_bars)
{
    m_bottom_bars_fixed[0] = bottom_bars == QLatin1String("Fix");
}

void RuntimeScreens::bottomBarsBFixedChanged(QString bottom_bars)
{
    m_bottom_bars_fixed[1] = bottom_bars == QLatin1String("Fix");
}

void RuntimeScreens::bottomBarsCFixedChanged(QString bottom_bars)
{
    m_bottom_bars_fixed[2] = bottom_bars == QLatin1String("Fix");
}

// Bar 2 and 3 of a page (index in the bar list: page x 3 + bar - 1).
void RuntimeScreens::showBottomBar(int bar, const QString& information)
{
    QWidget* button = m_bottom_bar_buttons.value(bar);
    if (!button)
        return;
    // Any text containing None, in any letter case, hides the bar and marks it off so
    // showBottomInfo skips it. Other text shows the bar at once, even while the bottom information
    // is hidden.
    const bool hidden = information.contains(QLatin1String("None"), Qt::CaseInsensitive);
    button->setVisible(!hidden);
    button->setAccessibleDescription(hidden ? QStringLiteral("off") : QStringLiteral("ON"));
}

void RuntimeScreens::bottomBar2AChanged(QString information)
{
    // Fixed indexes: bars 2 and 3 are entries 1 and 2 for A, 4 and 5 for B, and 7 and 8 for C.
    showBottomBar(1, information);
}

void RuntimeScreens::bottomBar3AChanged(QString information)
{
    showBottomBar(2, information);
}

void RuntimeScreens::bottomBar2BChanged(QString information)
{
    showBottomBar(4, information);
}

void RuntimeScreens::bottomBar3BChanged(QString information)
{
    showBottomBar(5, information);
}

void RuntimeScreens::bottomBar2CChanged(QString information)
{
    showBottomBar(7, information);
}

void RuntimeScreens::bottomBar3CChanged(QString information)
{
    showBottomBar(8, information);
}

void RuntimeScreens::on_transducer_select_button_clicked() {}

// --- automatic functions and page A's information ------------------------------------------

void RuntimeScreens::autoFunctionsChanged(int value)
{
    // A nonzero value means the automatic functions are off. The first call always applies; after
    // that, only a change of state does.
    const bool off = value != 0;
    if (m_auto_functions_seen && off == m_auto_functions_off_applied)
        return;
    m_auto_functions_seen = true;
    m_auto_functions_off_applied = off;
    ESRuntimeScreenSetup* page_a = localSetup()->getRuntimeScreenSetupA();
    // The operator's entries are kept in page A's own setup, so that they
    // are restored also after a restart made while the automatic functions
    // were off (the replacement entries are stored with the page then).
    const QString saved = page_a->getInformationBeforeAutoOff();
    const QStringList entries = saved.split(QLatin1Char(';'));
    // Saved entries are recognised by splitting into exactly three parts. The "_" marker written
    // on restore splits into one part, so it counts as nothing saved.
    const bool has_saved = entries.size() == 3;
    if (off) {
        // Entries are saved only when nothing is saved yet, so a second switch-off, or one after a
        // restart, keeps the operator's entries rather than the replacements.
        if (!has_saved) {
            // Example: entries 3, 7 and 9 are stored as "3;7;9".
            page_a->setInformationBeforeAutoOff(QStringLiteral("%1;%2;%3")
                                                    .arg(page_a->getInformation1())
                                                    .arg(page_a->getInformation2())
                                                    .arg(page_a->getInformation3()));
        }
        page_a->setInformation1(19);
        page_a->setInformation2(13);
        page_a->setInformation3(14);
    } else if (has_saved) {
        page_a->setInformation1(entries.at(0).toInt());
        page_a->setInformation2(entries.at(1).toInt());
        page_a->setInformation3(entries.at(2).toInt());
        page_a->setInformationBeforeAutoOff(QStringLiteral("_"));
    }
    // The file is written only when something changed; a switch-on with nothing saved writes
    // nothing.
    if (off || has_saved)
        page_a->writeToFile();
}

// --- show and hide --------------------------------------------------------------------------

void RuntimeScreens::selectConnectorOfShownPage()
{
    // The transducer title follows the connector of the page shown.
    const int page = ui->stacked_ES_runtime->currentIndex();
    // Pages 0 and 1 select connectors "1" and "2"; any other page takes the connector chosen in
    // the settings.
    if (page == 0 || page == 1) {
        m_transducer_frequency_selector->setCurrentConnector(QString::number(page + 1));
        return;
    }
    if (EnumPropertyInfo* selected =
            localEnumInfo(QStringLiteral("SelectedConnectorOnRuntimeScreen"), QStringLiteral("OtherLocalSettings")))
        m_transducer_frequency_selector->setCurrentConnector(selected->getCurrentEnumInCurrentUnit());
}

void RuntimeScreens::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // If this changes the index, on_stacked_ES_runtime_currentChanged runs as well. The calls
    // below repeat its work so that a show with an unchanged page also shows the information and
    // restarts the timer.
    ui->stacked_ES_runtime->setCurrentIndex(m_current_page_index);
    showBottomAndSideInfo();
    selectConnectorOfShownPage();
    publishActivePage(m_current_page_index);
}

void RuntimeScreens::on_stacked_ES_runtime_currentChanged(int index)
{
    Q_UNUSED(index)
    showBottomAndSideInfo();
    selectConnectorOfShownPage();
}

void RuntimeScreens::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // While the widget is lent to the preview the index is not stored, so the main screen's page
    // survives the preview.
    if (!isInRuntimeSetupScreen())
        m_current_page_index = ui->stacked_ES_runtime->currentIndex();
    m_info_hide_timer.stop();
}

// --- lending to the runtime page setup preview ------------------------------------------------

void RuntimeScreens::setParent(QWidget* new_parent)
{
    // QWidget::setParent is not virtual, so this version runs only when called through a
    // RuntimeScreens pointer or reference. With the same parent, nothing changes, including the
    // scale factors.
    if (new_parent == parentWidget())
        return;
    // The holders get the side-information size, scaled by the current layout factors, with the
    // design size kept in baseSize for CustomLayout.
    const QSize side(int(m_side_info_holder_size.width() * CustomLayout::widthScale()),
                     int(m_side_info_holder_size.height() * CustomLayout::heightScale()));
    for (int page = 0; page < 3; ++page) {
        holderWidget(page)->resize(side);
        holderWidget(page)->setBaseSize(m_side_info_holder_size);
    }
    // Reparenting hides a widget, so a visible one is shown again by hand.
    const bool visible = isVisible();
    QWidget::setParent(new_parent);
    if (new_parent)
        resize(new_parent->size());
    if (visible)
        show();
    // The three RuntimeWidget factors are set to the preview values first; they are reset to 1.0
    // unless the new parent is the preview.
    RuntimeWidget::setWidthRTScale(0.625);
    RuntimeWidget::setHeightRTScale(0.75);
    RuntimeWidget::setRTScale(0.625);
    const bool into_preview =
        new_parent && new_parent->accessibleDescription() == QLatin1String("Runtime Setup Screen");
    if (into_preview) {
        rescaleForPreview(0.625, 0.75);
    } else {
        RuntimeWidget::setWidthRTScale(1.0);
        RuntimeWidget::setHeightRTScale(1.0);
        RuntimeWidget::setRTScale(1.0);
        // Leaving the preview uses the inverse factors, 1.6 = 1 / 0.625 and 1.333... = 1 / 0.75,
        // so a widget 400 px wide goes to 250 px and back to 400 px.
        rescaleForPreview(1.6, 1.3333333333333333);
    }
}

void RuntimeScreens::rescaleForPreview(double fx, double fy)
{
    static const char* const kFontBeforePreview = "esFontBeforePreview";
    // The direction is read from the factor: a factor below 1 means going into the preview.
    const bool into_preview = fx < 1.0;
    for (QWidget* widget : findChildren<QWidget*>()) {
        // Widgets marked ExcludeFromCL keep their geometry and font.
        if (widget->accessibleDescription() == QLatin1String("ExcludeFromCL"))
            continue;
        const QRect g = widget->geometry();
        // Geometry is scaled from its current values, rounded half away from zero: x = 101 at
        // 0.625 gives 63.
        widget->setGeometry(roundedScale(g.x(), fx), roundedScale(g.y(), fy), roundedScale(g.width(), fx),
                            roundedScale(g.height(), fy));
        // Fonts go back to what they were before the preview, not through a
        // second truncation: repeated previews would shrink them each time.
        QFont font = widget->font();
        if (into_preview) {
            widget->setProperty(kFontBeforePreview, font);
            // Only fonts set by pixel size are scaled, and point-size fonts keep their size.
            // Example: 20 px at 0.625 becomes 12 px.
            if (font.pixelSize() > 0)
                font.setPixelSize(qMax(1, int(font.pixelSize() * fx)));
            widget->setFont(font);
        } else {
            const QVariant before = widget->property(kFontBeforePreview);
            // The stored font is cleared after use, so the next preview stores the font again.
            if (before.isValid()) {
                widget->setFont(before.value<QFont>());
                widget->setProperty(kFontBeforePreview, QVariant());
            } else if (font.pixelSize() > 0) {
                font.setPixelSize(int(font.pixelSize() * fx));
                widget->setFont(font);
            }
        }
    }
}

// --- theme ---------------------------------------------------------------------------------

void RuntimeScreens::reloadBrightnessAndNavigationIcons(enum_ColorPalette color_enum)
{
    using CustomColorDefinitions::tintedAlphaPixmap;
    // All four arrows take the same colour, from images in the resource registered in the
    // constructor.
    const QColor colour = CustomColorDefinitions::getCustomColorFromEnum(int(color_enum));
    ui->arrow_down->setPixmap(tintedAlphaPixmap(QStringLiteral(":/Resources/arrow_down"), colour));
    ui->arrow_up->setPixmap(tintedAlphaPixmap(QStringLiteral(":/Resources/arrow_up"), colour));
    ui->arrow_left->setPixmap(tintedAlphaPixmap(QStringLiteral(":/Resources/arrow_left"), colour));
    ui->arrow_right->setPixmap(tintedAlphaPixmap(QStringLiteral(":/Resources/arrow_right"), colour));
}
