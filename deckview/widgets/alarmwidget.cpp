/*
 * Shows the alert bar: a strip of blinking icons at the screen edge that opens into a paged list
 * with one row and one ACK button per active alert record. setAlarm runs on each update from the
 * alert link; it works out the worst state per priority, starts or stops the blink timer, shows or
 * hides the widget and lays it out again. The minimised strip and the open list share this one
 * widget: minimize and maximize switch m_minimised, fix the widget's size and move it, and
 * paintEvent draws the strip or the list to match. Acknowledge and silence are sent to the alert
 * object, which publishes the new states back through setAlarm.
 */
#include "alarmwidget.h"

#include "widgetresources.h"

#include "screens/customlayout.h"

#include "alerts/alertenums.h"
#include "settings/es_alerts.h"
#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/eskx40setup.h"
#include "settings/eslocalsetup.h"
#include "settings/esruntimescreensetup.h"
#include "settings/essetup.h"
#include "settings/estestscreensetup.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QTextDocumentFragment>
#include <QTimer>

#include <algorithm>

namespace {
const char* const kButtonStyle
    = "QPushButton{color: black; background-color:rgb(190, 190, 190); border: none;}QPushButton::!pressed{ border: "
      "none;}QPushButton::pressed{ background-color:rgb(135, 135, 135); border-top:1px solid black; border-left:1px "
      "solid black;}QPushButton::disabled{color: rgb(180, 180, 180); background-color:rgb(235, 235, 235);}";
const char* const kRowLabelStyle = "color: white; background-color:transparent;";
const char* const kBarButtonStyle
    = "QPushButton{color: white; background-color:transparent; border: none;} QPushButton::!pressed{ border: none;};";

// Resource names of the icons, indexed by alert state (four of the file
// names are spelt this way).
const char* const kStateIconNames[] = { "ActiveUnacknowledged", "ActiveSilenced", "RectifiedUnacknowledged",
                                        "ActiveAcknowedged", "ActiveResponsibilityTransfered" };
const char* const kCautionName = "ActiveCaution";
const char* const kSimulatorName = "SimulatorIcon";
const char* const kMuteName = "MuteIcon";
const int kBlinkMs = 500;
const int kStripEdge = 15;

// Icons come from the Qt resource tree as PNG files; a missing file gives a null pixmap, which
// both paint paths skip.
QPixmap resourcePixmap(const QString& name)
{
    return QPixmap(QStringLiteral("://Resources/") + name + QStringLiteral(".png"));
}

// The "W_" prefix is also how paintStrip tells a warning icon from an alarm icon.
QString warningName(int state)
{
    return QStringLiteral("W_") + QLatin1String(kStateIconNames[state]);
}

// A state below "acknowledged" still asks for the operator's attention.
bool needsAttention(int state)
{
    // Relies on the alert-state enum being ordered from most to least urgent; the same order lets
    // worstStateOf take the minimum as the worst.
    return state < AlertEnums::ActiveAcknowledged;
}

bool isUnacknowledged(int state)
{
    // Only these two states enable dimming and are lifted to the top of the list by displayOrder.
    return state == AlertEnums::ActiveUnacknowledged || state == AlertEnums::RectifiedUnacknowledged;
}

// A state from the link outside the known ones is no alert the bar can show:
// it never indexes the icon tables.
int stateOf(const SerializableAlertInfo* record)
{
    // Clamps the record's state to the known range, so the icon tables are only ever indexed with
    // a valid state.
    const int state = record->getAlertState();
    return state >= AlertEnums::ActiveUnacknowledged && state <= AlertEnums::Normal ? state : AlertEnums::Normal;
}

QString escaped(QString text)
{
    // Only angle brackets are replaced, which keeps the two halves of a split alert text from
    // being read as tags inside the rich-text label.
    return text.replace(QLatin1Char('<'), QLatin1String("&lt;")).replace(QLatin1Char('>'), QLatin1String("&gt;"));
}

void setPointSize(QWidget* widget, double points)
{
    QFont font = widget->font();
    // Keeps the size at one point or more, so a zero or tiny layout scale still gives a usable
    // font.
    font.setPointSizeF(std::max(1.0, points));
    widget->setFont(font);
}
} // namespace

