/*
 * Builds the display unit's setup pages in one stack: a navigation page whose three buttons lead
 * to the display settings, the remote dimming page and the network page, each showing an
 * information table of read-only properties beside rows of setting buttons. Rows are found by
 * their object names, so the constructor renames some of them on systems that are not Tka100 and
 * hides the echogram colour rows of pages B and C. It also runs the touchscreen calibration
 * triggered by a display setting: a question, the external tool with the window hidden, then a
 * reboot question or a failure message.
 */
#include "riz210setup.h"

#include "dimmingsetupscreen.h"
#include "setupform.h"

#include "binding/esdatainfoclass.h"
#include "binding/setupdatainfo.h"
#include "binding/setuppropertyinfo.h"
#include "screens/basescreen.h"
#include "settings/cu_r210_setup.h"
#include "settings/esdataclass.h"
#include "settings/eslocalsetup.h"
#include "settings/esothersettings.h"
#include "settings/essetup.h"
#include "system/commandjob.h"
#include "system/systeminformation.h"
#include "widgets/customdialog.h"
#include "widgets/dialoghost.h"
#include "widgets/informationwidget.h"

#include <QButtonGroup>
#include <QDebug>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTimer>

namespace {

using SetupForm::RowHeight;
using SetupForm::RowWidth;
const QSize InformationSize(481, 371);
const QSize NavigationButtonSize(380, 88);
constexpr int CalibrationStartDelayMs = 500;
// The operator touches the targets at his own pace; a tool that hangs is
// ended after this time.
constexpr int CalibrationTimeLimitMs = 10 * 60 * 1000;
// Order matters: a preset's index here is its page in the echogram colour stack and the position
// of its letter in showEchoColorButtons_ForSelectedDimmingSetupPreset.
const char* const Presets[] = {"Day", "Twilight", "Night", "Off"};
const char* const RuntimePages[] = {"A", "B", "C"};

// Rows of 12-point labels, the button centred in the row and showing "-"
// until the binding fills it.
SetupForm::RowLook rowLook()
{
    SetupForm::RowLook look;
    look.labelPoints = 12;
    look.button = SetupForm::CentredButton;
    look.buttonText = QStringLiteral("-");
    return look;
}

QGroupBox* addGroupBox(QWidget* parent, const char* name, const QRect& geometry)
{
    // Flat and borderless, so the box groups the rows without drawing a frame or shifting them.
    auto* box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    box->setFlat(true);
    box->setStyleSheet(QStringLiteral("QGroupBox{border: none; margin: 0px; padding: 0px;}"));
    return box;
}

// Searches the search path first and the system folders after it, where
// the board keeps its administration programs.
QString findProgram(const QString& name)
{
    const QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty())
        return found;
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

const QString CalibrationQuestion = QStringLiteral("Are you sure you want to start touchscreen calibration?");
const QString RebootQuestion = QStringLiteral(
    "System has to be rebooted in order for calibration to have effect. Do you want to reboot now?");
const QString CalibrationFailure = QStringLiteral("Touchscreen calibration could not be run or did not complete.");

CU_R210_Setup* displaySetup()
{
    return ESDataClass::instance()->getLocalSetup()->getDisplaySetup();
}

} // namespace

RiZ210Setup::RiZ210Setup(QWidget* parent)
    : QWidget(parent)
{
    // setupUi creates every row that the later steps look up by object name, so it has to run
    // first.
    setupUi();
    setUpInformationWidgets();
    // On systems other than Tka100 the network rows and the NMEA loop test button take the names
    // of the local display and local other settings in place of the KX40Setup and OtherSettings
    // ones.
    if (!SystemInformation::instance().isTka100()) {
        renameNetworkSetupButtons();
        renameScreenSetupButtons();
    }
    // The contents are cut to six rows, the five dimming rows plus the one echogram colour row
    // left once B and C are hidden, so the area does not scroll over the blank space of the
    // eight-row layout.
    m_scrollareacontents_dimming_screen->setBaseSize(
        m_scrollareacontents_dimming_screen->width(),
        6 * findChild<QLabel*>(QStringLiteral("Label_Page_A_EchogramColor_Day"))->height());
    m_scrollareacontents_dimming_screen->resize(m_scrollareacontents_dimming_screen->baseSize());
    hideEchoColorRowsBAndC();
    createConnections();
}

