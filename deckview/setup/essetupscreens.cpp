/*
 * Builds the echo-sounder setup screens as a stack of twelve named pages. Some pages are filled
 * here with information tables and rows of named setting buttons; the others host screen classes
 * created in createHostedScreens. Each row button is recorded with its label in m_row_labels,
 * which lets setRowVisible and setRowEnabled act on whole rows found by object name. The
 * constructor builds the form, sets up the auto TVG handler and the information tables, fills the
 * comms pages and shapes the single-edited-page product. It then connects the hosted screens and
 * the printer signal. The alert type decides which identifier choices are invalid, and the channel
 * button cycles the port pages and the monitored port together.
 */
#include "essetupscreens.h"

#include "diagnostics/esdiagnosticssetupscreen.h"
#include "diagnostics/eviromentaltestscreen.h"
#include "setup/eshistoryscreen.h"
#include "setup/esloggingsetupscreen.h"
#include "setup/esruntimesetupscreen.h"
#include "setup/essetupsetupscreen.h"
#include "setup/setupform.h"

#include "binding/enumpropertyinfo.h"
#include "binding/esdatainfoclass.h"
#include "binding/setupdatainfo.h"
#include "binding/setuppropertyinfo.h"
#include "diagnostics/autotvgdialoghandler.h"
#include "settings/esdataclass.h"
#include "settings/escommunicationssetup.h"
#include "settings/eskx40setup.h"
#include "settings/essetup.h"
#include "system/systeminformation.h"
#include "widgets/auxstatesdisplayingwidget.h"
#include "widgets/informationwidget.h"
#include "widgets/serializablebasedgenericsetup.h"

#include <QDebug>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

namespace {

// The alert identifiers whose choices follow the alert type; the AC power
// identifiers keep all of theirs.
const QStringList alertIDList = {
    QStringLiteral("AlertShallowID"),         QStringLiteral("AlertDeepID"),
    QStringLiteral("AlertLostBottomID"),      QStringLiteral("AlertSystemFailureID"),
    QStringLiteral("AlertSystemInternalFailureID"), QStringLiteral("AlertPowerFailureID"),
    QStringLiteral("AlertPowerReductionID"),  QStringLiteral("AlertUnsynchronizedClockID"),
};

// Page size 800 × 446. addPage allows a minimum height of 440.
constexpr int PageWidth = 800;
constexpr int PageHeight = 446;
// The right-hand column of rows starts at x 509 and is RowWidth wide.
constexpr int ColumnX = 509;
using SetupForm::RowHeight;
using SetupForm::RowWidth;
// The height of each section header. The section lambda in buildAlertPage advances y by this
// amount.
constexpr int HeaderHeight = 31;
// Shared by every information table and by the aux lamp widget, so they line up on the left.
constexpr QRect TableGeometry(5, 5, 499, 436);
constexpr int TvgAutoValue = 65;
// Identifier indexes up to here are sorted by scheme, beyond the longest list.
constexpr int LastIdentifierIndex = 9;
// When the Printer value equals this, the depth row is shown in place of the echogram/marks and
// channel rows.
constexpr int LinePrinter = 5;

const QString HeaderStyle = QStringLiteral("QLabel{\nbackground-color:rgb(109, 109, 109);\n}\n");

// The rows of these pages: plain background styles, the button centred in
// the row and showing "-/-" until the binding fills it.
SetupForm::RowLook rowLook()
{
    SetupForm::RowLook look;
    look.blackText = false;
    look.button = SetupForm::CentredButton;
    look.buttonText = QStringLiteral("-/-");
    look.baseSizes = false;
    return look;
}

// The setup property info tree, held by the data info singleton.
SetupDataInfo* setupInfo()
{
    return ESDataInfoClass::instance()->getSetupInfo();
}

// Adds each named property of the object in list order. A name with no info is logged and skipped,
// so a table can be shorter than its list.
void addProperties(InformationWidget* table, SetupDataInfo* tree, const QString& object, const QStringList& names)
{
    for (const QString& name : names) {
        if (SetupPropertyInfo* info = tree->getSetupPropertyInfo(name, object))
            table->addProperty(info);
        else
            qDebug().noquote() << "EsSetupScreens: no information for" << object << name;
    }
}

} // namespace

