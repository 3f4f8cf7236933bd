/*
 * Builds an SNR calibration wizard as a stacked widget whose page index is the status the
 * SnrCalibrationSetup reports. The constructor builds the pages, retitles them for single-channel
 * depth entry and wires the command buttons. setCalibrationSetup then binds depth, selection,
 * progress and result signals, and setTransducerContainerSetup enables the depth buttons by
 * transducer position. The buttons do not switch pages: they serialize a command property to the
 * setup, and pages change through setCalibrationStatus. Result signals feed a table model shown on
 * the finished page.
 */
#include "snrcalibrationwidget.h"

#include "binding/setupenuminterface.h"

#include "snrcalibrationresultsmodel.h"

#include "binding/esdatainfoclass.h"
#include "binding/setuppropertyinfo.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/snrcalibrationsetup.h"

#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

namespace {

// addPage replaces %1 with the panel's object name, so the background and border apply to that
// panel itself and not to its child widgets.
const char* const PanelStyle =
    "QWidget#%1{background-color: rgba(40, 40, 40, 240);border: 5px solid rgb(170, 170, 170);}"
    "QLabel{color: rgb(82, 255, 96);background-color: transparent;}"
    "QPushButton{color: rgb(82, 255, 96);background-color: rgb(130, 130, 130);border: 2px solid rgb(99, 99, 99);"
    "border-radius: 6px;}"
    "QPushButton:pressed{background-color: rgb(95, 95, 95);border: 1px solid rgb(82, 255, 96);}"
    "QPushButton:disabled{background-color: rgb(75, 75, 75);border: 1px solid rgb(99, 99, 99);"
    "color: rgb(160, 160, 160);}"
    "QProgressBar{border: 2px solid grey;color: black;background-color: rgb(200, 200, 200);}"
    "QProgressBar::chunk{background-color: rgb(82, 255, 96);}";

const char* const TableStyle =
    "QTableView{background-color: black;gridline-color: grey;color: rgb(82, 255, 96);border: 1px solid grey;}"
    "QHeaderView::section{background-color: rgb(149, 149, 149);color: black;border: 1px solid grey;"
    "padding-left: 5px;padding-right: 5px;font-size: 9pt;}"
    "/*selector=*=s*//*theme1:color*//*selector=notUsed-*=s*//*theme1:gridline-color*/"
    "/*selector=notUsed-QHeaderView::section=s*//*theme1:color*/"
    "/*selector=notUsed-QHeaderView::section=s*//*theme1:border-color*/";

const QRect PanelGeometry(100, 10, 600, 240);
// Both depth buttons share this width, so adjustGuiForTKA100 can center the channel 1 button
// between their x positions.
const int DepthButtonWidth = 160;
const QRect DepthCh1Geometry(110, 110, DepthButtonWidth, 60);
const QRect DepthCh2Geometry(330, 110, DepthButtonWidth, 60);

// Looks up the binding info of a property on a setup object in the es tree. The result may be
// null, and each caller in this file checks for that.
SetupPropertyInfo* setupInfo(const QString& property, const QString& object)
{
    return ESDataInfoClass::instance()->getSetupPropertyInfo(QStringLiteral("es"), property, object);
}

// The font is taken by value, so the widget's font changes only when the returned copy is set back
// on it.
QFont pointFont(QFont font, int points)
{
    font.setPointSize(points);
    return font;
}

} // namespace

SnrCalibrationWidget::SnrCalibrationWidget(QWidget* parent)
    : QWidget(parent)
{
    // Order matters: adjustGuiForTKA100 and initResultsTableView use widgets that setupUi creates,
    // and the command connections iterate the cancel and restart lists filled there.
    setupUi();
    adjustGuiForTKA100();
    initResultsTableView();
    createCommandButtonConnections();
}

SnrCalibrationWidget::~SnrCalibrationWidget() = default;

// ------------------------------------------------------------------ form

