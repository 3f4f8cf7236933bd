/*
 * Builds the history screen. On the left, a stack holds a graph page and a table page, switched by
 * two exclusive tab buttons; on the right is a scrollable settings panel. Only channel 1's logger
 * is wired in: its graph and the table model share it. The table is shown through a filter proxy
 * whose patterns follow the mark-type setting. The model's rebuild signals detach and reattach the
 * proxy's source. Resizing rescales the column widths and the row height, and the graph's zoom and
 * move buttons act on the channel 1 graph and are re-enabled from its answers after each step.
 */
#include "eshistoryscreen.h"

#include "eshistoryfilterproxymodel.h"
#include "eshistorymodel.h"
#include "eshistorywidget.h"
#include "setupform.h"

#include "logging/historyloggercontainer.h"
#include "screens/customlayout.h"
#include "settings/esdataclass.h"
#include "settings/eslocalsetup.h"
#include "settings/esotherlocalsettings.h"
#include "widgets/themecolorsingleton.h"

#include <QButtonGroup>
#include <QDebug>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>

namespace {

// Values of the mark-type setting; changeShownMarkType lets every row through for any other value.
constexpr int AlrAndMan = 0;
constexpr int Basic = 1;
constexpr int Other = 2;
// Subtracted from the table's base width before the rest is shared among the columns.
constexpr int TableWidthMargin = 28;
constexpr double HeaderHeightFactor = 1.1;
// Unscaled size of the graph area, used by the page stack and by each graph.
const QSize GraphSize(508, 380);

const char* const GraphButtonStyle =
    "QPushButton{background-color:rgba(180,180,180, 170); border:none; color:rgb(82, 225, 96);}\n"
    "QPushButton:pressed{background-color:rgba(100,100,100, 170);}\n"
    "QPushButton:disabled{background-color:rgba(180,180,180, 80); color:grey;}\n"
    "/*selector=QPushButton:enabled=s*//*theme1:color*/";

const char* const TableStyle =
    "QTableView{background-color:rgb(0, 0, 0); gridline-color:grey; color:rgb(82, 255, 96); border:none;}\n"
    "QHeaderView::section{background-color:rgb(149, 149, 149); color:rgb(0, 0, 0); border:1px solid grey;}\n"
    "QScrollBar:vertical{width:25px; background:rgb(60, 60, 60); margin:25px 0px 25px 0px;}\n"
    "QScrollBar::handle:vertical{background:rgb(149, 149, 149); min-height:25px;}\n"
    "QScrollBar::sub-line:vertical{height:25px; subcontrol-position:top; subcontrol-origin:margin; "
    "image:url(:/Resources/arrow_up_scrollbar.png);}\n"
    "QScrollBar::add-line:vertical{height:25px; subcontrol-position:bottom; subcontrol-origin:margin; "
    "image:url(:/Resources/arrow_down_scrollbar.png);}\n"
    "/*selector=QTableView=s*//*theme1:color*/";

void setFontPoints(QWidget* widget, int points, bool bold = false)
{
    QFont font = widget->font();
    font.setPointSize(points);
    font.setBold(bold);
    widget->setFont(font);
}

// The page is created without a parent; addWidget makes the stack its parent.
QWidget* addPage(QStackedWidget* stack, const char* name)
{
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    stack->addWidget(page);
    return page;
}

// Each graph gets its own page of the given stack and sits at the page's origin with the size
// GraphSize.
ESHistoryWidget* addGraph(QStackedWidget* stack, const char* page_name, const char* graph_name)
{
    QWidget* page = addPage(stack, page_name);
    auto* graph = new ESHistoryWidget(page);
    graph->setObjectName(QLatin1String(graph_name));
    graph->setBaseSize(GraphSize);
    graph->setGeometry(QRect(QPoint(0, 0), GraphSize));
    return graph;
}

} // namespace

// The arrow images live in a resource file of a static library, which the
// linker keeps only when asked for it.
static void loadHistoryScreenImages()
{
    Q_INIT_RESOURCE(historyscreen);
}