EsSetupScreens::EsSetupScreens(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    m_auto_tvg_dialog_handler = new AutoTvgDialogHandler(this);
    // The handler works on the ES setup held by the data singleton and is given the auto TVG value
    // as it stands.
    m_auto_tvg_dialog_handler->setESSetup(ESDataClass::instance()->getESSetup());
    m_auto_tvg_dialog_handler->setTvgAutoValue(TvgAutoValue);
    setUpInformationWidgets();
    // Shows the first port name, which matches comms page 0, selected two lines below.
    m_com_number_button->setText(m_coms_info_table->getPortNames().value(0));
    connect(m_com_number_button, &QPushButton::clicked, this, &EsSetupScreens::comNumberButtonClicked);
    m_comms_pages->setCurrentIndex(0);
    setupPortMessageSettings();
    // Shaping runs before the hosted screens are connected, and only after setupUi and
    // setupPortMessageSettings have created every row it renames or hides.
    if (SystemInformation::instance().isTka100())
        shapeForTka100();
    // The hosted screens exist since setupUi, so their title signals can be relayed now.
    connectHostedScreens();
    // Not called now: the print rows keep their form state until Printer is written.
    connect(ESDataClass::instance()->getESSetup()->getKX40Setup(), &ESKX40Setup::PrinterChanged, this,
            &EsSetupScreens::setVisible_LinePrinterButtons);
}

// ------------------------------------------------------------------ form

void EsSetupScreens::setupUi()
{
    setObjectName(QStringLiteral("es_setup_screens"));
    resize(PageWidth, PageHeight);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stacked_es_setup"));
    m_stack->setGeometry(0, 0, PageWidth, PageHeight);
    // Stack indexes follow this order: runtime is 0 and print is 11. Titles become accessible
    // names. The logging, aux and environmental test pages get empty ones.
    addPage("page_es_runtime_setup", QStringLiteral("ES Runtime Setup"));
    buildAlertPage(addPage("page_es_alert_setup", QStringLiteral("ES Alert Setup")));
    addPage("page_es_diagnostics_setup", QStringLiteral("ES Diagnostics Setup"));
    addPage("page_es_es_setup", QStringLiteral("ES Setup"));
    buildCommsPage(addPage("page_es_comms_setup", QStringLiteral("ES Communications Setup")));
    addPage("page_es_logging_setup", QString());
    buildAuxPage(addPage("page_es_aux_setup", QString()));
    addPage("page_es_history_setup", QStringLiteral("ES History Screen"));
    buildKx40Page(addPage("page_es_kx40_setup", QStringLiteral("KX40 Setup")));
    buildWindowsScreenPage(addPage("page_es_windowsscreen_setup", QStringLiteral("Windows Screen Setup")));
    addPage("page_es_enviromentaltestscreen_setup", QString());
    buildPrintPage(addPage("page_es_print_setup", QStringLiteral("Print Setup")));
    // Runs after every page is added, because each hosted screen is parented to a page found by
    // name.
    createHostedScreens();
    // The last page added, print setup, is shown first.
    m_stack->setCurrentIndex(m_stack->count() - 1);
}

QWidget* EsSetupScreens::addPage(const char* name, const QString& title)
{
    // Created without a parent. addWidget makes the stack its parent.
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    page->setAccessibleName(title);
    page->setMinimumSize(PageWidth, 440);
    page->resize(PageWidth, PageHeight);
    m_stack->addWidget(page);
    return page;
}

