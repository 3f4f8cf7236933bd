#pragma once

#include <QWidget>

class NoiseTestResultsModel;
class QLabel;
class QPushButton;
class QTableView;
class SnrCalibrationResultsModel;

// The popup of the diagnostics screen that shows the last noise self-test
// ("Noise Test Status", internal or external noise) and the saved SNR
// calibration results ("SNR Calibration Status") until it is closed.
class TestResultsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TestResultsWidget(QWidget* parent = nullptr);

    NoiseTestResultsModel* noiseModel() const { return m_noise_model; }
    SnrCalibrationResultsModel* snrModel() const { return m_snr_model; }

public slots:
    void updateSnrResults(int channel, bool low, const QString& result);
    void on_close_btn_clicked();
    void on_noise_type_btn_clicked();

private:
    void setupUi();
    QLabel* addPanelLabel(const char* name, const QRect& geometry, const QString& text);
    QPushButton* addPanelButton(const char* name, const QRect& geometry, const QString& text);
    QTableView* addTableView(const char* name, const QRect& geometry);
    void initSnrModel();
    void initNoiseModel();
    void initTableViewAppearance(QTableView* view, bool fitColumns);
    void updateSavedSnrResults(int channel, bool low);
    void updateSavedSnrResults(int channel);

    QWidget* m_top_widget = nullptr;
    QTableView* m_noise_tableview = nullptr;
    QTableView* m_snr_tableview = nullptr;
    QPushButton* m_noise_type_btn = nullptr;
    QPushButton* m_close_btn = nullptr;
    SnrCalibrationResultsModel* m_snr_model = nullptr;
    NoiseTestResultsModel* m_noise_model = nullptr;
};