ESHistoryScreen::ESHistoryScreen(QWidget* parent)
    : QWidget(parent)
{
    // The static local registers the resources once per process, before setupUi loads the arrow
    // icons.
    static const bool loaded = (loadHistoryScreenImages(), true);
    Q_UNUSED(loaded);
    setupUi();
    // Only channel number 0 gets its graph set up and a table model; the second graph is only
    // created in setupUi.
    m_graph_ch1->initializeChannelNumber(0);
    m_table_model = new ESHistoryModel(0, this);
    m_filter_model = new ESHistoryFilterProxyModel(this);
    // During a rebuild the proxy has no source, so the view does not track each replayed row. At
    // the end the source is reattached and the table resized.
    connect(m_table_model, &ESHistoryModel::aboutToInitialize, this, [this] { setModelEnabled(0, false); });
    connect(m_table_model, &ESHistoryModel::finishedInitialization, this, [this] { setModelEnabled(0, true); });
    // Attaches the model to the proxy before the view is given the proxy, and selects graph page
    // 0.
    changeShownChannel(0);
    m_table_view->setModel(m_filter_model);
    initializeTable();
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, m_table_view,
            [this] { m_table_view->setStyleSheet(m_table_view->styleSheet()); });
    // The channel row stays out of reach: only channel 1 has a history.
    const QLabel* mark_type_label =
        findChild<QLabel*>(QStringLiteral("label_ls_st_MarkTypeToShowOnHistoryScreen_OtherLocalSettings_btn"));
    m_settings_contents->resize(m_settings_contents->width(), 4 * mark_type_label->height());
    // Sets the zoom and move buttons from the graph's state before the first press.
    updateGraphButtons();

    // QOverload picks the button-pointer form of QButtonGroup's overloaded signal.
    connect(m_navigation_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ESHistoryScreen::navigationButtonClicked);
    ESOtherLocalSettings* other = ESDataClass::instance()->getESLocalSetup()->getOtherLocalSettings();
    // Both settings act live: a mark-type change swaps the filter patterns, and a channel change
    // flips the graph stack.
    connect(other, &ESOtherLocalSettings::MarkTypeToShowOnHistoryScreenChanged, this,
            &ESHistoryScreen::changeShownMarkType);
    connect(other, &ESOtherLocalSettings::HistoryShowChannelChanged, this, &ESHistoryScreen::changeShownChannel);
}

ESHistoryScreen::~ESHistoryScreen() = default;

void ESHistoryScreen::setupUi()
{
    setObjectName(QStringLiteral("es_history_screen"));
    resize(800, 448);
    setBaseSize(800, 448);

    // Graph starts checked, matching stack page 0, which is selected below.
    m_page_graph_btn = SetupForm::addTabButton(this, "page_graph_btn", QStringLiteral("Graph"), 20, 390, 81, 41);
    m_page_graph_btn->setChecked(true);
    m_page_table_btn = SetupForm::addTabButton(this, "page_table_btn", QStringLiteral("Table"), 102, 390, 81, 41);
    m_navigation_group = new QButtonGroup(this);
    m_navigation_group->setObjectName(QStringLiteral("history_navigation_btn_grp"));
    // Exclusive, so one tab is checked at a time; navigationButtonClicked switches pages by the
    // clicked button's object name.
    m_navigation_group->setExclusive(true);
    m_navigation_group->addButton(m_page_graph_btn);
    m_navigation_group->addButton(m_page_table_btn);

    setupSettingsPanel();

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("es_history_stacked_widget"));
    m_stack->setGeometry(0, 0, 508, 380);
    m_stack->setFrameShape(QFrame::NoFrame);
    setupGraphPage();
    setupTablePage();
    m_stack->setCurrentIndex(0);
    // Links the on_..._clicked slots by object name. This finds zoom_in_btn, zoom_out_btn,
    // move_left_btn and move_right_btn, which sit deeper in the tree on the graph page.
    QMetaObject::connectSlotsByName(this);
}

void ESHistoryScreen::setupSettingsPanel()
{
    m_settings_area = new QScrollArea(this);
    m_settings_area->setObjectName(QStringLiteral("scrollArea_4"));
    m_settings_area->setGeometry(510, 0, 291, 322);
    m_settings_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The contents keep their own size rather than following the area, so their height alone
    // decides how far the panel scrolls. The constructor later cuts that height down.
    m_settings_area->setWidgetResizable(false);
    m_settings_area->setFrameShape(QFrame::NoFrame);
    m_settings_contents = new QWidget;
    m_settings_contents->setObjectName(QStringLiteral("scrollAreaWidgetContents_5"));
    m_settings_contents->resize(291, 320);
    m_settings_group = new QGroupBox(m_settings_contents);
    m_settings_group->setObjectName(QStringLiteral("grpBox_es_history_setup"));
    m_settings_group->setGeometry(0, 0, 291, 320);
    m_settings_group->setTitle(QString());
    m_settings_group->setStyleSheet(QStringLiteral("QGroupBox{border:none; margin:0px; padding:0px;}"));
    // Rows are placed by index from top to bottom; the constructor sizes the contents from the
    // label of row 1.
    SetupForm::addRow(m_settings_group, 0, QStringLiteral("Show Marks"),
                      QStringLiteral("ls_st_ShowMarksOnHistoryScreen_OtherLocalSettings_btn"));
    SetupForm::addRow(m_settings_group, 1, QStringLiteral("Mark Type\nTo Show"),
                      QStringLiteral("ls_st_MarkTypeToShowOnHistoryScreen_OtherLocalSettings_btn"));
    SetupForm::addRow(m_settings_group, 2, QStringLiteral("Range"),
                      QStringLiteral("ls_st_HistoryRange_OtherLocalSettings_btn"));
    SetupForm::addRow(m_settings_group, 3, QStringLiteral("Recording"),
                      QStringLiteral("es_st_Recording_HistorySetup_btn"));
    SetupForm::addRow(m_settings_group, 4, QStringLiteral("Show Channel"),
                      QStringLiteral("ls_st_HistoryShowChannel_OtherLocalSettings_btn"));
    m_settings_area->setWidget(m_settings_contents);
}

