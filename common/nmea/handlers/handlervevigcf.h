#pragma once

#include "nmea/nmeahandler.h"

#include <QStringList>

class CU_R210_Setup;
class ESKX40Setup;
class ESOptionsSetup;

// Requests for the configuration report: answered with two CFGR sentences
// describing this program's unit (type, name, serial number, versions,
// address, SFIs and group), sent through the CFGR handler.
class HandlerVeviGcf : public NmeaHandler
{
    Q_OBJECT
public:
    // The setups are not owned; a missing one leaves requests unanswered.
    HandlerVeviGcf(QObject* parent, ESKX40Setup* kx40Setup = nullptr, CU_R210_Setup* displaySetup = nullptr,
                   ESOptionsSetup* optionsSetup = nullptr);

    // The two complete CFGR sentences of the report; empty without setups.
    QStringList configurationReport() const;

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;

private:
    ESKX40Setup* m_kx40 = nullptr;
    CU_R210_Setup* m_display = nullptr;
    ESOptionsSetup* m_options = nullptr;
};
