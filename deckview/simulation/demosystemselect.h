#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class SimulationDataManager;

// A chooser for demonstration units: the user picks one of the demo systems
// and presses "Simulate", which hands the display over to that system's
// program through the installation's demo script; with no system picked it
// replays the recorded simulation data instead.
class DemoSystemSelect : public QWidget
{
    Q_OBJECT
public:
    explicit DemoSystemSelect(QWidget* parent = nullptr);
    ~DemoSystemSelect() override;

public slots:
    void on_qv81SelectedButton_clicked();
    void on_tka200SelectedButton_clicked();
    void on_tka100SelectedButton_clicked();
    void on_ob64SelectedButton_clicked();
    void on_ob5500SelectedButton_clicked();
    void on_wqm_qv7_compact_SelectedButton_clicked();
    void on_wqm_qv7_full_SelectedButton_clicked();
    void on_pushButton_clicked();
    void pushButton_clicked_slot();
    void on_checkBox_toggled(bool checked);

private:
    void buildForm();
    void chooseSystem(const QString& systemId, const QString& qtVersion);

    QString m_systemId;
    QString m_qtVersion;
    SimulationDataManager* m_manager;
    QCheckBox* m_checkBox = nullptr;
};