void ESHistoryScreen::setupGraphPage()
{
    QWidget* page = addPage(m_stack, "page_graph");
    // An inner stack holds one graph page per channel, and changeShownChannel picks the index.
    m_channels_graph_stack = new QStackedWidget(page);
    m_channels_graph_stack->setObjectName(QStringLiteral("channels_graph_stack"));
    m_channels_graph_stack->setGeometry(QRect(QPoint(0, 0), GraphSize));
    m_graph_ch1 = addGraph(m_channels_graph_stack, "graph_page_ch1", "graph_widget_ch1");
    m_graph_ch2 = addGraph(m_channels_graph_stack, "graph_page_ch2", "graph_widget_ch2");

    // The x positions 10, 53, 108 and 151 put the 41-pixel buttons in two pairs, with a 2-pixel
    // gap inside each pair and 14 pixels between the pairs.
    m_zoom_in_btn = addGraphButton(page, "zoom_in_btn", 10);
    m_zoom_in_btn->setText(QStringLiteral("+"));
    m_zoom_out_btn = addGraphButton(page, "zoom_out_btn", 53);
    m_zoom_out_btn->setText(QStringLiteral("-"));
    m_move_left_btn = addGraphButton(page, "move_left_btn", 108);
    m_move_left_btn->setIcon(QIcon(QStringLiteral(":/Resources/arrow_left.png")));
    m_move_right_btn = addGraphButton(page, "move_right_btn", 151);
    m_move_right_btn->setIcon(QIcon(QStringLiteral(":/Resources/arrow_right.png")));
}

QPushButton* ESHistoryScreen::addGraphButton(QWidget* parent, const char* name, int x)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, 320, 41, 31);
    button->setBaseSize(41, 31);
    setFontPoints(button, 13, true);
    button->setStyleSheet(QLatin1String(GraphButtonStyle));
    return button;
}

