/*
 * Keeps one channel's history as three parallel string lists, one per column, filled from a
 * HistoryLogger. initializeData rebuilds the lists from the logger's full list, and two slots
 * append live points: plain points are thinned by a skip counter, while marks are always kept.
 * Each row is formatted as it is added, so data only looks strings up. The background colour is
 * chosen from the message's severity and the depth text. aboutToInitialize and
 * finishedInitialization bracket every rebuild.
 */
#include "eshistorymodel.h"

#include "echogram/markseverity.h"
#include "logging/basichistorypoint.h"
#include "logging/historylogger.h"
#include "settings/esoptionssetup.h"
#include "settings/esunitconverter.h"
#include "settings/setuptree.h"

#include <QBrush>
#include <QColor>
#include <QLocale>
#include <QRegularExpression>

namespace {

constexpr int SamplingStep = 5;
// Depths at or below 0.1 m show as "-", and rowBackground then tints that row yellow.
constexpr float SmallestShownDepth = 0.1f;

const QLocale& english()
{
    // A fixed English locale keeps the month abbreviations in the time texts the same whatever the
    // system locale is.
    static const QLocale locale(QLocale::English, QLocale::UnitedKingdom);
    return locale;
}

QString depthText(float depth)
{
    if (depth <= SmallestShownDepth)
        return QStringLiteral("-");
    const auto unit = static_cast<enum_ScalesDepth>(SetupTree::options()->getScalesDepth());
    return ESUnitConverter::getConvertedValueString_fromMeters(depth, unit, 1, true, QStringLiteral(" "));
}

QVariant rowBackground(const QString& message, const QString& depth)
{
    // Checks run in priority order: an alarm gives red; a warning or a reboot message gives
    // orange; a depth shown as "-" gives pale yellow. Any other row keeps the view's default
    // background.
    const MarkSeverity::Level severity = MarkSeverity::of(message);
    if (severity == MarkSeverity::Alarm)
        return QBrush(QColor(255, 0, 0, 90));
    if (severity == MarkSeverity::Warning || message.contains(QLatin1String("Reboot")))
        return QBrush(QColor(255, 128, 0, 75));
    if (depth.contains(QLatin1Char('-')))
        return QBrush(QColor(255, 255, 102, 35));
    return QVariant();
}

} // namespace

const char* const ESHistoryModel::TimeFormat = "dd/MMM/yyyy     hh:mm:ss";

ESHistoryModel::ESHistoryModel(int channel, QObject* parent)
    : QAbstractTableModel(parent)
    , m_channel(channel)
{
}

void ESHistoryModel::setHistoryLogger(HistoryLogger* logger)
{
    m_logger = logger;
    connect(logger, &HistoryLogger::newHistoryPointSig, this, &ESHistoryModel::addRow_FromHistoryPoint);
    connect(logger, &HistoryLogger::newMarkPointSig, this, &ESHistoryModel::addRow_FromMarkPoint);
    initializeData();
    // Every later full-history change rebuilds the table from scratch.
    connect(logger, &HistoryLogger::completeHistoryChanged, this, &ESHistoryModel::initializeData);
}

int ESHistoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_times.size();
}

int ESHistoryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ESHistoryModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row >= m_times.size())
        return QVariant();
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            return m_times.at(row);
        case 1:
            return m_depths.at(row);
        case 2:
            return m_messages.at(row);
        default:
            return QVariant();
        }
    }
    if (role == Qt::BackgroundRole)
        return rowBackground(m_messages.at(row), m_depths.at(row));
    return QVariant();
}

QVariant ESHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
        return QStringLiteral("Time (UTC)");
    case 1:
        return QStringLiteral("Depth");
    case 2:
        return QStringLiteral("Message");
    default:
        return QVariant();
    }
}

void ESHistoryModel::initializeData()
{
    emit aboutToInitialize();
    clearAllData();
    if (m_logger) {
        // Stored points are replayed through the same slots as live ones, so thinning and the
        // plain-row limit apply to the rebuild too.
        const QList<BasicHistoryPoint> points = m_logger->getHistoryPointsList();
        for (const BasicHistoryPoint& point : points) {
            if (point.hasMark())
                addRow_FromMarkPoint(point);
            else
                addRow_FromHistoryPoint(point);
        }
    }
    emit finishedInitialization();
}

