#include "snrcalibrationresultsmodel.h"

#include <QColor>
#include <QStringList>

namespace {
const int ColumnCount = 4;
}

SnrCalibrationResultsModel::SnrCalibrationResultsModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    for (int i = 0; i < 4; ++i)
        m_records.append(CalibrationResultInfo(QStringLiteral("NA"), QStringLiteral("NA"),
                                               QStringLiteral("00.0_N_00.0")));
}

int SnrCalibrationResultsModel::rowCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int SnrCalibrationResultsModel::columnCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

const CalibrationResultInfo* SnrCalibrationResultsModel::recordAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    return &m_records.at((m_rows.cbegin() + row).value());
}

int SnrCalibrationResultsModel::recordIndex(int channel, bool low)
{
    return (channel == 1 ? 0 : 2) + (low ? 0 : 1);
}

QVariant SnrCalibrationResultsModel::data(QModelIndex const& index, int role) const
{
    const CalibrationResultInfo* info = recordAt(index.row());
    if (!info || index.column() < 0 || index.column() >= ColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const QString texts[ColumnCount] = {info->oldSnr, info->newSnr, info->quality, info->comment};
        return texts[index.column()];
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        if (index.column() == 2 && info->qualityCode == CalibrationResultInfo::Decent)
            return QColor(255, 255, 102, 35);
        if (index.column() == 2 && info->qualityCode == CalibrationResultInfo::Poor)
            return QColor(255, 128, 0, 75);
        if (index.column() == 2 && info->qualityCode == CalibrationResultInfo::Unacceptable)
            return QColor(255, 0, 0, 90);
        return QColor(Qt::transparent);
    default:
        return {};
    }
}

QVariant SnrCalibrationResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal) {
        static const QStringList titles{QStringLiteral("Old SNR"), QStringLiteral("New SNR"),
                                        QStringLiteral("Status"), QStringLiteral("Comment")};
        return section >= 0 && section < titles.size() ? QVariant(titles.at(section)) : QVariant();
    }
    const CalibrationResultInfo* info = recordAt(section);
    if (!info)
        return {};
    return info->position + QStringLiteral("/ ") + info->frequency;
}

void SnrCalibrationResultsModel::updateResult(int channel, bool low, QString const& frequency,
                                              QString const& position, QString const& result)
{
    const int index = recordIndex(channel, low);
    CalibrationResultInfo& info = m_records[index];
    const Key key(channel == 1 ? 1 : 2, low);
    beginResetModel();
    info.frequency = frequency;
    info.position = position;
    info.setResult(result);
    if (info.qualityCode == CalibrationResultInfo::NotAvailable)
        m_rows.remove(key);
    else
        m_rows.insert(key, index);
    endResetModel();
}

void SnrCalibrationResultsModel::clearData()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

bool SnrCalibrationResultsModel::containsUnacceptableResults() const
{
    for (const int index : m_rows) {
        if (m_records.at(index).qualityCode == CalibrationResultInfo::Unacceptable)
            return true;
    }
    return false;
}
