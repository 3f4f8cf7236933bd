#pragma once

#include <QAbstractTableModel>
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
};
