/*
 * Builds the logging setup page as a stack of three pages: a navigation page with two buttons, a
 * page of history logging rows, and a communications page whose inner stack of input, output and
 * error rows is switched by exclusive tab buttons. The rows and their buttons come from SetupForm
 * and are named after the settings they edit. Each page's title is held in its accessible
 * description and emitted whenever the outer stack changes page. Leaving the navigation page asks
 * the BaseScreen window to report its config button, and that report brings the navigation page
 * back and withdraws the request.
 */
#include "esloggingsetupscreen.h"

#include "setupform.h"

#include "screens/basescreen.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

namespace {

// Page indexes follow the order in which setupUi adds the pages.
constexpr int NavigationPage = 0;
constexpr int HistoryPage = 1;
constexpr int CommunicationsPage = 2;
const QSize PageSize(801, 447);

// The row's label text and the object name of its button.
struct Row
{
    const char* label;
    const char* button;
};

// Each row's index is its place in the list, so rows are stacked in list order.
void addRows(QWidget* parent, const QList<Row>& rows)
{
    for (int i = 0; i < rows.size(); ++i)
        SetupForm::addRow(parent, i, QString::fromUtf8(rows.at(i).label), QLatin1String(rows.at(i).button));
}

} // namespace

ESLoggingSetupScreen::ESLoggingSetupScreen(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    // Connected after setupUi because both button groups are created there.
    connect(m_navigation_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ESLoggingSetupScreen::navigationButtonClicked);
    connect(m_comms_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ESLoggingSetupScreen::commsNavigationButtonClicked);
    m_stacked->setCurrentIndex(NavigationPage);
    m_comms_stacked->setCurrentIndex(0);
    emit signalRightTitleLabelText(m_stacked->widget(NavigationPage)->accessibleDescription());
}

ESLoggingSetupScreen::~ESLoggingSetupScreen() = default;

void ESLoggingSetupScreen::setupUi()
{
    setObjectName(QStringLiteral("es_logging_setup"));
    resize(PageSize);
    setBaseSize(PageSize);
    m_stacked = new QStackedWidget(this);
    m_stacked->setObjectName(QStringLiteral("stacked_es_logging_setup"));
    m_stacked->setGeometry(QRect(QPoint(0, 0), PageSize));
    setupNavigationPage();
    setupHistoryPage();
    setupCommunicationsPage();
    // Connects on_stacked_es_logging_setup_currentChanged by object name, so it must run after the
    // stacked widget is named; renaming that widget or the slot silently drops the title updates.
    QMetaObject::connectSlotsByName(this);
}

QWidget* ESLoggingSetupScreen::addPage(QStackedWidget* stack, const char* name, const QString& title)
{
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    // The title is kept as the accessible description, which the constructor and the page-change
    // slot emit.
    page->setAccessibleDescription(title);
    stack->addWidget(page);
    return page;
}

QPushButton* ESLoggingSetupScreen::addNavigationButton(QWidget* parent, const char* name, const QString& text,
                                                        int y, const char* background)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Buttons share one column at x 421, each 88 high, so the second starts at y 88 directly below
    // the first.
    button->setGeometry(421, y, 380, 88);
    button->setBaseSize(380, 88);
    button->setStyleSheet(QStringLiteral("QPushButton{background-color:%1; color:rgb(0, 0, 0); border:none;}")
                              .arg(QLatin1String(background)));
    SetupForm::setPoints(button, 22);
    // Joining the group routes the click to navigationButtonClicked, so the group must exist
    // before any button is added.
    m_navigation_group->addButton(button);
    return button;
}

QWidget* ESLoggingSetupScreen::addRowsArea(QWidget* page, const char* name, const QRect& geometry, int rows)
{
    auto* area = new QScrollArea(page);
    area->setObjectName(QLatin1String(name));
    area->setGeometry(geometry);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The contents keep their fixed size of rows times the row height, so the area scrolls once
    // the rows are taller than its geometry.
    area->setWidgetResizable(false);
    area->setFrameShape(QFrame::NoFrame);
    auto* contents = new QWidget;
    contents->setObjectName(QLatin1String(name) + QStringLiteral("_contents"));
    contents->resize(SetupForm::RowWidth, rows * SetupForm::RowHeight);
    area->setWidget(contents);
    return contents;
}