AlarmWidget::AlarmWidget(ES_Alerts* alerts, QWidget* parent, QWidget* overlay)
    : QWidget(parent)
    , m_alerts(alerts)
    , m_overlay(overlay)
{
    // The order matters: the buttons and the timer must exist before the connections below, and
    // the rows are sized by the alert count at construction.
    WidgetResources::load();
    createButtons();
    m_blink_timer = new QTimer(this);
    m_blink_timer->setInterval(kBlinkMs);
    loadIcons();
    createRows();

    connect(m_bar_btn, &QPushButton::clicked, this, &AlarmWidget::buttonClicked);
    connect(m_exit_btn, &QPushButton::clicked, this, &AlarmWidget::closeClicked);
    connect(m_help_btn, &QPushButton::clicked, this, &AlarmWidget::navigateToDiagnosticSetup);
    connect(m_blink_timer, &QTimer::timeout, this, &AlarmWidget::toggleIcon);
    connect(m_up_btn, &QPushButton::clicked, this, &AlarmWidget::upButtonClicked);
    connect(m_down_btn, &QPushButton::clicked, this, &AlarmWidget::downButtonClicked);
    connect(m_silence_btn, &QPushButton::clicked, this, &AlarmWidget::silenceAll);
    // Every update from the link re-evaluates the whole bar.
    connect(m_alerts, &ES_Alerts::dataReceivedFromCommunication, this, &AlarmWidget::setAlarm);
    connect(ESDataClass::instance()->getESLocalSetup()->getRuntimeScreenSetupA(),
            &ESRuntimeScreenSetup::DigitalFontSizeChanged, this, &AlarmWidget::changeAlarmIconSize);
    // Starts hidden; setAlarm decides when the strip first appears.
    hide();
}

QPushButton* AlarmWidget::addButton(const QString& text, const char* name)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    button->setStyleSheet(QLatin1String(kButtonStyle));
    return button;
}

void AlarmWidget::createButtons()
{
    m_bar_btn = new QPushButton(this);
    m_bar_btn->setObjectName(QStringLiteral("bar_btn"));
    m_exit_btn = addButton(QStringLiteral("Exit"), "exit_btn");
    m_help_btn = addButton(QStringLiteral("?"), "help_btn");
    m_up_btn = addButton(QString(), "up_btn");
    m_down_btn = addButton(QString(), "down_btn");
    m_up_btn->setIcon(QIcon(QStringLiteral("://Resources/arrow_up.png")));
    m_down_btn->setIcon(QIcon(QStringLiteral("://Resources/arrow_down.png")));
    m_up_btn->setIconSize(QSize(20, 20));
    m_down_btn->setIconSize(QSize(20, 20));
    m_silence_btn = addButton(QStringLiteral("Silence All"), "silence_btn");
}

void AlarmWidget::loadIcons()
{
    m_test_alarm_icon = resourcePixmap(QLatin1String(kSimulatorName));
    // The test-alarm icon and the simulator icon are loaded from the same resource.
    m_simulator_icon = resourcePixmap(QLatin1String(kSimulatorName));
    m_mute_icon = resourcePixmap(QLatin1String(kMuteName));
    for (int state = 0; state < kStates; ++state) {
        m_alarm_icons[state] = resourcePixmap(QLatin1String(kStateIconNames[state]));
        m_warning_icons[state] = resourcePixmap(warningName(state));
    }
    m_caution_icon = resourcePixmap(QLatin1String(kCautionName));
}

