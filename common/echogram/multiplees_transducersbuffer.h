#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The echogram column buffers of the sounder: takes the echogram images the
// junction box sends once a second and routes them by type. Raw and filtered
// sample images go to the echo scope; echo columns are meant for the
// per-time-range column buffers, which this class does not hold yet.
class MultipleES_TransducersBuffer : public QObject
{
    Q_OBJECT
public:
    explicit MultipleES_TransducersBuffer(QObject* parent);

public slots:
    // One received image: info is "DataType=Raw,", "DataType=Ech," or
    // "DataType=Fil," followed by the column's history point text; channel
    // is counted from 0.
    void addData(QByteArray raw_buffer, QString info, int channel);

signals:
    void sendRawDataToScope(QByteArray data, QString info, int channel);
    void sendFilteredDataToScope(QByteArray data, QString info, int channel);
    void logHistoryData(QString data, int channel);

private:
    // Time of the last raw image passed on, milliseconds since midnight.
    int m_last_raw_time = 0;
};
