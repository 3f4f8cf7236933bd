#pragma once

#include "settings/commsloggingsetup.h"
#include "settings/echoscopesetup.h"
#include "settings/esalertsetup.h"
#include "settings/esautofunctionssetup.h"
#include "settings/esauxsetup.h"
#include "settings/escommunicationssetup.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/eshistorysetup.h"
#include "settings/eskx40setup.h"
#include "settings/esothersettings.h"
#include "settings/essetupsetup.h"
#include "settings/estestscreensetup.h"
#include "settings/noiseselftestcontainer.h"
#include "settings/settingsfield.h"
#include "settings/setupserializableclass.h"
#include "settings/snrcalibrationsetup.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QVariant>

// Root of the echo-sounder settings that the junction box owns and both
// programs hold. Building it builds and loads the whole tree: defaults, the
// stored setup files, the first-start defaults after a software upgrade and
// the reset of transient commands, counters and test states at every start.
class ESSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_CHILD(ESAlertSetup, AlertSetup)
    ES_CHILD(ESAUXSetup, AUXSetup)
    ES_CHILD(ESDiagnosticsSetup, DiagnosticsSetup)
    ES_CHILD(ESSetupSetup, SetupSetup)
    ES_CHILD(ESCommunicationsSetup, CommunicationsSetup)
    ES_CHILD(ESHistorySetup, HistorySetup)
    ES_CHILD(ESKX40Setup, KX40Setup)
    ES_CHILD(ESOtherSettings, OtherSettings)
    ES_CHILD(ESTestScreenSetup, TestScreenSetup)
    ES_CHILD(ESAutoFunctionsSetup, AutoFunctionsSetup)
    ES_CHILD(EchoScopeSetup, ScopeSetup)
    ES_CHILD(NoiseSelfTestContainer, NoiseSelfTest)
    ES_CHILD(SnrCalibrationSetup, SnrCalibSetup)
    ES_CHILD(CommsLoggingSetup, CommunicationsLoggingSetup)
public:
    ESSetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    ESSetup();
    ESSetup(const ESSetup& other);

    // After defaults the second channel does not ping until switched on.
    void setDifferentDefaultValues() override;

    // The stored software version differs from the running one.
    bool isFirstStartAfterUpgrade() const;
    void executeFirstStartFunctions();

    // Snapshot of the factory values that an upgrade re-applies.
    void initFirstStartDefaultsMap();
    void insertInFirstStartDefaults(SetupSerializableClass* object, const QList<QByteArray>& names);
    void loadFirstStartDefaults();
    // Resets transient commands, counters and test states at every start.
    void revertSomeSettingsToDefaultValues();

private:
    // Junction box: agrees the setup's serial number with the serial-number store.
    void reconcileSerialNumber();
    // Junction box: writes every record whose start-up values differ from its
    // file (all of them on a first start), so that the next start finds the
    // running version, the first-start defaults and the reverts stored.
    void storeStartUpState();

    QMap<SetupSerializableClass*, QList<QPair<QByteArray, QVariant>>> m_first_start_defaults;
};