// One row label and one ACK button per record the list holds now.
void AlarmWidget::createRows()
{
    // The rows are created once; a record whose index is at or past this count has no row, which
    // displayOrder respects by clipping to m_labels.
    const int count = m_alerts->getAlertCount();
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("row_label_%1").arg(i));
        label->setStyleSheet(QLatin1String(kRowLabelStyle));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->hide();
        m_labels.append(label);
        QPushButton* ack = addButton(QStringLiteral("ACK"), "");
        ack->setObjectName(QStringLiteral("ack_btn_%1").arg(i));
        ack->hide();
        // Captures the record index, so each ACK button always acknowledges the record at that
        // index.
        connect(ack, &QPushButton::clicked, this, [this, i] { ackClicked(i); });
        m_ack_buttons.append(ack);
    }
}

AlarmWidget::LayoutScales AlarmWidget::layoutScales()
{
    return { CustomLayout::scale(), CustomLayout::widthScale(), CustomLayout::heightScale() };
}

ESDiagnosticsSetup* AlarmWidget::diagnostics() const
{
    // Looked up on first use and cached for later calls.
    if (!m_diagnostics)
        m_diagnostics = ESDataClass::instance()->getESSetup()->getDiagnosticsSetup();
    return m_diagnostics;
}

ESTestScreenSetup* AlarmWidget::testScreen() const
{
    if (!m_test_screen)
        m_test_screen = ESDataClass::instance()->getESSetup()->getTestScreenSetup();
    return m_test_screen;
}

bool AlarmWidget::testAlarmRunning() const
{
    return diagnostics()->getTestAlarm() == 1;
}

void AlarmWidget::setAlarm()
{
    evaluateWorstStates();
    updateStatusFlags();
    // kNormal is the largest state, so any priority whose worst state is below it has at least one
    // active record.
    const bool anyActive = m_worst_alarm != kNormal || m_worst_warning != kNormal || m_worst_caution != kNormal;
    bool showStrip = true;
    if (!anyActive) {
        m_shown_alarm = kNormal;
        m_shown_warning = kNormal;
        m_caution_shown = false;
        m_blink_phase = false;
        m_blink_timer->stop();
        m_blinking = false;
        // With nothing active the list closes back to the strip, and the strip stays only for the
        // simulation or sensor-mute icons.
        closeClicked();
        showStrip = m_simulation_shown || m_sensor_muted;
    } else {
        m_shown_alarm = m_worst_alarm;
        m_shown_warning = m_worst_warning;
        m_caution_shown = m_worst_caution != kNormal;
        updateBlinking();
    }
    if (showStrip) {
        // Directly under the dimming overlay, above everything else.
        if (m_overlay && m_overlay->parentWidget() == parentWidget())
            stackUnder(m_overlay);
        else
            raise();
        // The widget is only shown when this setting reads 0; otherwise it keeps its current
        // visibility but is still restacked and repainted.
        if (ESDataClass::instance()->getESSetup()->getKX40Setup()->getSystemInNormalOrStandbyMode() == 0)
            show();
        update();
    } else {
        lower();
        hide();
    }
    m_active_count = countActiveAlerts();
    // Once all active alerts fit on one page, paging goes back to the first row so no page is left
    // half empty.
    if (!m_minimised && m_active_count <= m_rows_per_page && m_first_row != 0)
        m_first_row = 0;
    setupLayout();
    if (m_minimised) {
        // The strip's width depends on how many icons it shows, so it is recomputed after every
        // update.
        updateSizes();
        fixSize(m_minimised_size);
    }
    refresh();
}

void AlarmWidget::evaluateWorstStates()
{
    m_worst_alarm = worstStateOf(AlertEnums::Alarm, m_unacked_alarm);
    m_worst_warning = worstStateOf(AlertEnums::Warning, m_unacked_warning);
    m_worst_caution = worstStateOf(AlertEnums::Caution, m_unacked_caution);
}