// The screens of the hosted pages, one per page; each stand-in gives way
// to its screen class here alone.
void EsSetupScreens::createHostedScreens()
{
    const auto place = [this](QWidget* screen, const char* name) {
        screen->setObjectName(QLatin1String(name));
        screen->setGeometry(0, 0, PageWidth, PageHeight);
    };
    // Finds the page by object name among the stack's descendants.
    const auto page = [this](const char* pageName) { return m_stack->findChild<QWidget*>(QLatin1String(pageName)); };
    m_es_runtime_setup = new ESRuntimeSetupScreen(page("page_es_runtime_setup"));
    place(m_es_runtime_setup, "es_runtime_setup");
    m_es_diagnostics_setup = new ESDiagnosticsSetupScreen(page("page_es_diagnostics_setup"));
    place(m_es_diagnostics_setup, "es_diagnostics_setup");
    m_es_setup_setup = new ESSetupSetupScreen(page("page_es_es_setup"));
    place(m_es_setup_setup, "es_setup_setup");
    m_es_logging_setup = new ESLoggingSetupScreen(page("page_es_logging_setup"));
    place(m_es_logging_setup, "es_logging_setup");
    m_es_history_screen = new ESHistoryScreen(page("page_es_history_setup"));
    place(m_es_history_screen, "es_history_screen");
    m_enviromental_test_widget = new EviromentalTestScreen(page("page_es_enviromentaltestscreen_setup"));
    place(m_enviromental_test_widget, "enviromental_test_widget");
}

// The system setup and logging screens name their sub-pages in the right
// title; their signals of the same name are relayed here once they exist:
//   connect(setup screen, &ESSetupSetupScreen::signalRightTitleLabelText,
//           this, &EsSetupScreens::signalRightTitleLabelText);
//   connect(logging screen, &ESLoggingSetupScreen::signalRightTitleLabelText,
//           this, &EsSetupScreens::signalRightTitleLabelText);
void EsSetupScreens::connectHostedScreens()
{
    // A signal-to-signal connection, so the title text passes through unchanged.
    connect(m_es_setup_setup, &ESSetupSetupScreen::signalRightTitleLabelText, this,
            &EsSetupScreens::signalRightTitleLabelText);
    connect(m_es_logging_setup, &ESLoggingSetupScreen::signalRightTitleLabelText, this,
            &EsSetupScreens::signalRightTitleLabelText);
}

// The system setup screen's one-time set-up (its init()) goes here.
void EsSetupScreens::initHostedScreens()
{
    // Reached only through init, which the m_initialized flag guards, so this runs once.
    m_es_setup_setup->init();
}

// The diagnostics screen takes the shared dialog too (its setCustomDialog).
void EsSetupScreens::handDialogToHostedScreens(CustomDialog* dialog)
{
    m_es_diagnostics_setup->setCustomDialog(dialog);
}

QWidget* EsSetupScreens::getScopeWidget() const
{
    // Delegates to the diagnostics screen.
    return m_es_diagnostics_setup->getScopeWidget();
}

QPushButton* EsSetupScreens::addRow(QWidget* parent, int y, bool lighter, const QString& text,
                                    const char* buttonName, const QString& buttonText)
{
    static const SetupForm::RowLook look = rowLook();
    // The shading flag is passed inverted: lighter true reaches SetupForm::addRow as false.
    const SetupForm::Row row = SetupForm::addRow(parent, y, !lighter, text, QLatin1String(buttonName), look);
    // An empty buttonText keeps the "-/-" from rowLook until the binding fills it.
    if (!buttonText.isEmpty())
        row.button->setText(buttonText);
    // Maps the button to its label, so setRowVisible can show or hide the row as one.
    m_row_labels.insert(row.button, row.label);
    return row.button;
}

QLabel* EsSetupScreens::addHeader(QWidget* parent, int y, const QString& text)
{
    // A centred 14-point label, RowWidth wide and 31 tall, on the grey header style.
    auto* header = new QLabel(text, parent);
    header->setGeometry(0, y, RowWidth, HeaderHeight);
    header->setAlignment(Qt::AlignCenter);
    SetupForm::setPoints(header, 14);
    header->setStyleSheet(HeaderStyle);
    return header;
}

InformationWidget* EsSetupScreens::addInformationWidget(QWidget* page, const char* name)
{
    auto* table = new InformationWidget(page);
    table->setObjectName(QLatin1String(name));
    table->setGeometry(TableGeometry);
    return table;
}