void ESLoggingSetupScreen::setupNavigationPage()
{
    QWidget* page = addPage(m_stacked, "page_navigate", QStringLiteral("Logging Setup"));
    m_navigation_group = new QButtonGroup(this);
    m_navigation_group->setObjectName(QStringLiteral("logging_stp_btn_group"));
    addNavigationButton(page, "history_setup_btn", QStringLiteral("HISTORY"), 0, "rgb(206, 206, 206)");
    addNavigationButton(page, "communications_setup_btn", QStringLiteral("COMMUNICATIONS"), 88, "rgb(149, 149, 149)");
}

void ESLoggingSetupScreen::setupHistoryPage()
{
    QWidget* page = addPage(m_stacked, "page_history", QStringLiteral("History Logging"));
    // Six rows, matching the six history settings added below.
    QWidget* contents = addRowsArea(page, "scrollArea_2", QRect(510, 0, 291, 386), 6);
    auto* group = new QGroupBox(contents);
    group->setObjectName(QStringLiteral("grpBox_page_a"));
    group->setGeometry(0, 0, SetupForm::RowWidth, 6 * SetupForm::RowHeight);
    group->setStyleSheet(QStringLiteral("QGroupBox{border:none; margin:0px; padding:0px;}"));
    addRows(group, {{"Log To", "es_st_LogToDevice_HistorySetup_btn"},
                    {"History \nLogging", "es_st_LongTermLogging_HistorySetup_btn"},
                    {"Echogram PDF \nLogging", "es_st_EchogramPdfLogging_HistorySetup_btn"},
                    {"Marks PDF \nLogging", "es_st_MarksPdfLogging_HistorySetup_btn"},
                    {"Logging Mode\n(History, PDF)", "es_st_Mode_HistorySetup_btn"},
                    {"Raw Data\nLogging", "es_st_RawDataLogging_HistorySetup_btn"}});
}

void ESLoggingSetupScreen::setupCommunicationsPage()
{
    QWidget* page = addPage(m_stacked, "page_communications", QStringLiteral("Communications Logging"));
    m_comms_group = new QButtonGroup(this);
    m_comms_group->setObjectName(QStringLiteral("comms_nav_btn_group"));
    // Exclusive, so only one tab stays checked at a time.
    m_comms_group->setExclusive(true);
    QPushButton* input = SetupForm::addTabButton(page, "input_nav_btn", QStringLiteral("Input"), 20, 390, 110, 41);
    // Input starts checked to match the inner stack's first page, which the constructor selects.
    input->setChecked(true);
    m_comms_group->addButton(input);
    m_comms_group->addButton(
        SetupForm::addTabButton(page, "output_nav_btn", QStringLiteral("Output"), 132, 390, 110, 41));
    m_comms_group->addButton(
        SetupForm::addTabButton(page, "error_nav_btn", QStringLiteral("Input Error"), 244, 390, 110, 41));

    SetupForm::RowLook logToLook;
    logToLook.x = 509;
    logToLook.baseSizes = false;
    QLabel* log_to = SetupForm::addRow(page, 0, true, QStringLiteral("Log To"),
                                       QStringLiteral("es_st_LogToDevice_CommonLoggingSetup_btn"), logToLook)
                         .label;
    log_to->setObjectName(QStringLiteral("label_44"));
    // Set off from the port rows below it.
    log_to->setStyleSheet(QStringLiteral(
        "background-color:rgb(149, 149, 149); color:rgb(0, 0, 0); border-bottom:4px solid rgb(80, 80, 80);"));

    m_comms_stacked = new QStackedWidget(page);
    m_comms_stacked->setObjectName(QStringLiteral("comms_stacked_widget"));
    // The inner stack fills the page height below the Log To row: 447 minus one row height.
    const QRect area(0, 0, SetupForm::RowWidth + 1, PageSize.height() - SetupForm::RowHeight);
    m_comms_stacked->setGeometry(509, SetupForm::RowHeight, area.width(), area.height());
    addRows(addRowsArea(addPage(m_comms_stacked, "page_input"), "scrollArea_input", area, 4),
            {{"NMEA 1 Input", "es_st_Nmea1_InputLoggingSetup_btn"},
             {"NMEA 2 Input", "es_st_Nmea2_InputLoggingSetup_btn"},
             {"NMEA 3 Input", "es_st_Nmea3_InputLoggingSetup_btn"},
             {"NMEA UDP\nInput", "es_st_NmeaUdp_InputLoggingSetup_btn"}});
    addRows(addRowsArea(addPage(m_comms_stacked, "page_output"), "scrollArea_output", area, 4),
            {{"NMEA 1 Output", "es_st_Nmea1_OutputLoggingSetup_btn"},
             {"NMEA 2 Output", "es_st_Nmea2_OutputLoggingSetup_btn"},
             {"NMEA 3 Output", "es_st_Nmea3_OutputLoggingSetup_btn"},
             {"NMEA UDP\nOutput", "es_st_NmeaUdp_OutputLoggingSetup_btn"}});
    addRows(addRowsArea(addPage(m_comms_stacked, "page_error"), "scrollArea_error", area, 6),
            {{"NMEA 1 Input\nErrors", "es_st_Nmea1_ErrorLoggingSetup_btn"},
             {"NMEA 2 Input\nErrors", "es_st_Nmea2_ErrorLoggingSetup_btn"},
             {"NMEA 3 Input\nErrors", "es_st_Nmea3_ErrorLoggingSetup_btn"},
             {"NMEA UDP Input\nErrors", "es_st_NmeaUdp_ErrorLoggingSetup_btn"},
             {"UDP NMEA\nDatagram Errors", "es_st_UdpNmeaDatagram_ErrorLoggingSetup_btn"},
             {"UDP Binary\nDatagram Errors", "es_st_UdpBinaryDatagram_ErrorLoggingSetup_btn"}});
}