void SnrCalibrationWidget::setupUi()
{
    setObjectName(QStringLiteral("SnrCalibrationWidget"));
    setBaseSize(800, 260);
    resize(800, 260);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setGeometry(0, 0, 800, 261);

    // Index 0 is an empty waiting page. The later pages take indices 1 to 5 in the order they are
    // added: channel selection, manual depth, ready, running and finished. setCalibrationStatus
    // uses the status directly as this index.
    auto* waiting = new QWidget(m_stack);
    waiting->setObjectName(QStringLiteral("page_waiting"));
    m_stack->addWidget(waiting);

    QWidget* panel = addPage(QStringLiteral("page_channel_selection"), QStringLiteral("channel_selection_widget"), 4);
    addLabel(panel, QStringLiteral("channel_selection_label"), QStringLiteral("Select which transducers to calibrate:"),
             QRect(70, 15, 460, 40));
    m_ch1_selection_btn = addButton(panel, QStringLiteral("ch1_selection_btn"), QStringLiteral("Yes"),
                                    QRect(60, 110, 100, 50));
    m_ch1_selection_label = addLabel(panel, QStringLiteral("ch1_selection_label"), QStringLiteral("FWD / 50 kHz"),
                                     QRect(20, 65, 180, 40));
    m_ch2_selection_btn = addButton(panel, QStringLiteral("ch2_selection_btn"), QStringLiteral("Yes"),
                                    QRect(260, 110, 100, 50));
    m_ch2_selection_label = addLabel(panel, QStringLiteral("ch2_selection_label"), QStringLiteral("FWD / 50 kHz"),
                                     QRect(220, 65, 180, 40));
    m_next_btn = addButton(panel, QStringLiteral("next_btn"), QStringLiteral("Next"), QRect(440, 60, 140, 60));
    // Each page gets its own cancel button; collecting them in m_cancel_buttons lets
    // createCommandButtonConnections connect them all to one slot.
    m_cancel_buttons.append(addButton(panel, QStringLiteral("cancel_btn_4"), QStringLiteral("Cancel\nCalibration"),
                                      QRect(440, 160, 140, 60)));

    panel = addPage(QStringLiteral("page_manual_depth_entry"), QStringLiteral("manual_depth_entry_widget"), 5);
    m_depth_label_5 = addLabel(panel, QStringLiteral("manual_depth_entry_label_5"),
                               QStringLiteral("Please enter the current depth for both channels."),
                               QRect(70, 15, 460, 60));
    m_dpt_ch1_btn = addButton(panel, QStringLiteral("dpt_ch1_btn"), QStringLiteral("Ch 1 Depth"), DepthCh1Geometry);
    m_dpt_ch2_btn = addButton(panel, QStringLiteral("dpt_ch2_btn"), QStringLiteral("Ch 2 Depth"), DepthCh2Geometry);
    m_depth_label_6 = addLabel(panel, QStringLiteral("manual_depth_entry_label_6"),
                               QStringLiteral("Click to enter depth below transducers"), QRect(40, 180, 460, 30), true);
    m_depth_label_7 = addLabel(panel, QStringLiteral("manual_depth_entry_label_7"), QStringLiteral("Ch 1 Depth"),
                               QRect(110, 80, DepthButtonWidth, 30));
    m_depth_label_8 = addLabel(panel, QStringLiteral("manual_depth_entry_label_8"), QStringLiteral("Ch 2 Depth"),
                               QRect(330, 80, DepthButtonWidth, 30));
    m_cancel_buttons.append(addButton(panel, QStringLiteral("cancel_btn_3"), QStringLiteral("Cancel\nCalibration"),
                                      QRect(440, 160, 140, 60)));

    panel = addPage(QStringLiteral("page_ready"), QStringLiteral("ready_widget"), 0);
    m_ready_label_1 = addLabel(panel, QStringLiteral("ready_label_1"), QString(), QRect(60, 10, 520, 90));
    m_manual_entry_btn = addButton(panel, QStringLiteral("manual_entry_btn"), QStringLiteral("Change\nDepth"),
                                   QRect(30, 120, 140, 60));
    m_start_btn = addButton(panel, QStringLiteral("start_btn"), QStringLiteral("Start\nCalibration"),
                            QRect(230, 120, 140, 60));
    m_cancel_buttons.append(addButton(panel, QStringLiteral("cancel_btn"), QStringLiteral("Cancel\nCalibration"),
                                      QRect(430, 120, 140, 60)));
    addLabel(panel, QStringLiteral("ready_label_2"), QStringLiteral("Click to change depth"), QRect(10, 185, 180, 30),
             true);

    panel = addPage(QStringLiteral("page_running"), QStringLiteral("running_widget"), 2);
    m_running_label = addLabel(panel, QStringLiteral("running_label"), QString(), QRect(60, 10, 520, 80));
    m_progress_bar = new QProgressBar(panel);
    m_progress_bar->setObjectName(QStringLiteral("progressBar"));
    m_progress_bar->setGeometry(60, 100, 480, 30);
    m_progress_bar->setAlignment(Qt::AlignCenter);
    m_progress_bar->setFont(pointFont(m_progress_bar->font(), 13));
    m_restart_buttons.append(addButton(panel, QStringLiteral("restart_btn"), QStringLiteral("Restart\nCalibration"),
                                       QRect(120, 150, 140, 60)));
    m_cancel_buttons.append(addButton(panel, QStringLiteral("cancel_btn_5"), QStringLiteral("Cancel\nCalibration"),
                                      QRect(340, 150, 140, 60)));

    panel = addPage(QStringLiteral("page_finished"), QStringLiteral("finished_widget"), 3);
    m_results_table_view = new QTableView(panel);
    m_results_table_view->setObjectName(QStringLiteral("results_table_view"));
    m_results_table_view->setGeometry(58, 12, 384, 186);
    m_results_table_view->setFont(pointFont(m_results_table_view->font(), 9));
    m_results_table_view->setStyleSheet(QLatin1String(TableStyle));
    m_accept_btn = addButton(panel, QStringLiteral("accept_btn"), QStringLiteral("Accept\nCalibration"),
                             QRect(450, 15, 135, 60));
    // Reject is a cancel button too, so it sends the same Cancel command.
    m_cancel_buttons.append(addButton(panel, QStringLiteral("cancel_btn_6"), QStringLiteral("Reject\nCalibration"),
                                      QRect(450, 85, 135, 60)));
    m_restart_buttons.append(addButton(panel, QStringLiteral("restart_btn_2"), QStringLiteral("Restart\nCalibration"),
                                       QRect(450, 155, 135, 60)));
    m_finished_note_label = addLabel(panel, QStringLiteral("finished_note_label"),
                                     QStringLiteral("\"Unacceptable\" results will be ignored if calibration is accepted."),
                                     QRect(15, 200, 420, 30), true);
    m_finished_note_label->setFont(pointFont(m_finished_note_label->font(), 10));

    // The stack starts on the empty waiting page until the setup reports a status.
    m_stack->setCurrentIndex(0);
}

