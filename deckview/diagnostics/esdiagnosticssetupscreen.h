#pragma once

#include <QWidget>

class CustomDialog;
class ESDiagnosticsSetup;
class ESTestScreenSetup;
class InformationWidget;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class TestResultsWidget;

// The maintenance page of the echo sounder: simulation, sensor, pinging,
// automatic-function and detection tuning settings on five pages, the supply
// voltages, the noise self-test and SNR calibration starts, the results
// popup and the echo scope overlay. The value buttons are bound to their
// settings by object name; the screen adds the pinging rules and the flows.
class ESDiagnosticsSetupScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ESDiagnosticsSetupScreen(QWidget* parent = nullptr);
    ~ESDiagnosticsSetupScreen() override;

    void setCustomDialog(CustomDialog* dialog) { m_dialog = dialog; }
    QWidget* getScopeWidget() const { return m_scope_widget; }

    void showNavigationButtonsAndStatusLabel();
    void hideNavigationButtonsAdnStatusLabel();

public slots:
    void navigation_button_clicked(QAbstractButton* button);
    void goBackFromScopeScreen();
    void on_es_st_TransducerPartNumber_btn_clicked();
    void on_page_scope_btn_clicked();
    void selfTestStateChanged(int value);
    void endSelfTest();
    void showSelfTestQuestionDialog();
    void startSelfTest();
    void destroyConnectionsToSelfTestQuestionDialog();
    void startSnrCalibration();
    void showTestAndCalibResults();
    void showNoiseTestResults();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Ui;

    void setUpInformationWidget();
    void updateTransceiverRebootInfo();
    void enableSinglePingButtons();
    void disableSinglePingButtons();
    void enablePingingOnButtons();
    void disablePingingOnButtons();
    void createScopeWidget();
    void disableDisplayOnlyButtons();
    void connectSelfTest();
    void connectPingingRules();
    void applyPingingSequence(int sequence);
    void applySinglePing(int singlePing);
    void applyPingingFrequency(int frequency);
    void applyAutoFunctions(int autoFunctions);
    QPushButton* button(const QString& name) const;
    ESDiagnosticsSetup* diagnosticsSetup();

    Ui* m_ui = nullptr;
    ESTestScreenSetup* m_test_screen_setup = nullptr;
    ESDiagnosticsSetup* m_diagnostics_setup = nullptr;
    CustomDialog* m_dialog = nullptr;
    QWidget* m_scope_widget = nullptr;
};