void RiZ210Setup::setupUi()
{
    setObjectName(QStringLiteral("riz210_setup_screens"));
    resize(800, 447);
    m_stackedWidget = new QStackedWidget(this);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    m_stackedWidget->setGeometry(0, 0, 800, 447);
    // Pages are indexed in the order added here: 0 navigation, 1 display, 2 remote dimming, 3
    // network.
    setupNavigationPage();
    setupDisplayPage();
    setupRemoteDimmingPage();
    setupNetworkPage();
    m_stackedWidget->setCurrentIndex(0);
    // Runs last so that every named button exists; it connects slots named on_<object
    // name>_clicked, such as the alarm SFI button's.
    QMetaObject::connectSlotsByName(this);
}

QWidget* RiZ210Setup::addPage(const char* name, const QString& title)
{
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    page->setAccessibleName(title);
    m_stackedWidget->addWidget(page);
    return page;
}

void RiZ210Setup::setupNavigationPage()
{
    QWidget* page = addPage("page_navigate", QString());
    m_navigation_btn_group = new QButtonGroup(this);
    m_navigation_btn_group->setObjectName(QStringLiteral("navigation_btn_group"));
    const std::pair<const char*, const char*> buttons[] = {{"cu_setup_setup_btn", "SCREEN SETUP"},
                                                           {"cu_remotedimming_setup_btn", "REMOTE DIMMING SETUP"},
                                                           {"cu_network_setup_btn", "NETWORK SETUP"}};
    int y = 0;
    for (const auto& [name, text] : buttons) {
        auto* button = new QPushButton(QLatin1String(text), page);
        button->setObjectName(QLatin1String(name));
        button->setAccessibleName(QStringLiteral("ES System Setup"));
        button->setGeometry(QRect(QPoint(420, y), NavigationButtonSize));
        SetupForm::setPoints(button, 14);
        // y runs 0, 88, 176: y modulo 176 is zero for the first and third buttons, giving the
        // lighter grey, and 88 for the second, giving the darker one.
        button->setStyleSheet(
            QStringLiteral("QPushButton{background-color:%1; color:rgb(0, 0, 0); border-style: transparent;}")
                .arg(y % (2 * NavigationButtonSize.height()) ? QLatin1String("rgb(149, 149, 149)")
                                                              : QLatin1String("rgb(206, 206, 206)")));
        // Clicks reach navigationButtonClicked through this group, connected in createConnections.
        m_navigation_btn_group->addButton(button);
        y += NavigationButtonSize.height();
    }
}

InformationWidget* RiZ210Setup::addInformationWidget(QWidget* page, const char* name)
{
    auto* table = new InformationWidget(page);
    table->setObjectName(QLatin1String(name));
    // Each table sits at the same place and size on its page, left of the rows that start at x
    // 509.
    table->setGeometry(QRect(QPoint(10, 10), InformationSize));
    table->setMinimumSize(InformationSize);
    table->setBaseSize(InformationSize);
    return table;
}

// One form row: a striped label, darker on even rows, and its button.
QLabel* RiZ210Setup::addRow(QWidget* parent, int row, const QString& text, const QString& buttonName)
{
    // Built once and shared by every row made through this helper.
    static const SetupForm::RowLook look = rowLook();
    return SetupForm::addRow(parent, row * RowHeight, row % 2 == 0, text, buttonName, look).label;
}

