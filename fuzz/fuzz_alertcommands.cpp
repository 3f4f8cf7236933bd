// The alert commands as they arrive: ACN and ACK sentences from any source,
// heartbeats and heartbeat ticks, alerts raised, cleared and acknowledged,
// and switches between ALF and ALR, on a fresh alert system per input.
// Each line is one step: its first byte the step, its second a choice (an
// alert, a source, a count), the rest the sentence.

#include "fuzzenvironment.h"

#include "alerts/alertscontroller.h"
#include "alerts/alfcontroller.h"
#include "alerts/alrcontroller.h"
#include "alerts/heartbeatmonitorslist.h"
#include "alerts/heartbeatreceiver.h"
#include "alerts/responsibilityownerheartbeatmonitor.h"
#include "alerts/singlealerttypecontroller.h"
#include "alerts/systemalerts.h"
#include "alerts/timeoutconditionevaluator.h"
#include "settings/es_alerts.h"
#include "settings/signalextender.h"

#include <QMetaClassInfo>

namespace {

// Reads the alerts descriptor from the class info of ES_Alerts and splits it into lines, the form
// SystemAlerts takes when it is built.
QList<QString> descriptorLines()
{
    const QMetaObject& meta = ES_Alerts::staticMetaObject;
    const QString text = QString::fromLatin1(meta.classInfo(meta.indexOfClassInfo("AlertsDescriptor")).value());
    return text.split(QLatin1Char('\n'));
}

// Five senders, picked by choice % 5; the third is the SFI source set on the controller below.
const char* const kSources[] = {"Serial_1", "Serial_2", "CA1235", "AB0001", ""};

// Runs the time-out evaluator of every alert's heartbeat monitor, invoked by name, once per round;
// T steps pass choice % 70, so 0 to 69 rounds.
void tick(AlertsController* alerts, int times)
{
    for (int i = 0; i < times; ++i) {
        for (SingleAlertTypeController* alert : alerts->alerts()) {
            // Looked up each time: a tick may remove the monitor.
            if (ResponsibilityOwnerHeartbeatMonitor* monitor =
                    alerts->heartbeatMonitors()->monitor(alert->alertReadableName()))
                QMetaObject::invokeMethod(monitor->evaluator(), "staticTimerTimeuot");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        // Built fresh inside its own block, so the system is destroyed before the final settle,
        // which then handles the deletions it posted.
        SystemAlerts system(descriptorLines(), nullptr);
        SignalExtender::getInstance()->updateConnections();
        AlertsController* alerts = system.alertsController();
        alerts->setSfiSource(QStringLiteral("CA1235"));
        // Starts in ALF mode; M steps switch it by the low bit of the choice.
        system.setAlfAlertCommuication(true);
        const QList<SingleAlertTypeController*> types = alerts->alerts();
        HeartbeatReceiver* heartbeats = ResponsibilityOwnerHeartbeatMonitor::getHertbeatReceiver();

        for (const QByteArray& step : FuzzEnvironment::bytes(data, size).split('\n')) {
            // A step needs at least its step byte and its choice byte.
            if (step.size() < 2)
                continue;
            const uchar choice = uchar(step.at(1));
            const QString source = QString::fromLatin1(kSources[choice % 5]);
            const QString payload = QString::fromLatin1(step.mid(2));
            // The choice is reduced modulo the alert count: with three alert types, a choice of 7
            // picks index 1.
            SingleAlertTypeController* alert = types.value(choice % types.size());
            switch (step.at(0)) {
            case 'N':
                system.alfController()->handleAcm(payload, source);
                break;
            case 'n':
                // Unlike N, runs the handler with its default arguments and no sentence.
                system.alfController()->handleAcm();
                break;
            case 'K':
                system.alrController()->handleAck(payload, source);
                break;
            case 'R':
                alert->raiseAlert(QStringLiteral("Fuzz"));
                break;
            case 'C':
                alert->clearAlert(QStringLiteral("Fuzz"));
                break;
            case 'A':
                alert->acknowledgeAlert(source);
                break;
            case 'H':
                // Only the first two characters of the payload are passed on, together with the
                // chosen source.
                heartbeats->heartbeatReceived(payload.left(2), source);
                break;
            case 'T':
                tick(alerts, choice % 70);
                break;
            case 'M':
                system.setAlfAlertCommuication(choice & 1);
                break;
            case 'L':
                // Builds both outgoing lists from whatever state the earlier steps left.
                system.alfController()->createAlcMessage();
                system.alrController()->createAlrList();
                break;
            default:
                break;
            }
            // Settled after every step, so queued events and deletions from one step are handled
            // before the next.
            FuzzEnvironment::settle();
        }
    }
    // Once more after the system is gone, for what its destruction posted.
    FuzzEnvironment::settle();
    return 0;
}
