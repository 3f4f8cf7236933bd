#pragma once

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

class ES_Alerts;
class ESDiagnosticsSetup;
class ESTestScreenSetup;
class QLabel;
class QPushButton;
class QTimer;

// The display's alert bar. Minimised it is a strip of icons near the top of
// the main screen (worst alarm, worst warning, a caution, and status icons
// for a muted sensor, a test alarm and depth simulation); unacknowledged
// alerts blink. A press on the strip opens the list of alerts with their
// ACK buttons, "Silence All", "Exit", "?" and paging arrows.
//
// The bar only shows what the junction box publishes in the alert list and
// never changes an alert's state: the operator's acknowledgement and silence
// are written into the alert list and announced, and the central system
// object sends them on to the junction box.
class AlarmWidget : public QWidget
{
    Q_OBJECT
public:
    AlarmWidget(ES_Alerts* alerts, QWidget* parent, QWidget* overlay);

    // Recomputes the size of the open list and of the strip from the base size.
    void updateSizes();

    // One icon of the minimised strip as it is painted now: its resource
    // name (for example "W_ActiveSilenced") and its left edge.
    struct StripIcon
    {
        QString name;
        int x;
    };
    QList<StripIcon> stripIcons() const;

    bool isMinimised() const { return m_minimised; }
    bool blinkPhase() const { return m_blink_phase; }
    bool isBlinking() const { return m_blinking; }
    float iconScale() const { return m_icon_scale; }
    int firstRow() const { return m_first_row; }
    int numberOfAlerts() const { return m_active_count; }
    QSize fullSize() const { return m_full_size; }
    QSize minimisedSize() const { return m_minimised_size; }
    float numberOfClickableIcons() const;

public slots:
    // Re-evaluates the alerts and the status flags: icons, blinking,
    // visibility and size.
    void setAlarm();

signals:
    void ackAlerts();
    void silenceAlerts();
    void changeDisplayDimming(bool alarm_active);
    void navigateToDiagnosticSetup();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void toggleIcon();
    void buttonClicked();
    void closeClicked();
    void ackClicked(int i);
    void changeAlarmIconSize(int v);
    void upButtonClicked();
    void downButtonClicked();
    void silenceAll();

private:
    // One alert row of the open list as placed by layoutRows().
    struct Row
    {
        int state;
        int priority;
        int y;
    };

    static constexpr int kNormal = 5;
    static constexpr int kStates = 5;

    void createButtons();
    void loadIcons();
    void createRows();
    QPushButton* addButton(const QString& text, const char* name);
    void evaluateWorstStates();
    // Worst state of one priority; updates its unacknowledged flag and tells
    // the dimming when the set of unacknowledged priorities changed.
    int worstStateOf(int priority, bool& unacknowledged);
    void updateStatusFlags();
    void updateBlinking();
    int countActiveAlerts();
    bool hasAlerts();
    bool hasUnackedAlerts();
    void setRoundedEdges();
    // The records in the order the list shows them.
    QList<int> displayOrder();
    void layoutRows();
    void placeRow(int index, int row);
    void hideRow(int index);
    void refresh();
    void setupLayout();
    void minimize();
    void maximize();
    void updateUpAndDownButtons();
    int getMaxAlarmLevel() const { return m_worst_alarm; }
    int getMaxWarningLevel() const { return m_worst_warning; }
    int getMaxCautionLevel() const { return m_worst_caution; }
    bool testAlarmRunning() const;
    void fixSize(const QSize& size);
    void keepOpenListOnScreen();
    void paintStrip();
    void paintList();
    const QPixmap& rowIcon(const Row& row) const;

    // The main screen's layout factors against its design size.
    struct LayoutScales
    {
        double scale;
        double widthScale;
        double heightScale;
    };
    static LayoutScales layoutScales();

    // Looked up on first use and kept.
    ESDiagnosticsSetup* diagnostics() const;
    ESTestScreenSetup* testScreen() const;

    ES_Alerts* m_alerts;
    QWidget* m_overlay;
    mutable ESDiagnosticsSetup* m_diagnostics = nullptr;
    mutable ESTestScreenSetup* m_test_screen = nullptr;

    QPixmap m_alarm_icons[kStates];
    QPixmap m_warning_icons[kStates];
    QPixmap m_caution_icon;
    QPixmap m_test_alarm_icon;
    QPixmap m_simulator_icon;
    QPixmap m_mute_icon;
    // States whose icon is shown in the strip; kNormal when none.
    int m_shown_alarm = kNormal;
    int m_shown_warning = kNormal;
    bool m_caution_shown = false;

    QPushButton* m_bar_btn = nullptr;
    QPushButton* m_exit_btn = nullptr;
    QPushButton* m_help_btn = nullptr;
    QPushButton* m_silence_btn = nullptr;
    QPushButton* m_up_btn = nullptr;
    QPushButton* m_down_btn = nullptr;
    QList<QLabel*> m_labels;
    QList<QPushButton*> m_ack_buttons;
    QList<Row> m_rows;
    QTimer* m_blink_timer = nullptr;

    int m_first_row = 0;
    int m_active_count = 0;
    int m_rows_per_page = 3;
    float m_icon_scale = 0.5f;
    int m_worst_alarm = kNormal;
    int m_worst_warning = kNormal;
    int m_worst_caution = kNormal;
    bool m_minimised = true;
    int m_strip_x = -1;
    bool m_blink_phase = false;
    bool m_blinking = false;
    bool m_simulation_shown = false;
    bool m_sensor_muted = false;
    bool m_alarm_blinks = false;
    bool m_warning_blinks = false;
    bool m_unacked_alarm = false;
    bool m_unacked_warning = false;
    bool m_unacked_caution = false;
    QSize m_full_size = QSize(-1, -1);
    QSize m_minimised_size = QSize(-1, -1);
    QPoint m_icon_origin = QPoint(15, 15);
    bool m_fixing_size = false;
    bool m_in_resize = false;
};