void RiZ210Setup::setupDisplayPage()
{
    QWidget* page = addPage("page_cu_setup_setup", QStringLiteral("General Display Setup"));
    m_info_widget_display = addInformationWidget(page, "info_widget_display");
    auto* area = new QScrollArea(page);
    area->setObjectName(QStringLiteral("scrollArea_3"));
    area->setGeometry(509, 0, RowWidth, 447);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(false);
    auto* contents = new QWidget;
    // Sized to exactly the seven rows below; the scroll area does not resize its contents itself.
    contents->resize(RowWidth, 7 * RowHeight);
    QGroupBox* box = addGroupBox(contents, "grpBox_es_runtime_setup_5", contents->rect());
    addRow(box, 0, QStringLiteral("Language*"), QStringLiteral("ls_st_Language_DisplaySetup_btn"));
    addRow(box, 1, QStringLiteral("Alarm Sounder"), QStringLiteral("ls_st_AlarmSounder_DisplaySetup_btn"));
    addRow(box, 2, QStringLiteral("Button Click"), QStringLiteral("ls_st_ButtonBeep_DisplaySetup_btn"));
    addRow(box, 3, QStringLiteral("NMEA Loop Test"), QStringLiteral("es_st_NMEALoopTest_OtherSettings_btn"));
    addRow(box, 4, QStringLiteral("Sounder Test"), QStringLiteral("ls_st_SounderTest_DisplaySetup_btn"));
    addRow(box, 5, QStringLiteral("Alarm SFI"), QStringLiteral("AlarmSFI_alternative_btn"));
    addRow(box, 6, QStringLiteral("Calibrate \nTouch Screen"),
           QStringLiteral("ls_st_CalibrateTouchScreen_DisplaySetup_btn"));
    // The helper returns only labels, so the buttons needed later are found by name: the loop test
    // button is renamed by renameScreenSetupButtons and enabled by nmeaLoopTestChanged.
    m_loop_test_button = box->findChild<QPushButton*>(QStringLiteral("es_st_NMEALoopTest_OtherSettings_btn"));
    m_alarm_sfi_button = box->findChild<QPushButton*>(QStringLiteral("AlarmSFI_alternative_btn"));
    m_alarm_sfi_button->setText(QStringLiteral("SD0000"));
    area->setWidget(contents);
}

void RiZ210Setup::setupRemoteDimmingPage()
{
    QWidget* page = addPage("page_cu_remotedimming_setup", QStringLiteral("Remote Dimming Setup"));
    // The dimming screen fills the whole page; the rows' scroll area at x 510 is created after it
    // and raised over its right part.
    m_holder_widget = new QWidget(page);
    m_holder_widget->setObjectName(QStringLiteral("holder_widget"));
    m_holder_widget->setGeometry(0, 0, 800, 447);
    auto* holderLayout = new QHBoxLayout(m_holder_widget);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    m_dimming_setup_screen = new DimmingSetupScreen(m_holder_widget);
    m_dimming_setup_screen->setObjectName(QStringLiteral("dimming_setup_screen"));
    holderLayout->addWidget(m_dimming_setup_screen);

    m_scrollarea_dimming_screen = new QScrollArea(page);
    m_scrollarea_dimming_screen->setObjectName(QStringLiteral("scrollarea_dimming_screen"));
    m_scrollarea_dimming_screen->setGeometry(510, 0, RowWidth, 448);
    m_scrollarea_dimming_screen->setFrameShape(QFrame::NoFrame);
    m_scrollarea_dimming_screen->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollarea_dimming_screen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollarea_dimming_screen->setWidgetResizable(false);
    m_scrollareacontents_dimming_screen = new QWidget;
    m_scrollareacontents_dimming_screen->setObjectName(QStringLiteral("scrollareacontents_dimming_screen"));
    // Eight rows tall: five setting rows and the three echogram colour rows from y 5 × RowHeight;
    // the constructor later shrinks it to six rows.
    m_scrollareacontents_dimming_screen->resize(RowWidth, 8 * RowHeight);
    QGroupBox* box = addGroupBox(m_scrollareacontents_dimming_screen, "grpBox_es_page", QRect(0, 0, RowWidth, 8 * RowHeight));
    addRow(box, 0, QStringLiteral("Operation Mode"), QStringLiteral("ls_st_OperationMode_DimmingSetup_btn"));
    addRow(box, 1, QStringLiteral("Ignore % Value \nin DDC"),
           QStringLiteral("ls_st_IgnorePercentageInDdc_DimmingSetup_btn"));
    addRow(box, 2, QStringLiteral("Current Dimming \nPreset"),
           QStringLiteral("ls_st_DimmingPresetEnum_DimmingSetup_btn"));
    addRow(box, 3, QStringLiteral("Current Color \nPreset"), QStringLiteral("ls_st_ColorPaletteEnum_DimmingSetup_btn"));
    m_lbl_current_dimming_value = addRow(box, 4, QStringLiteral("Current Dimming \nValue"),
                                         QStringLiteral("ls_st_CurrentBrightnessPercentage_DimmingSetup_btn"));
    m_lbl_current_dimming_value->setObjectName(QStringLiteral("lbl_current_dimming_value"));
    // These three rows only display values; their buttons cannot be pressed.
    for (const char* name : {"ls_st_DimmingPresetEnum_DimmingSetup_btn", "ls_st_ColorPaletteEnum_DimmingSetup_btn",
                             "ls_st_CurrentBrightnessPercentage_DimmingSetup_btn"})
        box->findChild<QPushButton*>(QLatin1String(name))->setEnabled(false);
    setupEchoColorRow(box, 5 * RowHeight);
    m_scrollarea_dimming_screen->setWidget(m_scrollareacontents_dimming_screen);
    m_scrollarea_dimming_screen->raise();
}

