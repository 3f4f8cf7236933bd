#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class ESTransducerSelectSetup;
class NoiseSelfTestContainer;
class NoiseSelfTestResults;

// The noise self-test results as a table: one row per tested channel and
// frequency of a connected transducer, the columns Min, Avg, Max and Peak of
// either the internal or the external noise, in mV.
class NoiseTestResultsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum ResultType { InternalNoise = 0, ExternalNoise = 1 };

    explicit NoiseTestResultsModel(QObject* parent = nullptr);

    void setNoiseSelfTestContainer(NoiseSelfTestContainer* container);
    void setTransducerContainerSetup(ESTransducerSelectSetup* setup);
    void setResultType(ResultType type);
    ResultType resultType() const { return m_result_type; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

public slots:
    void updateValidResults();

private:
    void appendChannelRows(int channel);
    void appendIfTested(NoiseSelfTestResults* result, const QString& label);
    double cellValue(const NoiseSelfTestResults* result, int column) const;

    int m_column_count = 4;
    ResultType m_result_type = ExternalNoise;
    NoiseSelfTestContainer* m_noise_container = nullptr;
    ESTransducerSelectSetup* m_transducer_setup = nullptr;
    QList<NoiseSelfTestResults*> m_shown_results;
    QStringList m_row_labels;
};