QWidget* SnrCalibrationWidget::addPage(const QString& name, const QString& panelName, int iconNumber)
{
    // The page fills the stack, while the visible styled panel is its child at PanelGeometry with
    // the information icon in the top-left corner. The panel is returned so callers add their
    // controls to it.
    auto* page = new QWidget(m_stack);
    page->setObjectName(name);
    m_stack->addWidget(page);
    auto* panel = new QWidget(page);
    panel->setObjectName(panelName);
    panel->setGeometry(PanelGeometry);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QString::fromLatin1(PanelStyle).arg(panelName));
    auto* icon = new QLabel(panel);
    // Zero gives the unnumbered icon name; other numbers are appended as a suffix.
    icon->setObjectName(iconNumber ? QStringLiteral("icon_label_%1").arg(iconNumber) : QStringLiteral("icon_label"));
    icon->setGeometry(12, 12, 40, 40);
    icon->setPixmap(QPixmap(QStringLiteral(":/Resources/information.png")));
    icon->setScaledContents(true);
    return panel;
}

QLabel* SnrCalibrationWidget::addLabel(QWidget* panel, const QString& name, const QString& text,
                                       const QRect& geometry, bool grey)
{
    auto* label = new QLabel(text, panel);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    // Word wrap with center alignment lets the long multi-line texts set later fit the fixed
    // geometry.
    label->setWordWrap(true);
    label->setFont(pointFont(label->font(), 13));
    if (grey)
        label->setStyleSheet(QStringLiteral("color:grey"));
    return label;
}