void EsSetupScreens::buildAlertPage(QWidget* page)
{
    m_info_alert = addInformationWidget(page, "info_widget_alert");
    auto* area = new QScrollArea(page);
    area->setObjectName(QStringLiteral("scrollArea_6"));
    area->setGeometry(ColumnX, 0, RowWidth, PageHeight);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(false);
    m_alert_scroll_contents = new QWidget;
    m_alert_scroll_contents->setObjectName(QStringLiteral("scrollAreaWidgetContents_8"));
    // The three sections take 3 × 31 + 16 × 64 = 1117 of these 1124 pixels.
    m_alert_scroll_contents->resize(290, 1124);
    auto* group = new QGroupBox(m_alert_scroll_contents);
    group->setObjectName(QStringLiteral("grpBox_es_alert_setup"));
    group->setGeometry(0, 0, 290, 1124);
    group->setStyleSheet(QStringLiteral("QGroupBox{border:none; margin:0px; padding:0px;}"));
    m_alert_group = group;

    struct Row {
        const char* text;
        const char* button;
    };
    // y is passed by reference so each section starts where the last one ended. Shading restarts
    // at lighter after every header.
    const auto section = [this, group](int& y, const char* header, std::initializer_list<Row> rows) {
        addHeader(group, y, QLatin1String(header));
        y += HeaderHeight;
        bool lighter = true;
        for (const Row& row : rows) {
            addRow(group, y, lighter, QLatin1String(row.text), row.button);
            y += RowHeight;
            lighter = !lighter;
        }
    };
    int y = 0;
    // Ends at 31 + 2 × 64 = 159.
    section(y, "Alert Values",
            {{"Shallow Water\n(Keel)", "es_st_AlarmShallow_AlertSetup_btn_3"},
             {"Deep Water\n(Keel)", "es_st_AlertDeep_AlertSetup_btn_3"}});
    // Ends at 159 + 31 + 4 × 64 = 446.
    section(y, "Settings",
            {{"Alert Group", "es_st_AlertGroup_AlertSetup_btn_1"},
             {"BAM/CAM SFI", "es_st_AlarmSFI_AlertSetup_btn_1"},
             {"Alert Type", "es_st_AlertType_AlertSetup_btn_3"},
             {"Escalation time", "es_st_EscalationTime_AlertSetup_btn_3"}});
    // Ends at 446 + 31 + 10 × 64 = 1117.
    section(y, "Alerts",
            {{"Shallow Water", "es_st_AlertShallowID_AlertSetup_btn_3"},
             {"Deep", "es_st_AlertDeepID_AlertSetup_btn_3"},
             {"Lost Bottom", "es_st_AlertLostBottomID_AlertSetup_btn_3"},
             {"System Failure", "es_st_AlertSystemFailureID_AlertSetup_btn_3"},
             {"System Internal\nFailure", "es_st_AlertSystemInternalFailureID_AlertSetup_btn_3"},
             {"Power Failure\n24VDC", "es_st_AlertPowerFailureID_AlertSetup_btn_4"},
             {"Power Reduction\n24VDC", "es_st_AlertPowerReductionID_AlertSetup_btn_4"},
             {"Power Failure AC", "es_st_AlertPowerFailureAcID_AlertSetup_btn_5"},
             {"Power Reduction\nAC", "es_st_AlertPowerReductionAcID_AlertSetup_btn_5"},
             {"Unsynchronized\nClock", "es_st_AlertUnsynchronizedClockID_AlertSetup_btn_4"}});
    // Set after the rows are added, on the contents sized above.
    area->setWidget(m_alert_scroll_contents);
}

