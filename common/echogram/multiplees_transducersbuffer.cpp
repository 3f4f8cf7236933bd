/*
 * Sorts each received image by its type tag: raw images are passed on once per ping to the raw
 * data logger or to the scope, filtered images go to the scope, and every other image is an echo
 * column. Echo columns are padded to the buffer height and added to the seven time-range buffers
 * of their channel map, with fewer columns going to the longer ranges. Each ChannelMap keeps its
 * own thinning, history, catch-up and idle counters. When arrivals fall behind one a second,
 * columns are repeated. The refresh timer feeds filler columns back through addData while a map
 * gets no images.
 */
#include "multiplees_transducersbuffer.h"

#include "echogram/echosounderdatabuffer.h"
#include "settings/applicationdatetime.h"
#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/essetup.h"
#include "settings/estestscreensetup.h"
#include "system/systeminformation.h"

#include <QElapsedTimer>
#include <QTime>
#include <QTimer>

namespace
{
const int kInfoPrefixLength = 13; // "DataType=Xxx,"
const int kRefreshMs = 1200;
const int kSecondMs = 1000;
const int kHistoryEvery = 10;
// A map gets a filler column only on the refresh tick after this many ticks without any column.
// Because a filler column also resets the count, fillers come every third tick, 3600 ms apart.
const int kIdleTicksBeforeFiller = 2;
// Appended after the timestamp to form the point text of a filler column.
const char kFillerValues[] = ",-100,-100,-100,0,0,0,0,0,0";
// Bounds of the catch-up time: a long run of early images cannot build a
// deficit that swallows later gaps, and one very late image repeats at most
// a buffer's width of columns.
const qint64 kMaxDeficitMs = 10 * 1000;
const qint64 kMaxCatchUpMs = 600 * 1000;

// The default clock: milliseconds since the first call, from one shared timer that starts on that
// call.
qint64 monotonicMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}
}

const int MultipleES_TransducersBuffer::m_echogram_base_width = 600;
const int MultipleES_TransducersBuffer::m_horizontal_res_factor = 1;
const int MultipleES_TransducersBuffer::m_full_res_width =
    MultipleES_TransducersBuffer::m_echogram_base_width * MultipleES_TransducersBuffer::m_horizontal_res_factor;

QStringList MultipleES_TransducersBuffer::timeRangeNames()
{
    return {QStringLiteral("5 min"), QStringLiteral("10 min"), QStringLiteral("15 min"), QStringLiteral("30 min"),
            QStringLiteral("1 hr"), QStringLiteral("12 hr"), QStringLiteral("24 hr")};
}

// m_filler takes its length from m_buffer_height, which the header declares before m_filler, so
// the length is already set when m_filler is built.
MultipleES_TransducersBuffer::MultipleES_TransducersBuffer(QObject* parent)
    : QObject(parent)
    , m_filler(m_buffer_height, char(255))
    , m_refreshTimer(new QTimer(this))
    , m_clock(monotonicMs)
{
    // This product keeps one set of buffers, fed with the active channel.
    const bool singleMap = SystemInformation::instance().productType() == QLatin1String("TKA100");
    const int maps = singleMap ? 1 : m_channel_count;
    for (int i = 0; i < maps; ++i) {
        ChannelMap map;
        for (const QString& name : timeRangeNames())
            map.buffers.insert(name, new EchosounderDataBuffer(m_echogram_base_width, m_buffer_height));
        m_maps.append(map);
    }
    m_refreshTimer->setInterval(kRefreshMs);
    connect(m_refreshTimer, &QTimer::timeout, this, &MultipleES_TransducersBuffer::increaseTimeFromRefresh);
    m_refreshTimer->start();
}

MultipleES_TransducersBuffer::~MultipleES_TransducersBuffer()
{
    for (const ChannelMap& map : qAsConst(m_maps))
        qDeleteAll(map.buffers);
}

// With one map, every channel shares map 0. Otherwise an out-of-range channel is clamped: -1
// becomes 0 and 5 becomes 1.
int MultipleES_TransducersBuffer::mapIndex(int channel) const
{
    if (m_maps.size() == 1)
        return 0;
    return qBound(0, channel, m_maps.size() - 1);
}

EchosounderDataBuffer* MultipleES_TransducersBuffer::getBuffer(int channel, const QString& name) const
{
    return m_maps.at(mapIndex(channel)).buffers.value(name, nullptr);
}

void MultipleES_TransducersBuffer::addData(QByteArray raw_buffer, QString info, int channel)
{
    // The three letters after "DataType=", such as "Raw".
    const QString type = info.mid(9, 3);
    const QString point = info.mid(kInfoPrefixLength);
    const bool display = SystemInformation::instance().isSoftwareCU();

    if (type == QLatin1String("Raw")) {
        // The junction box may send one raw record more than once; the scope
        // takes each ping once.
        const QTime time = QTime::fromString(point.section(QLatin1Char(','), 1, 1), QStringLiteral("hh-mm-ss-zzz"));
        // An unreadable time counts as 0. The time is compared only with the raw record received
        // just before, whatever its channel.
        const int msecs = time.isValid() ? time.msecsSinceStartOfDay() : 0;
        const bool newPing = msecs != m_last_raw_time;
        m_last_raw_time = msecs;
        // The buffers count channels from 0; the raw data files are named by channel number.
        if (newPing && !display && isLoggingToDisk())
            emit sendDataToLogger(raw_buffer, point, channel + 1);
        if (newPing && display)
            emit sendRawDataToScope(raw_buffer, point, channel);
        return;
    }
    if (type == QLatin1String("Fil")) {
        if (display)
            emit sendFilteredDataToScope(raw_buffer, point, channel);
        return;
    }
    // Any tag other than "Raw" or "Fil", "Ech" included, is handled as an echo column.
    addEchoColumn(raw_buffer, point, channel);
}

