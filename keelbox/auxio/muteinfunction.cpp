/*
 * Applies a mute contact to the test screen settings. It stores whether the sensor-muted alert is
 * used, sets the sensor mute, and re-emits both channels' pinging-on values so that their
 * listeners apply them again. Each property is serialized on its own.
 */
#include "muteinfunction.h"

#include "settings/estestscreensetup.h"

namespace
{
const int kYes = 0;
const int kNo = 1;
const int kMuted = 0;
const int kNotMuted = 1;
} // namespace

void MuteInFunction::setSelected(bool selected)
{
    AbstractPingingFunction::setSelected(selected);
}

bool MuteInFunction::useAlert(bool) const
{
    return true;
}

void MuteInFunction::setState(bool active)
{
    ESTestScreenSetup* ts = testScreenSetup();
    // useAlert is virtual, so a subclass can choose the alert for each edge.
    ts->setUseSensorMutedAlert(useAlert(active) ? kYes : kNo);
    ts->serializeSingleProperty(QStringLiteral("UseSensorMutedAlert"));
    ts->setSensorMute(active ? kMuted : kNotMuted);
    // The pinging binding pings a channel only while not muted: it applies both again.
    emit ts->Ch1PingingOnChanged(ts->getCh1PingingOn());
    emit ts->Ch2PingingOnChanged(ts->getCh2PingingOn());
    ts->serializeSingleProperty(QStringLiteral("SensorMute"));
}