void EsSetupScreens::buildCommsPage(QWidget* page)
{
    m_coms_info_table = new CommunicationInformationTable(page);
    m_coms_info_table->setObjectName(QStringLiteral("ES_CommunicationInformationWifget"));
    m_coms_info_table->setGeometry(20, 5, 400, 380);
    struct Legend {
        const char* text;
        const char* color;
        QPoint at;
    };
    // One legend label per message class, in two columns at x 20 and x 255.
    const Legend legends[] = {{"Valid message", "green", {20, 390}},
                              {"Unrecognized message", "blue", {255, 390}},
                              {"Message with invalid data", "rgb(215, 215, 0)", {20, 415}},
                              {"Message with error", "rgb(255, 69, 0)", {255, 415}}};
    for (const Legend& legend : legends) {
        auto* label = new QLabel(QLatin1String(legend.text), page);
        label->setGeometry(QRect(legend.at, QSize(235, 25)));
        SetupForm::setPoints(label, 12);
        label->setStyleSheet(QStringLiteral("background-color: transparent; color: %1;").arg(QLatin1String(legend.color)));
    }
    auto* header = new QWidget(page);
    header->setGeometry(510, 0, RowWidth, RowHeight);
    // The channel row sits in its own widget above the port pages. Its text starts as "NMEA 1",
    // and the constructor replaces it with the first port name.
    m_com_number_button = addRow(header, 0, true, QStringLiteral("Channel"), "ComNumber_btn", QStringLiteral("NMEA 1"));
    // The label comes from m_row_labels, where addRow recorded it.
    m_row_labels.value(m_com_number_button)->setObjectName(QStringLiteral("label_44"));
    m_comms_pages = new QStackedWidget(page);
    m_comms_pages->setObjectName(QStringLiteral("stackedCommunicationsWidget"));
    // Placed one row height down, under the channel row. setupPortMessageSettings adds its pages.
    m_comms_pages->setGeometry(510, RowHeight, 292, 384);
}

void EsSetupScreens::buildAuxPage(QWidget* page)
{
    auto* lamps = new AuxStatesDisplayingWidget(page);
    lamps->setObjectName(QStringLiteral("AuxStatesIndicationWidget"));
    lamps->setGeometry(TableGeometry);
    auto* group = new QGroupBox(page);
    group->setObjectName(QStringLiteral("grpBox_es_aux_setup"));
    // Six rows of 64 pixels make 384. Even indexes are lighter.
    group->setGeometry(ColumnX, 0, RowWidth, 6 * RowHeight);
    group->setStyleSheet(QStringLiteral("QGroupBox{border:none; margin:0px; padding:0px;}"));
    const char* const rows[][2] = {{"Aux 1 Output", "es_st_AuxOutput1_AUXSetup_btn"},
                                   {"Aux 2 Output", "es_st_AuxOutput2_AUXSetup_btn"},
                                   {"Aux 3 Relay", "es_st_AuxOutput3Relay_AUXSetup_btn"},
                                   {"Aux 4 Input", "es_st_AuxInput4_AUXSetup_btn"},
                                   {"Shallow Limit", "es_st_ShallowLimit_AUXSetup_btn"},
                                   {"Deep Limit", "es_st_DeepLimit_AUXSetup_btn"}};
    for (int i = 0; i < 6; ++i)
        addRow(group, i * RowHeight, i % 2 == 0, QLatin1String(rows[i][0]), rows[i][1]);
}

void EsSetupScreens::buildKx40Page(QWidget* page)
{
    m_info_jb_setup = addInformationWidget(page, "info_widget_jb_setup");
    auto* group = new QGroupBox(page);
    group->setObjectName(QStringLiteral("grpBox_es_kx40_setup"));
    group->setGeometry(ColumnX, 0, RowWidth, 4 * RowHeight);
    group->setStyleSheet(QStringLiteral("QGroupBox{border:none; margin:0px; padding:0px;}"));
    m_kx40_group = group;
    // Each entry gives the label, the button name and the preset button text. Group starts as
    // "NAVD".
    const char* const rows[][3] = {{"IP", "es_st_IP_KX40Setup_btn_s", "-/-"},
                                   {"Local SFI", "es_st_LocalSFI_KX40Setup_btn_s", "-/-"},
                                   {"Group", "es_st_Group_KX40Setup_btn", "NAVD"},
                                   {"System Name", "es_st_SystemName_KX40Setup_btn_s", "-/-"}};
    for (int i = 0; i < 4; ++i)
        addRow(group, i * RowHeight, i % 2 == 0, QLatin1String(rows[i][0]), rows[i][1], QLatin1String(rows[i][2]));
}

void EsSetupScreens::buildWindowsScreenPage(QWidget* page)
{
    m_info_windowsscreen = addInformationWidget(page, "info_widget_windowsscreen");
    auto* rows = new QWidget(page);
    rows->setGeometry(ColumnX, 0, RowWidth, 2 * RowHeight);
    addRow(rows, 0, true, QStringLiteral("Local SFI"), "WindowsLocalSfi_alternative_btn");
    addRow(rows, RowHeight, false, QStringLiteral("Paired SFI"), "WindowsPairedSfi_alternative_btn");
}