// One page per preset, each with the rows of runtime pages A, B and C.
void RiZ210Setup::setupEchoColorRow(QWidget* parent, int y)
{
    // One page per entry of Presets, in that order, each three rows tall for the A, B and C rows
    // of one preset.
    m_echoColorStack = new QStackedWidget(parent);
    m_echoColorStack->setObjectName(QStringLiteral("EchoColor_buttons_stacked_widget"));
    m_echoColorStack->setGeometry(0, y, RowWidth, 3 * RowHeight);
    for (const char* preset : Presets) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("page_") + QLatin1String(preset));
        int row = 0;
        for (const char* runtimePage : RuntimePages) {
            // Light, as the sixth row of the box that they continue.
            QLabel* label = SetupForm::addRow(page, row * RowHeight, false,
                                              QStringLiteral("Page %1 \nEchogram Color").arg(QLatin1String(runtimePage)),
                                              QStringLiteral("ls_st_EchogramColorPage%1_%2DimmingSetup_btn")
                                                  .arg(QLatin1String(runtimePage), QLatin1String(preset)),
                                              rowLook())
                                .label;
            // Named by page and preset, for example Label_Page_B_EchogramColor_Night, the names
            // through which the constructor and hideEchoColorRowsBAndC find them.
            label->setObjectName(QStringLiteral("Label_Page_%1_EchogramColor_%2")
                                     .arg(QLatin1String(runtimePage), QLatin1String(preset)));
            ++row;
        }
        m_echoColorStack->addWidget(page);
    }
    // The Day page shows first, until the dimming screen reports another tab.
    m_echoColorStack->setCurrentIndex(0);
}

void RiZ210Setup::setupNetworkPage()
{
    QWidget* page = addPage("page_cu_network_setup", QStringLiteral("Network Setup"));
    m_info_widget_network = addInformationWidget(page, "info_widget_network");
    // Four rows placed straight on the page, without a scroll area.
    QGroupBox* box = addGroupBox(page, "grpBox_cu_other_setup", QRect(509, 0, RowWidth, 4 * RowHeight));
    addRow(box, 0, QStringLiteral("IP"), QStringLiteral("es_st_IP_KX40Setup_btn_s2"));
    addRow(box, 1, QStringLiteral("Local SFI"), QStringLiteral("es_st_LocalSFI_KX40Setup_btn_s2"));
    // Kept so that renameNetworkSetupButtons can retitle it Paired SFI.
    m_label_SystemName = addRow(box, 2, QStringLiteral("System Name"), QStringLiteral("es_st_SystemName_KX40Setup_btn_s2"));
    m_label_SystemName->setObjectName(QStringLiteral("label_SystemName"));
    addRow(box, 3, QStringLiteral("Group"), QStringLiteral("es_st_Group_KX40Setup_btn_2"));
}

