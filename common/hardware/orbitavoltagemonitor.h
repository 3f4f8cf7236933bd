#pragma once

#include "voltagemonitor.h"

// The product variant of the voltage monitor: nothing beyond the three
// supplies is measured.
class OrbitaVoltageMonitor : public VoltageMonitor
{
    Q_OBJECT
public:
    using VoltageMonitor::VoltageMonitor;

public slots:
    void sysSpecificMeasureAndReportVoltages() override { }

private:
    int m_reserved = 0;
};
