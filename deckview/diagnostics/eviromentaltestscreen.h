#pragma once

#include <QWidget>

// The page of settings for environmental testing of the unit: a test depth
// window, the LED depth indication, loading the test settings and mirroring
// the NMEA inputs to their outputs. Its buttons are bound by their names.
class EviromentalTestScreen : public QWidget
{
    Q_OBJECT
public:
    explicit EviromentalTestScreen(QWidget* parent = nullptr);
    ~EviromentalTestScreen() override;

private:
    void setupUi();
};