void ESHistoryScreen::setupTablePage()
{
    QWidget* page = addPage(m_stack, "page_table");
    m_table_view = new QTableView(page);
    m_table_view->setObjectName(QStringLiteral("tableView"));
    m_table_view->setGeometry(20, 10, 450, 361);
    m_table_view->setBaseSize(450, 361);
    setFontPoints(m_table_view, 10);
    m_table_view->setStyleSheet(QLatin1String(TableStyle));
    // Read-only, with no selection and per-pixel scrolling. Columns never scroll sideways, since
    // resizeTableView fits them to the width.
    m_table_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_table_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table_view->setTextElideMode(Qt::ElideMiddle);
    m_table_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ESHistoryScreen::initializeTable()
{
    // Fixed modes keep the sizes that resizeTableView sets, and the row-number header is hidden.
    m_table_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table_view->verticalHeader()->hide();
    m_table_view->horizontalHeader()->show();
    QFont header_font = m_table_view->horizontalHeader()->font();
    header_font.setPixelSize(13);
    // Weight 75 is Qt 5's bold weight.
    header_font.setWeight(75);
    m_table_view->horizontalHeader()->setFont(header_font);
}

void ESHistoryScreen::setHistoryLoggers(HistoryLoggerContainer* loggers)
{
    // Only logger 0 is used. With no container or no logger, a warning is logged and the graph and
    // table stay empty.
    HistoryLogger* logger = loggers ? loggers->getLogger(0) : nullptr;
    if (!logger) {
        qWarning() << "ESHistoryScreen: no history logger of channel 1";
        return;
    }
    m_graph_ch1->setHistoryLogger(logger);
    m_table_model->setHistoryLogger(logger);
}

void ESHistoryScreen::navigationButtonClicked(QAbstractButton* button)
{
    const QString name = button->objectName();
    // Tested with contains, so the names page_graph_btn and page_table_btn both match.
    if (name.contains(QLatin1String("page_graph"))) {
        m_stack->setCurrentIndex(0);
    } else if (name.contains(QLatin1String("page_table"))) {
        m_stack->setCurrentIndex(1);
        // Lays out rows still pending first, so that the maximum is current.
        m_table_view->scrollToBottom();
    }
}

void ESHistoryScreen::on_zoom_in_btn_clicked()
{
    m_graph_ch1->zoomIn();
    // Each step re-reads the graph's limits, so a button is disabled once its action is no longer
    // available.
    updateGraphButtons();
}

void ESHistoryScreen::on_zoom_out_btn_clicked()
{
    m_graph_ch1->zoomOut();
    updateGraphButtons();
}

void ESHistoryScreen::on_move_left_btn_clicked()
{
    m_graph_ch1->moveLeft();
    updateGraphButtons();
}

void ESHistoryScreen::on_move_right_btn_clicked()
{
    m_graph_ch1->moveRight();
    updateGraphButtons();
}

void ESHistoryScreen::updateGraphButtons()
{
    m_zoom_in_btn->setEnabled(m_graph_ch1->isZoomInAvailable());
    m_zoom_out_btn->setEnabled(m_graph_ch1->isZoomOutAvailable());
    m_move_right_btn->setEnabled(m_graph_ch1->isMoveRightAvailable());
    m_move_left_btn->setEnabled(m_graph_ch1->isMoveLeftAvailable());
}

void ESHistoryScreen::changeShownMarkType(int type)
{
    // Each alternative is a keyword matched anywhere in the message, case-sensitive.
    const QString kinds = QStringLiteral("(Alarm)|(Alert)|(Alr)|(Warn)|(Manual)|(Reboot)");
    switch (type) {
    // Alarms and manual marks: a keyword appears and "auto" does not.
    case AlrAndMan:
        m_filter_model->setCustomRegexesAndNoOfConditions(QRegularExpression(kinds),
                                                          QRegularExpression(QStringLiteral("auto")), 2);
        break;
    // A row passes if it contains "Range", or if it contains neither "auto" nor any keyword, so
    // plain rows with empty messages also pass.
    case Basic:
        m_filter_model->setCustomRegexesAndNoOfConditions(QRegularExpression(QStringLiteral("Range")),
                                                          QRegularExpression(QStringLiteral("(auto)|") + kinds), 1);
        break;
    // A row passes if it contains "auto" and contains neither "Range" nor any keyword.
    case Other:
        m_filter_model->setCustomRegexesAndNoOfConditions(QRegularExpression(QStringLiteral("auto")),
                                                          QRegularExpression(QStringLiteral("(Range)|") + kinds), 2);
        break;
    default:
        // Empty patterns with count 0.
        m_filter_model->setCustomRegexesAndNoOfConditions(QRegularExpression(), QRegularExpression(), 0);
        break;
    }
}

void ESHistoryScreen::changeShownChannel(int channel)
{
    // Stored so that setModelEnabled acts only while channel 0 is chosen, since the model is
    // channel 0's; with another channel chosen, its rebuilds leave the proxy attached.
    m_shown_channel = channel;
    m_channels_graph_stack->setCurrentIndex(channel);
    // The table always shows channel 1.
    m_filter_model->setSourceModel(m_table_model);
}

void ESHistoryScreen::setModelEnabled(int channel, bool enabled)
{
    if (channel != m_shown_channel)
        return;
    if (!enabled) {
        // Detaching empties the proxy and its view until the rebuild ends.
        m_filter_model->setSourceModel(nullptr);
        return;
    }
    m_filter_model->setSourceModel(m_table_model);
    // Sizes are applied again once the proxy is reattached.
    resizeTableView();
}

void ESHistoryScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resizeTableView();
}

void ESHistoryScreen::resizeTableView()
{
    const QSize base = m_table_view->baseSize();
    // For example, with base 450x361 and both scales at 1, the columns share 450 - 28 = 422
    // pixels, each taking its fraction rounded down.
    const int width = int((base.width() - TableWidthMargin) * CustomLayout::widthScale());
    for (int column = 0; column < ESHistoryModel::ColumnCount; ++column)
        m_table_view->setColumnWidth(column, int(width * m_column_fractions[column]));
    // For example, with 10 rows per page the rows would be 361 / 10 = 36 pixels high and the
    // header int(36 * 1.1) = 39.
    const int row_height = int(base.height() * CustomLayout::heightScale()) / m_rows_per_page;
    m_table_view->verticalHeader()->setDefaultSectionSize(row_height);
    m_table_view->horizontalHeader()->setFixedHeight(int(row_height * HeaderHeightFactor));
}