void EsSetupScreens::buildPrintPage(QWidget* page)
{
    m_info_print = addInformationWidget(page, "info_widget_print");
    auto* rows = new QWidget(page);
    rows->setGeometry(ColumnX, 0, RowWidth, 7 * RowHeight);
    const char* const list[][3] = {{"Printing", "es_st_PrintingOnOff_KX40Setup_btn", nullptr},
                                   {"Printer", "es_st_Printer_KX40Setup_btn", nullptr},
                                   {"Print Echogram \nand/or Marks", "es_st_PrintEchoMarks_KX40Setup_btn", "label_36"},
                                   {"Print Channel", "es_st_PrintChannel_KX40Setup_btn", "label_35"},
                                   {"Depth", "es_st_PrintDepth_KX40Setup_btn", "label_Depth"},
                                   {"GPS 1", "es_st_PrintGPS1_KX40Setup_btn", "label_GPS1"},
                                   {"GPS 2", "es_st_PrintGPS2_KX40Setup_btn", "label_GPS2"}};
    for (int i = 0; i < 7; ++i) {
        QPushButton* button = addRow(rows, i * RowHeight, i % 2 == 0, QLatin1String(list[i][0]), list[i][1]);
        // Entries with nullptr leave their labels unnamed. The others get the given label object
        // names.
        if (list[i][2])
            m_row_labels.value(button)->setObjectName(QLatin1String(list[i][2]));
    }
}

void EsSetupScreens::setRowVisible(const char* buttonName, bool visible)
{
    // Takes the first descendant with that name. The label recorded by addRow follows its button.
    auto* button = findChild<QPushButton*>(QLatin1String(buttonName));
    button->setVisible(visible);
    m_row_labels.value(button)->setVisible(visible);
}

void EsSetupScreens::setRowEnabled(const char* buttonName, bool enabled)
{
    // Only the button changes. The label stays as it is.
    findChild<QPushButton*>(QLatin1String(buttonName))->setEnabled(enabled);
}

// ------------------------------------------------------------ behaviour

void EsSetupScreens::init()
{
    // Later calls return at once, so the hosted screens are set up only once.
    if (m_initialized)
        return;
    m_initialized = true;
    initHostedScreens();
}

void EsSetupScreens::setCustomDialog(CustomDialog* dialog)
{
    // The same dialog goes to the diagnostics screen and to the auto TVG handler.
    m_dialog = dialog;
    handDialogToHostedScreens(dialog);
    m_auto_tvg_dialog_handler->setDialog(dialog);
}

void EsSetupScreens::setUpInformationWidgets()
{
    const SystemInformation& identity = SystemInformation::instance();
    const QString alertSetup = QStringLiteral("AlertSetup");
    // The alert table lists five fixed properties followed by the eight identifiers in
    // alertIDList.
    addProperties(m_info_alert, setupInfo(), alertSetup,
                  QStringList{QStringLiteral("AlarmShallow"), QStringLiteral("AlertDeep"),
                              QStringLiteral("AlertGroup"), QStringLiteral("AlertType"),
                              QStringLiteral("EscalationTime")}
                      + alertIDList);
    const QString kx40 = QStringLiteral("KX40Setup");
    addProperties(m_info_jb_setup, setupInfo(), kx40,
                  {QStringLiteral("IP"), QStringLiteral("LocalSFI"), QStringLiteral("Group"),
                   QStringLiteral("SystemName"), QStringLiteral("KX40SerialNumber"), QStringLiteral("MacAddress"),
                   QStringLiteral("SoftwareVersion")});
    // The KX40 table also shows the transceiver properties from OptionsSetup, after the KX40 ones.
    addProperties(m_info_jb_setup, setupInfo(), QStringLiteral("OptionsSetup"),
                  {QStringLiteral("TranscieverHardwareVersion"), QStringLiteral("TranscieverFirmwareVersion"),
                   QStringLiteral("TransceiverSerialNumber")});
    // Only this product adds the three logging space properties.
    if (identity.isTka200())
        addProperties(m_info_jb_setup, setupInfo(), kx40,
                      {QStringLiteral("InternalLoggingSpace"), QStringLiteral("UsbLoggingSpace"),
                       QStringLiteral("SdLoggingSpace")});
    // This table takes its properties from the local setup info, not the setup info.
    if (identity.isWindows() && identity.isTka100())
        addProperties(m_info_windowsscreen, ESDataInfoClass::instance()->getLocalSetupInfo(),
                      QStringLiteral("DisplaySetup"), {QStringLiteral("LocalSFI"), QStringLiteral("PairedSFI")});
    // changeAlertsIDs runs only when AlertType's value changes, not now.
    if (SetupPropertyInfo* alertType = setupInfo()->getSetupPropertyInfo(QStringLiteral("AlertType"), alertSetup))
        connect(alertType, &PropertyInfo::valueChanged, this, &EsSetupScreens::changeAlertsIDs);
}