void RiZ210Setup::setUpInformationWidgets()
{
    SetupDataInfo* setup = ESDataInfoClass::instance()->getSetupInfo();
    SetupDataInfo* local = ESDataInfoClass::instance()->getLocalSetupInfo();
    // Properties not found in the tree are skipped, so a name missing on one system only leaves
    // its row out of the table.
    const auto add = [](InformationWidget* table, SetupDataInfo* tree, const char* object,
                        std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (PropertyInfo* info = tree->getPropertyInfo(QLatin1String(name), QLatin1String(object)))
                table->addProperty(info);
        }
    };
    // Tka100 systems list KX40Setup, OptionsSetup and OtherSettings properties of the main setup;
    // other systems read the local display setup instead.
    if (SystemInformation::instance().isTka100()) {
        add(m_info_widget_network, setup, "KX40Setup", {"IP", "LocalSFI", "SystemName", "Group"});
        add(m_info_widget_display, setup, "KX40Setup", {"KX40SerialNumber", "MacAddress"});
        add(m_info_widget_display, setup, "OptionsSetup",
            {"TranscieverHardwareVersion", "TranscieverFirmwareVersion", "TransceiverSerialNumber"});
        add(m_info_widget_display, setup, "OtherSettings",
            {"NmeaPort1Status", "NmeaPort2Status", "TransceiverPortStatus"});
    } else {
        add(m_info_widget_network, local, "DisplaySetup", {"IP", "LocalSFI", "PairedSFI", "Group"});
        add(m_info_widget_display, local, "DisplaySetup", {"DisplaySerialNumber", "MacAddress"});
        add(m_info_widget_display, local, "OtherLocalSettings",
            {"NmeaPort1Status", "NmeaPort2Status", "NmeaPort3Status"});
    }
    // The software version is listed on every system, always last in the display table.
    add(m_info_widget_display, local, "DisplaySetup", {"SoftwareVersion"});
}

void RiZ210Setup::renameNetworkSetupButtons()
{
    // Each pair is an old and a new object name; the System Name row becomes the paired SFI row.
    const std::pair<const char*, const char*> names[] = {
        {"es_st_IP_KX40Setup_btn_s2", "ls_st_IP_DisplaySetup_btn"},
        {"es_st_LocalSFI_KX40Setup_btn_s2", "ls_st_LocalSFI_DisplaySetup_btn"},
        {"es_st_SystemName_KX40Setup_btn_s2", "ls_st_PairedSFI_DisplaySetup_btn"},
        {"es_st_Group_KX40Setup_btn_2", "ls_st_Group_DisplaySetup_btn"}};
    for (const auto& [from, to] : names)
        findChild<QPushButton*>(QLatin1String(from))->setObjectName(QLatin1String(to));
    m_label_SystemName->setText(QStringLiteral("Paired SFI"));
}

void RiZ210Setup::renameScreenSetupButtons()
{
    m_loop_test_button->setObjectName(QStringLiteral("ls_st_NMEALoopTest_OtherLocalSettings_btn"));
}

void RiZ210Setup::hideEchoColorRowsBAndC()
{
    // Only the Day page's A row drops its page letter; the A rows of the other presets keep
    // theirs.
    findChild<QLabel*>(QStringLiteral("Label_Page_A_EchogramColor_Day"))->setText(QStringLiteral("Echogram Color"));
    for (const char* preset : Presets) {
        // Eight rows in all, B and C on each of the four preset pages, are hidden with their
        // buttons.
        for (const char* runtimePage : {"B", "C"}) {
            findChild<QLabel*>(QStringLiteral("Label_Page_%1_EchogramColor_%2")
                                   .arg(QLatin1String(runtimePage), QLatin1String(preset)))
                ->hide();
            findChild<QPushButton*>(QStringLiteral("ls_st_EchogramColorPage%1_%2DimmingSetup_btn")
                                        .arg(QLatin1String(runtimePage), QLatin1String(preset)))
                ->hide();
        }
    }
}

void RiZ210Setup::createConnections()
{
    // The dimming screen's tab change reports the preset letter that picks the echogram colour
    // page.
    connect(m_dimming_setup_screen, &DimmingSetupScreen::currentTabChanged, this,
            &RiZ210Setup::showEchoColorButtons_ForSelectedDimmingSetupPreset);
    connect(m_dimming_setup_screen, &DimmingSetupScreen::dimmingAdjustedOrDefaultChanged, this,
            &RiZ210Setup::changeDimmingValueLabelText);
    // The button mirrors the alert setup's alarm SFI value whenever it changes; without that
    // property the button keeps the text set in setupDisplayPage.
    if (SetupPropertyInfo* alarmSfi = ESDataInfoClass::instance()->getSetupPropertyInfo(
            QStringLiteral("es"), QStringLiteral("AlarmSFI"), QStringLiteral("AlertSetup")))
        connect(alarmSfi, &PropertyInfo::valueChanged, m_alarm_sfi_button, &QPushButton::setText);
    connect(m_navigation_btn_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &RiZ210Setup::navigationButtonClicked);
    // Every change of the calibrate setting reaches showCalibrationDialog, including the reset to
    // 0 written after each answer.
    connect(displaySetup(), &CU_R210_Setup::CalibrateTouchScreenChanged, this, &RiZ210Setup::showCalibrationDialog);
    // The loop test button follows the test setting of the same tree its row is named for.
    if (SystemInformation::instance().isTka100())
        connect(ESDataClass::instance()->getESSetup()->getOtherSettings(), &ESOtherSettings::NMEALoopTestChanged,
                this, &RiZ210Setup::nmeaLoopTestChanged);
    else
        connect(ESDataClass::instance()->getLocalSetup()->getOtherLocalSettings(),
                &ESOtherLocalSettings::NMEALoopTestChanged, this, &RiZ210Setup::nmeaLoopTestChanged);
}

