#pragma once

#include "calibrationresultinfo.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMap>
#include <QString>

#include <utility>

// The SNR calibration results: one row per calibrated channel and
// frequency, old and new minimum SNR, quality and comment.
class SnrCalibrationResultsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit SnrCalibrationResultsModel(QObject* parent = nullptr);

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void updateResult(int channel, bool low, QString const& frequency, QString const& position,
                      QString const& result);
    void clearData();
    bool containsUnacceptableResults() const;

private:
    using Key = std::pair<int, bool>;

    const CalibrationResultInfo* recordAt(int row) const;
    static int recordIndex(int channel, bool low);

    // Channel 1 low, channel 1 high, channel 2 low, channel 2 high.
    QList<CalibrationResultInfo> m_records;
    // The shown rows, in key order, as indexes into the records.
    QMap<Key, int> m_rows;
};