int AlarmWidget::worstStateOf(int priority, bool& unacknowledged)
{
    // Starts at kNormal, so a priority with no records reports kNormal.
    int worst = kNormal;
    bool flag = false;
    const int count = m_alerts->getAlertCount();
    for (int i = 0; i < count; ++i) {
        const SerializableAlertInfo* record = m_alerts->getAlertByIndex(i);
        if (!record || record->getAlertPriority() != priority)
            continue;
        worst = std::min(worst, stateOf(record));
        flag = flag || isUnacknowledged(stateOf(record));
    }
    // The dimming signal is emitted only when this priority's unacknowledged flag flips; it
    // combines all three flags, and for priorities evaluated later in this pass those flags still
    // hold the previous pass's values until their own turn.
    if (flag != unacknowledged) {
        unacknowledged = flag;
        emit changeDisplayDimming(m_unacked_alarm || m_unacked_warning || m_unacked_caution);
    }
    return worst;
}

void AlarmWidget::updateStatusFlags()
{
    // Simulation counts only when depth simulation is on and the source setting is 0.
    m_simulation_shown = diagnostics()->getSimulateDepth() != 0 && diagnostics()->getSource() == 0;
    // A sensor-mute value of 0 is treated as muted.
    m_sensor_muted = testScreen()->getSensorMute() == 0;
}

void AlarmWidget::updateBlinking()
{
    const bool wanted = needsAttention(m_worst_alarm) || needsAttention(m_worst_warning)
        || needsAttention(m_worst_caution);
    // With nothing awaiting attention the blink stops in the visible phase, so every icon is drawn
    // steadily.
    if (!wanted) {
        m_blink_timer->stop();
        m_blinking = false;
        m_blink_phase = true;
        return;
    }
    // The timer is started only when idle, so repeated updates do not restart the blink phase.
    if (!m_blink_timer->isActive()) {
        m_blink_phase = true;
        m_blinking = true;
        m_blink_timer->start(kBlinkMs);
    }
    m_alarm_blinks = needsAttention(m_worst_alarm);
    m_warning_blinks = needsAttention(m_worst_warning);
}

int AlarmWidget::countActiveAlerts()
{
    int active = 0;
    const int count = m_alerts->getAlertCount();
    for (int i = 0; i < count; ++i) {
        const SerializableAlertInfo* record = m_alerts->getAlertByIndex(i);
        if (record && stateOf(record) != kNormal)
            ++active;
    }
    return active;
}

bool AlarmWidget::hasAlerts()
{
    return countActiveAlerts() > 0;
}

bool AlarmWidget::hasUnackedAlerts()
{
    const int count = m_alerts->getAlertCount();
    for (int i = 0; i < count; ++i) {
        const SerializableAlertInfo* record = m_alerts->getAlertByIndex(i);
        if (record && needsAttention(stateOf(record)))
            return true;
    }
    return false;
}

void AlarmWidget::setRoundedEdges()
{
    const QSize size = m_minimised ? m_minimised_size : m_full_size;
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 10.0, 10.0, Qt::RelativeSize);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

float AlarmWidget::numberOfClickableIcons() const
{
    // Counts the strip's priority icons; a status icon adds half a slot, or one whole slot when no
    // priority icon is shown. For example an alarm and a warning with the sensor muted give 2.5,
    // and the sensor muted alone gives 1.
    float n = float((m_shown_alarm != kNormal) + (m_shown_warning != kNormal) + m_caution_shown);
    if (m_sensor_muted || testAlarmRunning() || m_simulation_shown)
        n = n == 0.0f ? 1.0f : n + 0.5f;
    return n;
}

void AlarmWidget::updateSizes()
{
    const LayoutScales scales = layoutScales();
    // The full list size is the widget's base size scaled by the screen's width and height
    // factors.
    m_full_size = QSize(int(baseSize().width() * scales.widthScale), int(baseSize().height() * scales.heightScale));
    // The small icon scale is widened a little; for example with a full width of 400, one icon (n
    // = 1) and scale 0.5, the strip is 400 × 0.3 × 1.27 × 0.55 ≈ 83 pixels wide and 70 % of the
    // full height.
    const float k = m_icon_scale < 0.75f ? m_icon_scale + 0.05f : m_icon_scale;
    m_minimised_size = QSize(int(m_full_size.width() * 0.3 * (numberOfClickableIcons() + 0.27) * k),
                             int(m_full_size.height() * 0.7));
}

