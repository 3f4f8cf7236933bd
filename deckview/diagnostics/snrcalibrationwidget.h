/*
 * Declares the SNR calibration panel widget. The header only forward-declares the Qt and settings
 * types it points to, which keeps it light. The widget holds pointers to the calibration setup,
 * the transducer selection container and a results model, next to the widgets of its page stack.
 * All of these start as null. Cancel and restart buttons are kept as lists rather than single
 * pointers. Public slots take status, button and result updates from outside.
 */
#pragma once

#include <QString>
#include <QWidget>

class ESTransducerSelectSetup;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class SnrCalibrationResultsModel;
class SnrCalibrationSetup;

// The operator's side of the SNR calibration that the junction box runs:
// one page per calibration state, the operator's decisions sent back as
// one-shot commands, and the results for acceptance. The page only ever
// follows the state the junction box reports.
class SnrCalibrationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SnrCalibrationWidget(QWidget* parent = nullptr);
    ~SnrCalibrationWidget() override;

    // BaseScreen calls both setters once, right after constructing the widget, with the
    // SnrCalibrationSetup and ESTransducerSelectSetup of the shared ES setup.
    void setCalibrationSetup(SnrCalibrationSetup* setup);
    void setTransducerContainerSetup(ESTransducerSelectSetup* container);

    SnrCalibrationResultsModel* resultsModel() const { return m_results_model; }

public slots:
    void setCalibrationStatus(int status);
    void startCalibration();
    void restartCalibration();
    void cancelCalibration();
    void acceptCalibration();
    void goToManualDepthEntry();
    void updateNextButtonEnabled();
    void updateDepthButtonEnabled(int value);
    void updateResult(int channel, bool low, QString const& result);

private:
    void setupUi();
    QWidget* addPage(const QString& name, const QString& panelName, int iconNumber);
    QLabel* addLabel(QWidget* panel, const QString& name, const QString& text, const QRect& geometry,
                     bool grey = false);
    QPushButton* addButton(QWidget* panel, const QString& name, const QString& text, const QRect& geometry);
    void adjustGuiForTKA100();
    void initResultsTableView();
    void createCommandButtonConnections();
    void createDepthButtonConnections();
    void createChannelSelectionConnections();
    void initProgressBar();
    void sendCommand(const char* name);
    void sendMaintenanceCommand(const char* name);

    SnrCalibrationSetup* m_setup = nullptr;
    ESTransducerSelectSetup* m_container = nullptr;
    SnrCalibrationResultsModel* m_results_model = nullptr;

    QStackedWidget* m_stack = nullptr;
    QPushButton* m_ch1_selection_btn = nullptr;
    QPushButton* m_ch2_selection_btn = nullptr;
    QLabel* m_ch1_selection_label = nullptr;
    QLabel* m_ch2_selection_label = nullptr;
    QPushButton* m_next_btn = nullptr;
    QPushButton* m_dpt_ch1_btn = nullptr;
    QPushButton* m_dpt_ch2_btn = nullptr;
    QLabel* m_depth_label_6 = nullptr;
    QLabel* m_depth_label_7 = nullptr;
    QLabel* m_depth_label_8 = nullptr;
    QLabel* m_depth_label_5 = nullptr;
    QLabel* m_ready_label_1 = nullptr;
    QLabel* m_running_label = nullptr;
    QPushButton* m_manual_entry_btn = nullptr;
    QPushButton* m_start_btn = nullptr;
    QPushButton* m_accept_btn = nullptr;
    // There is one list per action, so several pages can each carry their own cancel or restart
    // button.
    QList<QPushButton*> m_cancel_buttons;
    QList<QPushButton*> m_restart_buttons;
    QProgressBar* m_progress_bar = nullptr;
    QTableView* m_results_table_view = nullptr;
    QLabel* m_finished_note_label = nullptr;
};
