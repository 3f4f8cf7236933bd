#pragma once

#include <QWidget>

class ESDiagnosticsSetup;
class ESTestScreenSetup;
class QLabel;
class QPushButton;

// A strip of test buttons: the speed of the depth simulation and the
// logging of raw echo data. Both are maintenance functions and ask for the
// password first.
class SimulationControlWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SimulationControlWidget(QWidget* parent = nullptr);
    ~SimulationControlWidget() override;

public slots:
    void on_btn_1x_clicked();
    void on_btn_50x_clicked();
    void on_btn_speedUp_clicked();
    void on_btn_slowDown_clicked();
    void on_btn_logOnOff_clicked();
    void updateSpeedText(double speed);
    void updateLoggingText(int value);

private:
    void setupUi();
    QPushButton* addButton(const char* name, const QString& text);
    bool passwordGateOpen(const QString& property, const QString& object) const;
    void writeSpeed(double speed);

    ESDiagnosticsSetup* m_diagnostics = nullptr;
    ESTestScreenSetup* m_test_screen = nullptr;
    QLabel* m_speed_label = nullptr;
    QPushButton* m_log_button = nullptr;
};