void AlarmWidget::fixSize(const QSize& size)
{
    // The previous guard value is restored rather than cleared, so nested calls keep resizeEvent
    // from computing sizes again while a size is being fixed.
    const bool guarded = m_fixing_size;
    m_fixing_size = true;
    setFixedSize(size);
    m_fixing_size = guarded;
}

void AlarmWidget::setupLayout()
{
    const int w = width();
    const int h = height();
    // Fonts use a 13-point base times the layout scale; geometry below is given as fractions of
    // the current width and height.
    const double points = 13 * layoutScales().scale;
    for (QPushButton* button : { m_exit_btn, m_help_btn, m_silence_btn })
        setPointSize(button, points);
    m_exit_btn->setGeometry(int(0.7 * w), int(0.78 * h), int(0.28 * w), h / 6);
    m_help_btn->setGeometry(int(0.52 * w), int(0.78 * h), int(0.15 * w), h / 6);
    m_silence_btn->setGeometry(int(0.03 * w), int(0.78 * h), int(0.3 * w), h / 6);
    if (m_minimised) {
        // In the strip only the invisible bar button is placed, sized to cover the shown icons so
        // that a click anywhere on them opens the list.
        m_bar_btn->setGeometry(m_icon_origin.x(), m_icon_origin.y(),
                               int(m_minimised_size.width() * numberOfClickableIcons() * m_icon_scale),
                               int(m_icon_scale * m_minimised_size.height()));
        return;
    }
    m_up_btn->setGeometry(int(0.87 * w), int(0.06 * h), int(0.1 * w), h / 6);
    m_down_btn->setGeometry(int(0.87 * w), int(0.545 * h), int(0.1 * w), h / 6);
    updateUpAndDownButtons();
    layoutRows();
}

void AlarmWidget::minimize()
{
    for (int i = 0; i < m_labels.size(); ++i)
        hideRow(i);
    // Clearing the row list leaves paintList with nothing stale to draw.
    m_rows.clear();
    m_minimised = true;
    setupLayout();
    updateSizes();
    m_bar_btn->show();
    for (QPushButton* button : { m_exit_btn, m_help_btn, m_up_btn, m_down_btn, m_silence_btn })
        button->hide();
    fixSize(m_minimised_size);
    // A position saved by keepOpenListOnScreen is restored, and the saved value is cleared so it
    // is used only once.
    if (m_strip_x >= 0) {
        move(m_strip_x, y());
        m_strip_x = -1;
    }
}

// The open list is wider than the strip: it moves left as far as it must to
// stay on the screen; closing puts the strip back in its place.
void AlarmWidget::keepOpenListOnScreen()
{
    const QWidget* parent = parentWidget();
    if (!parent)
        return;
    // For example, with a parent 800 wide and a list 300 wide the rightmost x is 500; a list at x
    // = 600 saves 600 for the strip and moves to 500. Only the first position is saved while the
    // list stays open.
    const int rightmost = std::max(0, parent->width() - width());
    if (x() <= rightmost)
        return;
    if (m_strip_x < 0)
        m_strip_x = x();
    move(rightmost, y());
}

void AlarmWidget::maximize()
{
    m_first_row = 0;
    m_bar_btn->hide();
    for (QPushButton* button : { m_exit_btn, m_help_btn, m_silence_btn }) {
        button->setStyleSheet(QLatin1String(kButtonStyle));
        button->show();
    }
    // Runs before m_minimised changes; setupLayout below sets the enablement again once the new
    // size is in place.
    updateUpAndDownButtons();
    m_minimised = false;
    fixSize(m_full_size);
    // Must follow fixSize, because the check uses the list's new width.
    keepOpenListOnScreen();
    setupLayout();
    refresh();
}

