/*
 * Presents noise self-test results as a table with one row per tested channel and frequency and
 * four columns of minimum, average, maximum and peak noise in millivolts. The two setters connect
 * result and transducer signals through queued connections to updateValidResults, which rebuilds
 * the rows from scratch inside a model reset. A channel adds rows only when its position is not
 * the not-connected index, and a result only when its test date is not "Not_Tested".
 * m_shown_results and m_row_labels are kept parallel, and setResultType switches every cell
 * between internal and external noise.
 */
#include "noisetestresultsmodel.h"

#include "binding/enumpropertyinfo.h"
#include "binding/esdatainfoclass.h"
#include "binding/setupdatainfo.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/noiseselftestcontainer.h"
#include "settings/noiseselftestresults.h"

#include <QBrush>
#include <QColor>

namespace {

// Position index meaning no transducer is connected; such a channel contributes no rows.
const int kNotConnectedPosition = 4;
// Test date text of a result that has never run; those results are left out.
const char* const kNotTested = "Not_Tested";

// Looks up the property in the channel's setup group, for example channel 2 reads
// "TransducerSetup2"; the result may be null, which the caller checks.
EnumPropertyInfo* transducerInfo(const QString& property, int channel)
{
    return ESDataInfoClass::instance()->getSetupInfo()->getEnumPropertyInfo(
        property, QStringLiteral("TransducerSetup%1").arg(channel));
}

} // namespace

NoiseTestResultsModel::NoiseTestResultsModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// Rows are not rebuilt here; they change only when a connected signal later triggers
// updateValidResults.
void NoiseTestResultsModel::setNoiseSelfTestContainer(NoiseSelfTestContainer* container)
{
    m_noise_container = container;
    if (!container)
        return;
    const QList<NoiseSelfTestResults*> results{
        container->getNoiseTestResultsCh1FreqLow(), container->getNoiseTestResultsCh2FreqLow(),
        container->getNoiseTestResultsCh1FreqHigh(), container->getNoiseTestResultsCh2FreqHigh()};
    // Queued, so the rebuild runs from the event loop after the emitter has returned.
    for (NoiseSelfTestResults* result : results)
        connect(result, &NoiseSelfTestResults::TestDateTimeChanged, this,
                &NoiseTestResultsModel::updateValidResults, Qt::QueuedConnection);
}

void NoiseTestResultsModel::setTransducerContainerSetup(ESTransducerSelectSetup* setup)
{
    m_transducer_setup = setup;
    if (!setup)
        return;
    // Position and both frequencies decide which rows appear and how they are labelled, so a
    // change to any of them rebuilds the table.
    for (EsTransducerSetup* transducer : {setup->getTransducerSetup1(), setup->getTransducerSetup2()}) {
        connect(transducer, &EsTransducerSetup::PositionChanged, this, &NoiseTestResultsModel::updateValidResults,
                Qt::QueuedConnection);
        connect(transducer, &EsTransducerSetup::SensorFrequencyLowChanged, this,
                &NoiseTestResultsModel::updateValidResults, Qt::QueuedConnection);
        connect(transducer, &EsTransducerSetup::SensorFrequencyHighChanged, this,
                &NoiseTestResultsModel::updateValidResults, Qt::QueuedConnection);
    }
}

void NoiseTestResultsModel::setResultType(ResultType type)
{
    // An unchanged type returns without a reset, so views are not refreshed needlessly.
    if (type == m_result_type)
        return;
    beginResetModel();
    m_result_type = type;
    endResetModel();
}

void NoiseTestResultsModel::updateValidResults()
{
    beginResetModel();
    // Clearing happens inside the reset, so views never see a row count that disagrees with the
    // lists.
    m_shown_results.clear();
    m_row_labels.clear();
    if (m_noise_container) {
        appendChannelRows(1);
        appendChannelRows(2);
    }
    endResetModel();
}

void NoiseTestResultsModel::appendChannelRows(int channel)
{
    EnumPropertyInfo* position = transducerInfo(QStringLiteral("Position"), channel);
    EnumPropertyInfo* low = transducerInfo(QStringLiteral("SensorFrequencyLow"), channel);
    EnumPropertyInfo* high = transducerInfo(QStringLiteral("SensorFrequencyHigh"), channel);
    // If any of the three infos is missing, the channel adds no rows.
    if (!position || !low || !high || position->getCurrentIndex() == kNotConnectedPosition)
        return;
    // Row labels read as the position text, then "/ ", then the frequency text.
    const QString prefix = position->text() + QStringLiteral("/ ");
    const bool first = channel == 1;
    appendIfTested(first ? m_noise_container->getNoiseTestResultsCh1FreqLow()
                         : m_noise_container->getNoiseTestResultsCh2FreqLow(),
                   prefix + low->text());
    // A single-frequency channel has only its low result.
    if (low->getCurrentIndex() == high->getCurrentIndex())
        return;
    appendIfTested(first ? m_noise_container->getNoiseTestResultsCh1FreqHigh()
                         : m_noise_container->getNoiseTestResultsCh2FreqHigh(),
                   prefix + high->text());
}

void NoiseTestResultsModel::appendIfTested(NoiseSelfTestResults* result, const QString& label)
{
    // Both lists grow together, so row i of the labels always describes result i.
    if (!result || result->getTestDateTime() == QLatin1String(kNotTested))
        return;
    m_shown_results.append(result);
    m_row_labels.append(label);
}

int NoiseTestResultsModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : m_row_labels.size();
}

int NoiseTestResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_column_count;
}

// Columns 0 to 2 give min, avg and max; any other column gives the peak value.
double NoiseTestResultsModel::cellValue(const NoiseSelfTestResults* result, int column) const
{
    const bool external = m_result_type == ExternalNoise;
    switch (column) {
    case 0:
        return external ? result->getExternalNoiseMin() : result->getInternalNoiseMin();
    case 1:
        return external ? result->getExternalNoiseAvg() : result->getInternalNoiseAvg();
    case 2:
        return external ? result->getExternalNoiseMax() : result->getInternalNoiseMax();
    default:
        return external ? result->getExternalNoisePeakMax() : result->getInternalNoisePeakMax();
    }
}

QVariant NoiseTestResultsModel::data(const QModelIndex& index, int role) const
{
    // Alignment and a fully transparent background are returned for every index, even invalid
    // ones.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    if (role == Qt::BackgroundRole)
        return QBrush(QColor(0, 0, 0, 0));
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_shown_results.size() || index.column() < 0
        || index.column() >= m_column_count)
        return QVariant();
    // The value is narrowed to float and then printed with two decimals, e.g. 12.3456 is shown as
    // "12.35".
    const float value = float(cellValue(m_shown_results.at(index.row()), index.column()));
    return QString::number(double(value), 'f', 2);
}

QVariant NoiseTestResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // Column headers are fixed, while row headers come from the labels built by
    // updateValidResults; out-of-range sections give an empty value.
    if (orientation == Qt::Horizontal) {
        static const QStringList headers{QStringLiteral("Min [mV]"), QStringLiteral("Avg [mV]"),
                                         QStringLiteral("Max [mV]"), QStringLiteral("Peak [mV]")};
        return section >= 0 && section < headers.size() ? QVariant(headers.at(section)) : QVariant();
    }
    return section >= 0 && section < m_row_labels.size() ? QVariant(m_row_labels.at(section)) : QVariant();
}