bool MultipleES_TransducersBuffer::isLoggingToDisk()
{
    // "ON;off": the junction box records raw data while it is "ON".
    return ESDataClass::instance()->getESSetup()->getTestScreenSetup()->getLoggingToDisk() == 0;
}

void MultipleES_TransducersBuffer::addEchoColumn(const QByteArray& payload, const QString& point, int channel)
{
    // A short payload is padded with background so that no column reads
    // past the bytes that arrived.
    QByteArray column = payload.left(m_buffer_height);
    // A payload longer than the buffer height is cut. A shorter one is filled up with zero bytes.
    if (column.size() < m_buffer_height)
        column.append(QByteArray(m_buffer_height - column.size(), '\0'));
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(column.constData());

    ChannelMap& map = m_maps[mapIndex(channel)];
    addColumn(channel, bytes, point);
    // A received column holds back the refresh timer's filler for this map.
    map.idleTicks = 0;

    const qint64 now = m_clock();
    const double speed = ESDataClass::instance()->getESSetup()->getDiagnosticsSetup()->getSimulationSpeed();
    // At simulation speeds of 1.1 and above, no column is repeated, but the arrival time is still
    // recorded.
    if (speed < 1.1) {
        if (map.lastArrivalMs >= 0)
            map.catchUpMs = qBound(-kMaxDeficitMs, map.catchUpMs + now - map.lastArrivalMs - kSecondMs, kMaxCatchUpMs);
        while (map.catchUpMs > kSecondMs) {
            addColumn(channel, bytes, point);
            map.catchUpMs -= kSecondMs;
        }
    }
    map.lastArrivalMs = now;
}

void MultipleES_TransducersBuffer::addColumn(int channel, const unsigned char* column, const QString& point)
{
    const int m = mapIndex(channel);
    const int longest = addColumnToAllBuffersOfChannel(channel, column, point);
    ChannelMap& map = m_maps[m];
    // Every tenth column of a map, repeated and filler columns included, sends its point text to
    // the history log under the map index.
    if (++map.historyCounter >= kHistoryEvery) {
        map.historyCounter = 0;
        emit logHistoryData(point, m);
    }
    emit sigES_NewData(channel, longest);
}

int MultipleES_TransducersBuffer::addColumnToAllBuffersOfChannel(int channel, const unsigned char* column,
                                                                 const QString& point)
{
    // Each call stands for one second. "5 min" gets 2 columns, "10 min" 1, and "15 min" 2 calls
    // out of 3, skipped when n leaves remainder 2 on division by 3. "30 min" gets every 3rd call,
    // "1 hr" every 6th, "12 hr" every 72nd and "24 hr" every 144th. So the 600 columns of each
    // buffer span its named range. Since 144 is a multiple of 3, 6 and 72, resetting n there keeps
    // the pattern. At n = 72, for example, 15 min, 30 min, 1 hr and 12 hr all get a column, so
    // longest is 720.
    ChannelMap& map = m_maps[mapIndex(channel)];
    const int n = ++map.decimationCounter;
    auto add = [&](const char* name) { map.buffers.value(QLatin1String(name))->addColumnData(column, point); };
    add("5 min");
    add("5 min");
    add("10 min");
    int longest = 10;
    if ((n + 1) % 3 != 0) {
        add("15 min");
        longest = 15;
    }
    if (n % 3 == 0) {
        add("30 min");
        longest = 30;
    }
    if (n % 6 == 0) {
        add("1 hr");
        longest = 60;
    }
    if (n % 72 == 0) {
        add("12 hr");
        longest = 720;
    }
    if (n % 144 == 0) {
        add("24 hr");
        longest = 1440;
        map.decimationCounter = 0;
    }
    return longest;
}

void MultipleES_TransducersBuffer::increaseTimeFromRefresh()
{
    // The map index is passed as the channel, and mapIndex maps it back to the same map.
    for (int i = 0; i < m_maps.size(); ++i) {
        if (m_maps[i].idleTicks < kIdleTicksBeforeFiller) {
            ++m_maps[i].idleTicks;
            continue;
        }
        const QString stamp =
            ApplicationDateTime::currentDateTime_LocPreffered().toString(QStringLiteral("dd-MM-yyyy,hh-mm-ss-zzz"));
        // The filler comes back through addData, so it resets idleTicks and takes part in the
        // catch-up count like a late image.
        addData(m_filler, QStringLiteral("DataType=Ech,") + stamp + QLatin1String(kFillerValues), i);
    }
}