void AlarmWidget::buttonClicked()
{
    // Ignores the click when the blink is stopped in its hidden phase, which setAlarm leaves when
    // no alert is active, so the status-only strip cannot open an empty list.
    if (!m_blink_phase && !m_blinking)
        return;
    setupLayout();
    maximize();
}

void AlarmWidget::closeClicked()
{
    setupLayout();
    minimize();
}

void AlarmWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Re-applies the current mode on each show, because the widget may have been hidden in either
    // mode.
    if (m_minimised) {
        m_bar_btn->setStyleSheet(QLatin1String(kBarButtonStyle));
        minimize();
    } else {
        setupLayout();
        maximize();
    }
}

void AlarmWidget::resizeEvent(QResizeEvent* event)
{
    // A resize that fixSize caused only relays out the children; any other resize is overridden by
    // the computed size for the current mode.
    if (m_fixing_size || m_in_resize) {
        QWidget::resizeEvent(event);
        setupLayout();
        return;
    }
    m_in_resize = true;
    updateSizes();
    fixSize(m_minimised ? m_minimised_size : m_full_size);
    m_in_resize = false;
}

void AlarmWidget::changeAlarmIconSize(int v)
{
    // A digital font size of 3 gives full-size icons; every other value gives half size.
    m_icon_scale = v == 3 ? 1.0f : 0.5f;
    updateSizes();
    setupLayout();
    update();
}

void AlarmWidget::upButtonClicked()
{
    m_first_row = std::max(m_first_row - 1, 0);
    updateUpAndDownButtons();
    refresh();
}

void AlarmWidget::downButtonClicked()
{
    // Stops at the last full page; for example 7 active alerts with 4 rows per page let the first
    // row go up to 3.
    if (m_first_row + 1 <= m_active_count - m_rows_per_page)
        ++m_first_row;
    updateUpAndDownButtons();
    refresh();
}

void AlarmWidget::updateUpAndDownButtons()
{
    const bool paging = m_rows_per_page < m_active_count;
    m_up_btn->setEnabled(paging && m_first_row > 0);
    m_down_btn->setEnabled(paging && m_first_row < m_active_count - m_rows_per_page);
}

// The acknowledgement names the alert by its text; the junction box decides
// what it changes and publishes the new state.
void AlarmWidget::ackClicked(int i)
{
    const QString stored = m_labels.at(i)->text();
    // The label may hold rich text that placeRow built from an "a-b" text; converting it to plain
    // text and turning the line break back into '-' rebuilds the text the record was sent with.
    QString plain = QTextDocumentFragment::fromHtml(stored).toPlainText();
    plain.replace(QChar::LineSeparator, QLatin1Char('\n')).replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // Text without a line break is sent exactly as stored in the label.
    const QString text = plain.contains(QLatin1Char('\n')) ? plain.replace(QLatin1Char('\n'), QLatin1Char('-'))
                                                           : stored;
    m_alerts->setAckFromDisplay(text);
    emit ackAlerts();
    refresh();
}

void AlarmWidget::silenceAll()
{
    m_alerts->setSilenceAllFromDisplay(true);
    emit silenceAlerts();
    refresh();
}

void AlarmWidget::toggleIcon()
{
    m_blink_phase = !m_blink_phase;
    update();
}

void AlarmWidget::refresh()
{
    if (!m_minimised)
        layoutRows();
    update();
}

// The list's own order, except that unacknowledged alarms come first: a
// silenced or acknowledged record that the list keeps at its head must not
// push an alarm that still waits for acknowledgement off the first page.
QList<int> AlarmWidget::displayOrder()
{
    QList<int> lifted;
    QList<int> rest;
    // Records past the rows created at construction have no label and are left out.
    const int count = std::min(m_alerts->getAlertCount(), int(m_labels.size()));
    for (int i = 0; i < count; ++i) {
        const SerializableAlertInfo* record = m_alerts->getAlertByIndex(i);
        if (record && record->getAlertPriority() == AlertEnums::Alarm && isUnacknowledged(stateOf(record)))
            lifted.append(i);
        else
            rest.append(i);
    }
    // Within each group the list's own order is kept.
    return lifted + rest;
}