void ESLoggingSetupScreen::navigationButtonClicked(QAbstractButton* button)
{
    if (auto* main_screen = qobject_cast<BaseScreen*>(window())) {
        // UniqueConnection keeps repeated clicks from connecting the back navigation more than
        // once.
        connect(main_screen, &BaseScreen::configButtonClicked, this,
                &ESLoggingSetupScreen::navigateBackToNavigationPage, Qt::UniqueConnection);
        main_screen->setEmitSignalWhenConfigBtnIsClicked(true);
    }
    const QString name = button->objectName();
    // The history button is matched by its exact name, the communications button by containing its
    // name; any other button leaves the page unchanged.
    if (name == QLatin1String("history_setup_btn"))
        m_stacked->setCurrentIndex(HistoryPage);
    else if (name.contains(QLatin1String("communications_setup_btn")))
        m_stacked->setCurrentIndex(CommunicationsPage);
}

void ESLoggingSetupScreen::navigateBackToNavigationPage()
{
    if (auto* main_screen = qobject_cast<BaseScreen*>(window())) {
        // Undoes what navigationButtonClicked set up, so the window stops reporting config clicks
        // to this page.
        disconnect(main_screen, &BaseScreen::configButtonClicked, this,
                   &ESLoggingSetupScreen::navigateBackToNavigationPage);
        main_screen->setEmitSignalWhenConfigBtnIsClicked(false);
    }
    m_stacked->setCurrentIndex(NavigationPage);
}

void ESLoggingSetupScreen::commsNavigationButtonClicked(QAbstractButton* button)
{
    const QString name = button->objectName();
    // Tab names map to the inner pages in the order they were added; unknown names change nothing.
    if (name == QLatin1String("input_nav_btn"))
        m_comms_stacked->setCurrentIndex(0);
    else if (name == QLatin1String("output_nav_btn"))
        m_comms_stacked->setCurrentIndex(1);
    else if (name == QLatin1String("error_nav_btn"))
        m_comms_stacked->setCurrentIndex(2);
}

void ESLoggingSetupScreen::on_stacked_es_logging_setup_currentChanged(int)
{
    // Reached through connectSlotsByName whenever the outer stack changes page.
    emit signalRightTitleLabelText(m_stacked->currentWidget()->accessibleDescription());
}
