/*
 * Model behind the SNR calibration results table: at the top level it reports no rows and four
 * columns and returns no cell or header data. It ignores updates and clears, and reports no
 * unacceptable results, which keeps the widget's note label hidden.
 */
#include "snrcalibrationresultsmodel.h"

SnrCalibrationResultsModel::SnrCalibrationResultsModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int SnrCalibrationResultsModel::rowCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : 0;
}

int SnrCalibrationResultsModel::columnCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant SnrCalibrationResultsModel::data(QModelIndex const&, int) const
{
    return {};
}

QVariant SnrCalibrationResultsModel::headerData(int, Qt::Orientation, int) const
{
    return {};
}

void SnrCalibrationResultsModel::updateResult(int, bool, QString const&, QString const&, QString const&) {}

void SnrCalibrationResultsModel::clearData() {}

bool SnrCalibrationResultsModel::containsUnacceptableResults() const
{
    return false;
}