void AlarmWidget::layoutRows()
{
    m_rows.clear();
    int skipped = 0;
    for (int index : displayOrder()) {
        const SerializableAlertInfo* record = m_alerts->getAlertByIndex(index);
        // Inactive records and any beyond a full page are hidden; the first m_first_row active
        // rows in display order are skipped for paging.
        if (!record || stateOf(record) == kNormal || m_rows.size() >= m_rows_per_page) {
            hideRow(index);
        } else if (skipped < m_first_row) {
            ++skipped;
            hideRow(index);
        } else {
            // The row position is the number of rows already placed on this page, so m_rows ends
            // up in on-screen order.
            placeRow(index, m_rows.size());
        }
    }
    const bool paging = !m_minimised && m_active_count > m_rows_per_page;
    m_up_btn->setVisible(paging);
    m_down_btn->setVisible(paging);
}

void AlarmWidget::hideRow(int index)
{
    m_labels.at(index)->hide();
    m_ack_buttons.at(index)->hide();
}

void AlarmWidget::placeRow(int index, int row)
{
    const SerializableAlertInfo* record = m_alerts->getAlertByIndex(index);
    const int w = width();
    const int h = height();
    const double scale = layoutScales().scale;
    // Row tops step by one sixth-ish of the height plus an offset per row; for example row 1 with
    // f = 0.07 and h = 300 gives (1/5.5 + 2 × 0.07) × 300 ≈ 96.
    auto rowY = [row, h](double f) { return int((row / 5.5 + (row + 1) * f) * h); };
    QLabel* label = m_labels.at(index);
    setPointSize(label, 12 * scale);
    const QString text = record->getAlertText();
    double f = 0.07;
    // A text with a dash is shown as two lines, the second in a smaller font; only the first two
    // parts are shown, and the smaller offset 0.055 keeps the taller label centred on its row.
    if (text.contains(QLatin1Char('-'))) {
        const QStringList parts = text.split(QLatin1Char('-'));
        label->setTextFormat(Qt::RichText);
        label->setText(QStringLiteral("<span style='font-size:%1pt;'>%2</span><br><span style='font-size:%3pt;'>%4</span>")
                           .arg(QString::number(12 * scale), escaped(parts.at(0)), QString::number(10 * scale),
                                escaped(parts.at(1))));
        f = 0.055;
    } else {
        label->setText(text);
    }
    label->move(int(w * 0.14285715), rowY(f));
    label->adjustSize();
    label->show();
    QPushButton* ack = m_ack_buttons.at(index);
    // Cautions get no ACK button; others can be acknowledged only while they still need attention.
    if (record->getAlertPriority() == AlertEnums::Caution) {
        ack->hide();
    } else {
        ack->setGeometry(int(0.7 * w), rowY(0.06), int(0.15 * w), h / 6);
        ack->setFont(label->font());
        ack->setEnabled(needsAttention(stateOf(record)));
        ack->show();
    }
    // Stores what paintList needs to draw this row's icon without looking up the record again.
    m_rows.append({ stateOf(record), record->getAlertPriority(), rowY(0.06) });
}

const QPixmap& AlarmWidget::rowIcon(const Row& row) const
{
    if (row.priority == AlertEnums::Caution)
        return m_caution_icon;
    // A state at or past the table's end uses the table's last icon.
    const int state = std::min(row.state, kStates - 1);
    return row.priority == AlertEnums::Warning ? m_warning_icons[state] : m_alarm_icons[state];
}

void AlarmWidget::paintEvent(QPaintEvent*)
{
    if (m_minimised)
        paintStrip();
    else
        paintList();
}

