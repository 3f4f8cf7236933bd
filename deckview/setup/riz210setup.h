#pragma once

#include "system/commandrunner.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class BaseScreen;
class CommandJob;
class CustomDialog;
class DimmingSetupScreen;
class InformationWidget;
class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;

// The display unit's own setup: a navigation page and three pages (general
// display settings, remote dimming with the dimming presets editor, and
// network). The binding by object name edits the settings; this screen adds
// page navigation with the main window's config button, the information
// tables, the echo colour row of the shown preset, the alarm SFI mirror,
// the loop test lock and the touch-screen calibration with its reboot.
class RiZ210Setup : public QWidget
{
    Q_OBJECT
public:
    explicit RiZ210Setup(QWidget* parent = nullptr);

    QStackedWidget* getStack() const { return m_stackedWidget; }

    // The calibration tool and the reboot command, looked up as absolute
    // paths on the search path; empty when there is no such program.
    static QString calibrationProgram();
    static QString rebootProgram();

public slots:
    void on_AlarmSFI_alternative_btn_clicked();
    void navigationButtonClicked(QAbstractButton* button);
    void navigateBackToNavigationPage();
    void showEchoColorButtons_ForSelectedDimmingSetupPreset(const QString& preset);
    void showCalibrationDialog(int value);
    void destroyConnectionsToCalibrationDialog();
    void calibrateTouchScreen();
    void startCalibration();
    void calibrationFinished();
    void rebootSystem();
    void destroyConnectionsToRebootDialog();
    void nmeaLoopTestChanged(int value);
    void changeDimmingValueLabelText(const QString& suffix);

private:
    void setupUi();
    QWidget* addPage(const char* name, const QString& title);
    void setupNavigationPage();
    void setupDisplayPage();
    void setupRemoteDimmingPage();
    void setupEchoColorRow(QWidget* parent, int y);
    void setupNetworkPage();
    InformationWidget* addInformationWidget(QWidget* page, const char* name);
    QLabel* addRow(QWidget* parent, int row, const QString& text, const QString& buttonName);
    void setUpInformationWidgets();
    void renameNetworkSetupButtons();
    void renameScreenSetupButtons();
    void hideEchoColorRowsBAndC();
    void createConnections();
    void showRebootDialog();
    void showCalibrationFailure();
    void resetCalibrationSetting();
    void disconnectDialog();
    BaseScreen* mainWindow() const;
    CustomDialog* dialog() const;

    QStackedWidget* m_stackedWidget = nullptr;
    QButtonGroup* m_navigation_btn_group = nullptr;
    InformationWidget* m_info_widget_display = nullptr;
    InformationWidget* m_info_widget_network = nullptr;
    QWidget* m_holder_widget = nullptr;
    DimmingSetupScreen* m_dimming_setup_screen = nullptr;
    QScrollArea* m_scrollarea_dimming_screen = nullptr;
    QWidget* m_scrollareacontents_dimming_screen = nullptr;
    QStackedWidget* m_echoColorStack = nullptr;
    QLabel* m_lbl_current_dimming_value = nullptr;
    QLabel* m_label_SystemName = nullptr;
    QPushButton* m_loop_test_button = nullptr;
    QPushButton* m_alarm_sfi_button = nullptr;
    // The running calibration tool; none while idle.
    QPointer<CommandJob> m_calibration_process;
    CommandRunner::Result m_calibration_result;
};