BaseScreen* RiZ210Setup::mainWindow() const
{
    // Null when the top window is not a BaseScreen; navigation then skips the config button
    // handling.
    return qobject_cast<BaseScreen*>(window());
}

CustomDialog* RiZ210Setup::dialog() const
{
    DialogHost* host = DialogHost::of(this);
    // Null when no DialogHost is found, in which case every question and message below is skipped.
    return host ? host->getCustomDialog() : nullptr;
}

// Edits the alarm SFI on the alert page's own button, so that its keyboard
// and protection apply.
void RiZ210Setup::on_AlarmSFI_alternative_btn_clicked()
{
    SetupPropertyInfo* alarmSfi = ESDataInfoClass::instance()->getSetupPropertyInfo(
        QStringLiteral("es"), QStringLiteral("AlarmSFI"), QStringLiteral("AlertSetup"));
    if (alarmSfi && alarmSfi->getButton())
        alarmSfi->getButton()->click();
}

void RiZ210Setup::navigationButtonClicked(QAbstractButton* button)
{
    if (BaseScreen* screen = mainWindow()) {
        // While a sub-page is open the main screen's config button is redirected to return to the
        // navigation page; navigateBackToNavigationPage undoes both steps.
        connect(screen, &BaseScreen::configButtonClicked, this, &RiZ210Setup::navigateBackToNavigationPage);
        screen->setEmitSignalWhenConfigBtnIsClicked(true);
    }
    const QString name = button->objectName();
    // Indexes follow setupUi: display 1, remote dimming 2, and any other name, the network button,
    // 3.
    m_stackedWidget->setCurrentIndex(name == QLatin1String("cu_setup_setup_btn")           ? 1
                                     : name == QLatin1String("cu_remotedimming_setup_btn") ? 2
                                                                                             : 3);
}

void RiZ210Setup::navigateBackToNavigationPage()
{
    if (BaseScreen* screen = mainWindow()) {
        disconnect(screen, &BaseScreen::configButtonClicked, this, &RiZ210Setup::navigateBackToNavigationPage);
        screen->setEmitSignalWhenConfigBtnIsClicked(false);
    }
    m_stackedWidget->setCurrentIndex(0);
}

void RiZ210Setup::showEchoColorButtons_ForSelectedDimmingSetupPreset(const QString& preset)
{
    // A letter's position is the preset's index in Presets, so "N" picks page 2, Night; an unknown
    // letter leaves the page as it is.
    static const QStringList letters{QStringLiteral("D"), QStringLiteral("K"), QStringLiteral("N"), QStringLiteral("O")};
    const int index = letters.indexOf(preset);
    if (index >= 0)
        m_echoColorStack->setCurrentIndex(index);
}

void RiZ210Setup::showCalibrationDialog(int value)
{
    CustomDialog* question = dialog();
    // A value of 0 is what resetCalibrationSetting writes, so it must not raise the question
    // again; nothing is asked while the screen is hidden or when there is no dialog.
    if (value == 0 || !isVisible() || !question)
        return;
    // The two answers lead to calibrateTouchScreen and destroyConnectionsToCalibrationDialog, and
    // both reset the setting and cut the dialog's connections.
    question->connectAnswers(this, &RiZ210Setup::calibrateTouchScreen,
                             &RiZ210Setup::destroyConnectionsToCalibrationDialog);
    question->showDialog(CalibrationQuestion, QStringLiteral("q"), 0);
}

