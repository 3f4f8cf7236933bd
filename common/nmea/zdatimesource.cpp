#include "zdatimesource.h"

#include "nmea/nmeahandler.h"
#include "nmea/port.h"
#include "net/nmeagroupinfo.h"
#include "settings/listofsfisonnetwork.h"
#include "settings/tmpportssetupadapter.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

// Times agree when they differ by no more than this once the time that
// passed between them is taken into account (ZDA carries whole seconds).
constexpr qint64 kAgreementMs = 2000;
constexpr int kSteadySamples = 3;
// A source that fell silent is no time source.
constexpr qint64 kFreshMs = 5000;

// A receiver that lost its almanac or rolled over its week number reports
// a date long past; nothing this unit meets is later than the upper bound.
const QDate kEarliest(2020, 1, 1);
const QDate kLatest(2060, 1, 1);

ZdaTimeSource::MonotonicClock g_monotonic = nullptr;

} // namespace

ZdaTimeSource& ZdaTimeSource::instance()
{
    static ZdaTimeSource source;
    return source;
}

bool ZdaTimeSource::isConfiguredSource(const QString& port, const QString& sfi)
{
    const Port received = NmeaGroupInfo::getPortEnumFromName(port);
    if (received < Serial_1 || received > Add_Serial_3)
        return false;
    const TmpPortsSetupAdapter* ports = NmeaHandler::getPortsSetupAdapter();
    if (ports && !ports->isPortInputEnabled(received))
        return false;
    // Anyone on the ship's network can send a ZDA; only trusted units set the time.
    return received != UDP || ListOfSfisOnNetwork::instance()->isAlwaysAcceptedSfi(sfi);
}

bool ZdaTimeSource::isPlausible(const QDateTime& utc)
{
    return utc.isValid() && utc.date() >= kEarliest && utc.date() < kLatest;
}

void ZdaTimeSource::noteTime(const QDateTime& utc)
{
    if (!isPlausible(utc)) {
        m_samples.clear();
        return;
    }
    const qint64 now = monotonicNow();
    const Sample sample{utc.toMSecsSinceEpoch() - now, now};
    // One time that disagrees starts the count again from itself.
    const bool agrees = std::all_of(m_samples.cbegin(), m_samples.cend(), [&](const Sample& held) {
        return qAbs(held.utcMinusMonotonicMs - sample.utcMinusMonotonicMs) <= kAgreementMs;
    });
    if (!agrees)
        m_samples.clear();
    m_samples.append(sample);
    if (m_samples.size() > kSteadySamples)
        m_samples.removeFirst();
}

QDateTime ZdaTimeSource::steadyTime() const
{
    if (m_samples.size() < kSteadySamples)
        return QDateTime();
    const qint64 now = monotonicNow();
    const Sample& newest = m_samples.last();
    if (now - newest.monotonicMs > kFreshMs)
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(newest.utcMinusMonotonicMs + now, Qt::UTC);
}

void ZdaTimeSource::setMonotonicClock(MonotonicClock clock)
{
    g_monotonic = clock;
}

qint64 ZdaTimeSource::monotonicNow()
{
    if (g_monotonic)
        return g_monotonic();
    static QElapsedTimer started;
    if (!started.isValid())
        started.start();
    return started.elapsed();
}