// The second serial port shows only its speed; the UDP port has none.
void EsSetupScreens::setupPortMessageSettings()
{
    m_communications_setup = ESDataClass::instance()->getESSetup()->getCommunicationsSetup();
    // Ports in page order: NMEA 1, NMEA 2, UDP. The shown and leftOut lists are indexed the same
    // way.
    const QList<SerializableClass*> ports = {m_communications_setup->getNmeaPort1Setup(),
                                             m_communications_setup->getNmeaPort2Setup(),
                                             m_communications_setup->getUdpPortSetup()};
    const QList<QStringList> shown = {{}, {QStringLiteral("Baud")}, {}};
    const QList<QStringList> leftOut = {{QStringLiteral("InputEnabled")},
                                        {QStringLiteral("InputEnabled")},
                                        {QStringLiteral("InputEnabled"), QStringLiteral("Baud")}};
    for (int i = 0; i < ports.size(); ++i) {
        auto* page = new QWidget;
        m_comms_pages->addWidget(page);
        auto* setup = new SerializableBasedGenericSetup(page);
        // Each setup is sized to the whole comms stack, 292 × 384.
        setup->init(ports.at(i), m_comms_pages->size(), shown.at(i), leftOut.at(i));
    }
}

// The page and the monitored port change together; the third serial port
// is not offered.
void EsSetupScreens::comNumberButtonClicked()
{
    // The names are read once, at the first click.
    static const QStringList portNames = m_coms_info_table->getPortNames();
    // Cycles the pages 0, 1, 2 and back to 0.
    const int pageIndex = (m_comms_pages->currentIndex() + 1) % m_comms_pages->count();
    m_comms_pages->setCurrentIndex(pageIndex);
    // For example, page 2 maps to port 3, so the button shows portNames.value(3) and the table
    // monitors port 3. Port 2 is never chosen.
    const int port = getTKA100ComChannelNumber(pageIndex);
    m_com_number_button->setText(portNames.value(port));
    m_coms_info_table->changeSourceChannel(port);
}

int EsSetupScreens::getTKA100ComChannelNumber(int pageIndex)
{
    switch (pageIndex) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 3;
    // An unknown page is logged and falls back to port 0.
    default:
        qDebug().noquote() << "Wrong port number: EsSetupScreens::getNextComNumber() !";
        return 0;
    }
}

// Each identifier list alternates the two sentence schemes after an
// optional "OFF": even indexes belong to one, odd ones to the other.
void EsSetupScreens::changeAlertsIDs(QString alertType)
{
    // A type containing "ALF" makes the even indexes invalid. Any other type makes the odd ones
    // invalid.
    const bool alf = alertType.contains(QLatin1String("ALF"));
    for (const QString& name : alertIDList) {
        EnumPropertyInfo* info = setupInfo()->getEnumPropertyInfo(name, QStringLiteral("AlertSetup"));
        if (!info)
            continue;
        // With "OFF" present, start is 1, so indexes 1 to 9 split into odd 1, 3, 5, 7, 9 and even
        // 2, 4, 6, 8. Without it, index 0 joins the even list. "OFF" itself is never marked
        // invalid.
        const int start = info->getEnumListInCurrentUnit().contains(QLatin1String("OFF")) ? 1 : 0;
        QList<int> even;
        QList<int> odd;
        for (int index = start; index <= LastIdentifierIndex; ++index)
            (index % 2 == 0 ? even : odd).append(index);
        info->setListOfInvalidIndexes(alf ? even : odd, true);
    }
}