// The setting is only a trigger: back to "Calibrate" and saved once answered.
void RiZ210Setup::resetCalibrationSetting()
{
    CU_R210_Setup* setup = displaySetup();
    setup->setCalibrateTouchScreen(0);
    setup->writeToFile();
}

void RiZ210Setup::disconnectDialog()
{
    if (CustomDialog* question = dialog())
        disconnect(question, nullptr, this, nullptr);
}

void RiZ210Setup::destroyConnectionsToCalibrationDialog()
{
    resetCalibrationSetting();
    disconnectDialog();
}

void RiZ210Setup::calibrateTouchScreen()
{
    resetCalibrationSetting();
    disconnectDialog();
    // The whole window is hidden while the tool uses the screen and shown again by
    // calibrationFinished; the start waits CalibrationStartDelayMs on a single-shot timer so the
    // hide is processed first.
    window()->hide();
    QTimer::singleShot(CalibrationStartDelayMs, this, &RiZ210Setup::startCalibration);
}

QString RiZ210Setup::calibrationProgram()
{
    return findProgram(QStringLiteral("ts_calibrate"));
}

QString RiZ210Setup::rebootProgram()
{
    const QString found = findProgram(QStringLiteral("reboot"));
    // Falls back to /sbin/reboot when the search finds nothing.
    return found.isEmpty() ? QStringLiteral("/sbin/reboot") : found;
}

// A tool that is missing or cannot start ends like one that ran, so the
// window always comes back.
void RiZ210Setup::startCalibration()
{
    const QString program = calibrationProgram();
    if (program.isEmpty()) {
        // A default-constructed result goes through the same end path as a finished run.
        m_calibration_result = CommandRunner::Result();
        calibrationFinished();
        return;
    }
    // The job ends the tool after CalibrationTimeLimitMs; its finished signal brings the result
    // back to calibrationFinished.
    m_calibration_process = CommandRunner::instance().start(program, {}, CalibrationTimeLimitMs);
    connect(m_calibration_process, &CommandJob::finished, this, [this](const CommandRunner::Result& result) {
        m_calibration_result = result;
        calibrationFinished();
    });
}

void RiZ210Setup::calibrationFinished()
{
    // The job deletes itself once it has reported its end.
    m_calibration_process = nullptr;
    window()->show();
    const CommandRunner::Result& result = m_calibration_result;
    // Only a run that started, did not time out and exited with code 0 leads to the reboot
    // question; any other end shows the failure message.
    if (result.started && !result.timedOut && result.exitCode == 0)
        showRebootDialog();
    else
        showCalibrationFailure();
}

void RiZ210Setup::showRebootDialog()
{
    CustomDialog* question = dialog();
    if (!question)
        return;
    // A yes runs rebootSystem; a no only disconnects from the dialog.
    question->connectAnswers(this, &RiZ210Setup::rebootSystem, &RiZ210Setup::destroyConnectionsToRebootDialog);
    question->showDialog(RebootQuestion, QStringLiteral("q"), 0);
}

void RiZ210Setup::showCalibrationFailure()
{
    qDebug().noquote() << "RiZ210Setup: touchscreen calibration failed, started:" << m_calibration_result.started
                       << "exit code:" << m_calibration_result.exitCode;
    if (CustomDialog* message = dialog())
        message->showDialog(CalibrationFailure, QStringLiteral("e"), 0);
}

void RiZ210Setup::rebootSystem()
{
    disconnectDialog();
    // The reboot command is started with no arguments and, unlike the calibration, no time limit
    // given here.
    CommandRunner::instance().start(rebootProgram(), {});
}

void RiZ210Setup::destroyConnectionsToRebootDialog()
{
    disconnectDialog();
}

// A running test cannot be started a second time from here.
void RiZ210Setup::nmeaLoopTestChanged(int value)
{
    m_loop_test_button->setEnabled(value == 0);
}

void RiZ210Setup::changeDimmingValueLabelText(const QString& suffix)
{
    // The suffix from the dimming screen is appended after the two-line row title.
    m_lbl_current_dimming_value->setText(QStringLiteral("Current Dimming \nValue ") + suffix);
}