QList<AlarmWidget::StripIcon> AlarmWidget::stripIcons() const
{
    QList<StripIcon> icons;
    if (m_shown_alarm == kNormal && m_shown_warning == kNormal && !m_caution_shown && !m_sensor_muted
        && !m_simulation_shown)
        return icons;
    const double s = m_icon_scale;
    int k = 0;
    if (m_shown_alarm != kNormal) {
        // In the hidden blink phase a blinking icon is not drawn, but its slot is still counted so
        // the icons to its right do not shift.
        if (m_blink_phase || !m_alarm_blinks)
            icons.append({ QLatin1String(kStateIconNames[m_shown_alarm]), kStripEdge });
        k = 1;
    }
    if (m_shown_warning != kNormal) {
        if (m_blink_phase || !m_warning_blinks)
            icons.append({ warningName(m_shown_warning), int(kStripEdge + m_alarm_icons[0].width() * k * s) });
        ++k;
    }
    auto nextSlot = [&] { return int(kStripEdge + m_caution_icon.width() * k * s); };
    if (m_caution_shown) {
        icons.append({ QLatin1String(kCautionName), int(kStripEdge + m_warning_icons[0].width() * 1.05 * k * s) });
        ++k;
    }
    if (testAlarmRunning()) {
        icons.append({ QLatin1String(kSimulatorName), nextSlot() });
        ++k;
    }
    if (m_sensor_muted) {
        // The mute icon is dropped once more than one slot is taken.
        if (k > 1)
            return icons;
        icons.append({ QLatin1String(kMuteName), nextSlot() });
        ++k;
    }
    // The simulation icon is added only while fewer than two slots are taken.
    if (m_simulation_shown && k < 2)
        icons.append({ QLatin1String(kSimulatorName), nextSlot() });
    return icons;
}

void AlarmWidget::paintStrip()
{
    QPainter painter(this);
    for (const StripIcon& icon : stripIcons()) {
        // The pixmap is chosen by name, and alarm and warning icons by the currently shown state.
        QPixmap pixmap;
        if (icon.name == QLatin1String(kCautionName))
            pixmap = m_caution_icon;
        else if (icon.name == QLatin1String(kSimulatorName))
            pixmap = m_simulator_icon;
        else if (icon.name == QLatin1String(kMuteName))
            pixmap = m_mute_icon;
        else if (icon.name.startsWith(QLatin1String("W_")))
            pixmap = m_warning_icons[m_shown_warning];
        else
            pixmap = m_alarm_icons[m_shown_alarm];
        if (pixmap.isNull())
            continue;
        // Icons are drawn at the chosen icon scale, all on the same top edge.
        const QSize size(int(pixmap.width() * m_icon_scale), int(pixmap.height() * m_icon_scale));
        painter.drawPixmap(QRect(QPoint(icon.x, m_icon_origin.y()), size), pixmap);
    }
}

void AlarmWidget::paintList()
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), QColor(84, 84, 84));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Row& row : qAsConst(m_rows)) {
        // Alarm and warning rows that wait for the operator blink.
        const bool steady = row.state > AlertEnums::RectifiedUnacknowledged || row.priority == AlertEnums::Caution;
        if (!steady && !m_blink_phase)
            continue;
        const QPixmap& icon = rowIcon(row);
        if (icon.isNull())
            continue;
        // Each icon is fitted into a sixth of the list's width and height, keeping its aspect
        // ratio.
        const QPixmap fitted = icon.scaled(QSize(w / 6, h / 6), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawPixmap(int(0.04 * w), row.y, fitted);
    }
    QPen frame(QColor(40, 40, 40), 8, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(frame);
    // The five points close the frame around the whole widget.
    const QPoint corners[] = { QPoint(0, 0), QPoint(w - 1, 0), QPoint(w - 1, h - 1), QPoint(0, h - 1), QPoint(0, 0) };
    painter.drawPolyline(corners, 5);
}