void EsSetupScreens::setVisible_LinePrinterButtons(int printer)
{
    // Printer value 5 hides and disables the echogram/marks and channel rows and shows the depth
    // row. Any other value does the reverse.
    const bool linePrinter = printer == LinePrinter;
    setRowVisible("es_st_PrintEchoMarks_KX40Setup_btn", !linePrinter);
    setRowEnabled("es_st_PrintEchoMarks_KX40Setup_btn", !linePrinter);
    setRowVisible("es_st_PrintChannel_KX40Setup_btn", !linePrinter);
    setRowEnabled("es_st_PrintChannel_KX40Setup_btn", !linePrinter);
    setRowVisible("es_st_PrintDepth_KX40Setup_btn", linePrinter);
    setRowEnabled("es_st_PrintDepth_KX40Setup_btn", linePrinter);
}

void EsSetupScreens::setVisible_GpsPrintButtons(int mode)
{
    // Mode 1 shows both GPS rows. Mode 0 hides and disables them. Other modes hide them and leave
    // their enabled state as it was.
    setRowVisible("es_st_PrintGPS1_KX40Setup_btn", mode == 1);
    setRowVisible("es_st_PrintGPS2_KX40Setup_btn", mode == 1);
    if (mode == 0) {
        setRowEnabled("es_st_PrintGPS1_KX40Setup_btn", false);
        setRowEnabled("es_st_PrintGPS2_KX40Setup_btn", false);
    }
}

// Before the setup side binds its buttons by name: these rows of this
// product inform through their table only.
void EsSetupScreens::shapeForTka100()
{
    // Renaming the KX40 buttons means the name-based binding no longer finds them.
    hideAndRenameKX40SetupButtons();
    if (SystemInformation::instance().isWindows())
        renameWindowsSfiButtons();
    setRowVisible("es_st_PrintChannel_KX40Setup_btn", false);
    setRowVisible("es_st_AlertPowerFailureAcID_AlertSetup_btn_5", false);
    setRowVisible("es_st_AlertPowerReductionAcID_AlertSetup_btn_5", false);
    auto* clock = findChild<QPushButton*>(QStringLiteral("es_st_AlertUnsynchronizedClockID_AlertSetup_btn_4"));
    QLabel* clockLabel = m_row_labels.value(clock);
    // Moves the clock row up by twice its label height, into the room of the two hidden AC rows
    // just above it.
    const int up = 2 * clockLabel->height();
    clockLabel->move(clockLabel->x(), clockLabel->y() - up);
    clock->move(clock->x(), clock->y() - up);
    // The group is refitted, then the contents take its height, so scrolling ends at the moved
    // clock row.
    m_alert_group->adjustSize();
    m_alert_scroll_contents->resize(m_alert_scroll_contents->width(), m_alert_group->height());
    setRowVisible("es_st_PrintGPS1_KX40Setup_btn", false);
    setRowVisible("es_st_PrintGPS2_KX40Setup_btn", false);
}

void EsSetupScreens::hideAndRenameKX40SetupButtons()
{
    // Every push button in the KX40 group is renamed in findChildren order, for example
    // "Unused_btn_jb_setup_0".
    const QList<QPushButton*> buttons = m_kx40_group->findChildren<QPushButton*>();
    for (int i = 0; i < buttons.size(); ++i)
        buttons.at(i)->setObjectName(QStringLiteral("Unused_btn_jb_setup_") + QString::number(i));
}

void EsSetupScreens::renameWindowsSfiButtons()
{
    // The new names follow the ls_st_<property>_DisplaySetup_btn pattern of the DisplaySetup
    // properties in the windows screen table.
    findChild<QPushButton*>(QStringLiteral("WindowsLocalSfi_alternative_btn"))
        ->setObjectName(QStringLiteral("ls_st_LocalSFI_DisplaySetup_btn"));
    findChild<QPushButton*>(QStringLiteral("WindowsPairedSfi_alternative_btn"))
        ->setObjectName(QStringLiteral("ls_st_PairedSFI_DisplaySetup_btn"));
}