QPushButton* SnrCalibrationWidget::addButton(QWidget* panel, const QString& name, const QString& text,
                                             const QRect& geometry)
{
    auto* button = new QPushButton(text, panel);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setFont(pointFont(button->font(), 14));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// This product calibrates one channel at a time on the depth page.
void SnrCalibrationWidget::adjustGuiForTKA100()
{
    m_depth_label_5->setText(QStringLiteral("Please enter the current depth."));
    m_depth_label_6->setText(QStringLiteral("Click to enter depth below transducer"));
    m_ready_label_1->setText(QStringLiteral(
        "System has tried to detect bottom in chosen area.\nIf detected depth is incorrect, please enter it "
        "again.\nStart calibration if depth is detected correctly."));
    m_running_label->setText(QStringLiteral("Calibration is running, please wait...\nIf system starts showing "
                                            "incorrect depth, please restart or cancel the calibration."));
    // Only channel 1 is used here: the channel 2 depth button and both per-channel captions are
    // hidden.
    m_dpt_ch2_btn->hide();
    m_depth_label_7->hide();
    m_depth_label_8->hide();
    // Hiding does not move the channel 2 button, so its x is still 330, and the channel 1 button
    // goes to (110 + 330) / 2 = 220.
    m_dpt_ch1_btn->move((m_dpt_ch1_btn->x() + m_dpt_ch2_btn->x()) / 2, m_dpt_ch1_btn->y());
}

void SnrCalibrationWidget::initResultsTableView()
{
    m_results_model = new SnrCalibrationResultsModel(this);
    m_results_table_view->setModel(m_results_model);
    // Rows share the table height, columns fit their content, and the last column stretches to
    // fill the rest.
    m_results_table_view->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_results_table_view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_results_table_view->horizontalHeader()->setStretchLastSection(true);
    m_results_table_view->verticalHeader()->show();
    m_results_table_view->horizontalHeader()->show();
    QFont bold = m_results_table_view->font();
    // 75 is the bold weight on Qt 5's 0 to 99 weight scale.
    bold.setWeight(75);
    m_results_table_view->horizontalHeader()->setFont(bold);
    m_results_table_view->verticalHeader()->setFont(bold);
}

void SnrCalibrationWidget::createCommandButtonConnections()
{
    connect(m_next_btn, &QPushButton::clicked, this, &SnrCalibrationWidget::goToManualDepthEntry);
    connect(m_manual_entry_btn, &QPushButton::clicked, this, &SnrCalibrationWidget::goToManualDepthEntry);
    connect(m_start_btn, &QPushButton::clicked, this, &SnrCalibrationWidget::startCalibration);
    connect(m_accept_btn, &QPushButton::clicked, this, &SnrCalibrationWidget::acceptCalibration);
    // qAsConst iterates the lists without detaching them.
    for (QPushButton* button : qAsConst(m_cancel_buttons))
        connect(button, &QPushButton::clicked, this, &SnrCalibrationWidget::cancelCalibration);
    for (QPushButton* button : qAsConst(m_restart_buttons))
        connect(button, &QPushButton::clicked, this, &SnrCalibrationWidget::restartCalibration);
}

// --------------------------------------------------------------- set-up

void SnrCalibrationWidget::setCalibrationSetup(SnrCalibrationSetup* setup)
{
    // Stored first because the helpers below read m_setup. Each call adds its connections on top
    // of earlier ones, so a second call with the same setup runs every handler twice.
    m_setup = setup;
    connect(setup, &SnrCalibrationSetup::StatusChanged, this, &SnrCalibrationWidget::setCalibrationStatus);
    createDepthButtonConnections();
    createChannelSelectionConnections();
    // The bar starts at 0 and then follows ProgressChanged.
    initProgressBar();
    // Queued: a burst of result changes shows once its event is handled.
    connect(setup, &SnrCalibrationSetup::Ch1LowResultChanged, this,
            [this](const QString& result) { updateResult(1, true, result); }, Qt::QueuedConnection);
    connect(setup, &SnrCalibrationSetup::Ch1HighResultChanged, this,
            [this](const QString& result) { updateResult(1, false, result); }, Qt::QueuedConnection);
    connect(setup, &SnrCalibrationSetup::Ch2LowResultChanged, this,
            [this](const QString& result) { updateResult(2, true, result); }, Qt::QueuedConnection);
    connect(setup, &SnrCalibrationSetup::Ch2HighResultChanged, this,
            [this](const QString& result) { updateResult(2, false, result); }, Qt::QueuedConnection);
}

void SnrCalibrationWidget::createDepthButtonConnections()
{
    // The table pairs each depth property with its button and change signal, so both channels go
    // through one loop.
    const QString object = m_setup->objectName();
    const struct {
        const char* property;
        QPushButton* button;
        void (SnrCalibrationSetup::*signal)(double);
    } depths[] = {{"ManDepthCh1", m_dpt_ch1_btn, &SnrCalibrationSetup::ManDepthCh1Changed},
                  {"ManDepthCh2", m_dpt_ch2_btn, &SnrCalibrationSetup::ManDepthCh2Changed}};
    for (const auto& depth : depths) {
        SetupPropertyInfo* info = setupInfo(QLatin1String(depth.property), object);
        // A property without binding info leaves its button unbound.
        if (!info)
            continue;
        info->setButton(depth.button);
        info->setAlternativeText(QStringLiteral("Enter Depth"));
        // A depth below 0.001, such as 0 before any entry, shows Enter Depth instead of the value;
        // the connection below keeps this in step with later changes.
        info->setUseAlternativeText(m_setup->property(depth.property).toDouble() < 0.001);
        // info is the context object, so the connection ends when info is destroyed.
        connect(m_setup, depth.signal, info, [info](double value) { info->setUseAlternativeText(value < 0.001); });
    }
}

void SnrCalibrationWidget::createChannelSelectionConnections()
{
    connect(m_setup, &SnrCalibrationSetup::Ch1SelectedChanged, this, &SnrCalibrationWidget::updateNextButtonEnabled);
    connect(m_setup, &SnrCalibrationSetup::Ch2SelectedChanged, this, &SnrCalibrationWidget::updateNextButtonEnabled);
    const QString object = m_setup->objectName();
    if (SetupPropertyInfo* info = setupInfo(QStringLiteral("Ch1Selected"), object))
        info->setButton(m_ch1_selection_btn);
    if (SetupPropertyInfo* info = setupInfo(QStringLiteral("Ch2Selected"), object))
        info->setButton(m_ch2_selection_btn);
    // The selection captions follow the position texts of TransducerSetup1 and TransducerSetup2,
    // so a position text P becomes "P (Channel 1)". Until the first textChanged, the captions keep
    // the text set in setupUi.
    if (SetupPropertyInfo* info = setupInfo(QStringLiteral("Position"), QStringLiteral("TransducerSetup1")))
        connect(info, &PropertyInfo::textChanged, m_ch1_selection_label,
                [this](const QString& text) { m_ch1_selection_label->setText(text + QStringLiteral(" (Channel 1)")); });
    if (SetupPropertyInfo* info = setupInfo(QStringLiteral("Position"), QStringLiteral("TransducerSetup2")))
        connect(info, &PropertyInfo::textChanged, m_ch2_selection_label,
                [this](const QString& text) { m_ch2_selection_label->setText(text + QStringLiteral(" (Channel 2)")); });
    // Sets the initial state, because the selection signals only report later changes.
    updateNextButtonEnabled();
}

void SnrCalibrationWidget::initProgressBar()
{
    m_progress_bar->setValue(0);
    // Values go straight to the bar; with QProgressBar's default 0 to 100 range they read as
    // percent, and values outside the range are ignored.
    connect(m_setup, &SnrCalibrationSetup::ProgressChanged, m_progress_bar, &QProgressBar::setValue);
}

void SnrCalibrationWidget::setTransducerContainerSetup(ESTransducerSelectSetup* container)
{
    m_container = container;
    const std::pair<EsTransducerSetup*, QPushButton*> channels[] = {
        {container->getTransducerSetup1(), m_dpt_ch1_btn}, {container->getTransducerSetup2(), m_dpt_ch2_btn}};
    for (const auto& channel : channels) {
        QPushButton* button = channel.second;
        // Position 4 disables the depth button. follow runs once now with the current position and
        // again on each PositionChanged.
        const auto follow = [button](int position) { button->setEnabled(position != 4); };
        follow(channel.first->getPosition());
        // The button is the context object, so the connection ends with the button.
        connect(channel.first, &EsTransducerSetup::PositionChanged, button, follow);
    }
}

// ---------------------------------------------------------------- slots

void SnrCalibrationWidget::setCalibrationStatus(int status)
{
    // Statuses outside the page indices 0 to 5 are ignored, and the current page stays.
    if (status < 0 || status >= m_stack->count())
        return;
    m_stack->setCurrentIndex(status);
    // Returning to the waiting page clears the previous results from the table.
    if (status == 0)
        m_results_model->clearData();
}

// The junction box takes Execute; locally the command reads Ignore again.
void SnrCalibrationWidget::sendCommand(const char* name)
{
    // Nothing is sent until setCalibrationSetup has stored a setup.
    if (m_setup)
        m_setup->serializeSingleProperty(QLatin1String(name), 1);
}

// Starting and accepting change the unit's detection: maintenance steps.
void SnrCalibrationWidget::sendMaintenanceCommand(const char* name)
{
    // Cancel and going to manual depth entry skip this gate and go out directly through
    // sendCommand.
    if (SetupEnumInterface::instance()->maintenanceGateOpen())
        sendCommand(name);
}

void SnrCalibrationWidget::startCalibration()
{
    sendMaintenanceCommand("Start");
}

void SnrCalibrationWidget::restartCalibration()
{
    // Restart sends InitCalib behind the maintenance gate, like Start and AcceptCalib.
    sendMaintenanceCommand("InitCalib");
}

void SnrCalibrationWidget::cancelCalibration()
{
    sendCommand("Cancel");
}

void SnrCalibrationWidget::acceptCalibration()
{
    sendMaintenanceCommand("AcceptCalib");
}

void SnrCalibrationWidget::goToManualDepthEntry()
{
    sendCommand("GoToManualDepthEntry");
}

void SnrCalibrationWidget::updateNextButtonEnabled()
{
    if (m_setup)
        m_next_btn->setEnabled(!(m_setup->getCh1Selected() == 1 && m_setup->getCh2Selected() == 1));
}

void SnrCalibrationWidget::updateDepthButtonEnabled(int) {}

void SnrCalibrationWidget::updateResult(int channel, bool low, QString const& result)
{
    // Channel n maps to the setup object TransducerSetupn, so 2 gives TransducerSetup2; low picks
    // the low or the high sensor frequency.
    const QString object = QStringLiteral("TransducerSetup") + QString::number(channel);
    SetupPropertyInfo* frequency =
        setupInfo(low ? QStringLiteral("SensorFrequencyLow") : QStringLiteral("SensorFrequencyHigh"), object);
    SetupPropertyInfo* position = setupInfo(QStringLiteral("Position"), object);
    // Missing info yields an empty frequency or position text; the row update still goes ahead.
    m_results_model->updateResult(channel, low, frequency ? frequency->text() : QString(),
                                  position ? position->text() : QString(), result);
    // The note about unacceptable results shows only while the model reports one, and it is
    // rechecked after every update.
    m_finished_note_label->setVisible(m_results_model->containsUnacceptableResults());
}