void ESHistoryModel::addRow_FromHistoryPoint(const BasicHistoryPoint& point)
{
    // Points come every 10 s; a point that joins after a pause carries its
    // gap in steps, which counts toward the next shown one.
    m_skip_counter += 1 + point.gap % 6;
    if (m_skip_counter <= SamplingStep)
        return;
    m_skip_counter = 0;
    addRow(point.dateTime, point.depth.belowTransducer, QString());
}

void ESHistoryModel::addRow_FromMarkPoint(const BasicHistoryPoint& point)
{
    addRow(point.dateTime, point.depth.belowTransducer, point.mark.text);
}

void ESHistoryModel::addRow(const QDateTime& time, float depth, const QString& message)
{
    const int row = m_times.size();
    beginInsertRows(QModelIndex(), row, row);
    m_times.append(english().toString(time.toUTC(), QLatin1String(TimeFormat)));
    m_depths.append(depthText(depth));
    m_messages.append(message);
    endInsertRows();
    // Only rows with an empty message count toward PlainRowLimit. Once 1441 are held, each new
    // plain row makes dropOldestPlainRow remove the oldest one.
    if (message.isEmpty()) {
        if (m_plain_rows < PlainRowLimit)
            ++m_plain_rows;
        else
            dropOldestPlainRow();
    }
    const int last = m_times.size() - 1;
    emit dataChanged(index(last, 0), index(last, ColumnCount - 1));
}

void ESHistoryModel::dropOldestPlainRow()
{
    const int last = m_messages.size() - 1;
    int oldest = 0;
    // Stops at the first plain row, or at the last row if none comes earlier. Every row from 0
    // through that one is removed. For example, messages [mark, mark, plain, ...] lose rows 0 to
    // 2.
    while (oldest < last && !m_messages.at(oldest).isEmpty())
        ++oldest;
    beginRemoveRows(QModelIndex(), 0, oldest);
    m_times.erase(m_times.begin(), m_times.begin() + oldest + 1);
    m_depths.erase(m_depths.begin(), m_depths.begin() + oldest + 1);
    m_messages.erase(m_messages.begin(), m_messages.begin() + oldest + 1);
    endRemoveRows();
}

void ESHistoryModel::clearAllData()
{
    if (!m_times.isEmpty()) {
        // The removal is announced so attached views and proxies drop their rows. An empty table
        // skips it, because the range 0 to -1 would be invalid.
        beginRemoveRows(QModelIndex(), 0, m_times.size() - 1);
        m_times.clear();
        m_depths.clear();
        m_messages.clear();
        endRemoveRows();
    }
    // Only the plain-row count is reset; m_skip_counter keeps its value across a rebuild.
    m_plain_rows = 0;
}

QModelIndex ESHistoryModel::getIndexAtTime(QString time) const
{
    // The texts start with the date; the time of day follows five blanks.
    // The caller's text is matched literally.
    static const QString datePart = QStringLiteral("^\\d\\d/\\w+/\\d{4} {5}");
    // For example, "14-30" becomes "14:30" and matches a time of 14:30 with any seconds. Failing
    // that, "14" is tried as the hour with any minutes and seconds.
    time.replace(QLatin1Char('-'), QLatin1Char(':'));
    int row = firstRowMatching(datePart + QRegularExpression::escape(time) + QStringLiteral(":\\d\\d"));
    if (row < 0)
        row = firstRowMatching(datePart + QRegularExpression::escape(time.left(2)) + QStringLiteral(":\\d\\d:\\d\\d"));
    return row < 0 ? QModelIndex() : index(row, 0);
}

int ESHistoryModel::firstRowMatching(const QString& pattern) const
{
    // Compiled once per search and tried in row order, so the earliest row wins; -1 means no row
    // matched.
    const QRegularExpression expression(pattern);
    for (int row = 0; row < m_times.size(); ++row) {
        if (expression.match(m_times.at(row)).hasMatch())
            return row;
    }
    return -1;
}
