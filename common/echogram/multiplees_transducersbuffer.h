#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class EchosounderDataBuffer;
class QTimer;

// The echogram column buffers of the sounder: takes the echogram images the
// junction box sends once a second, routes raw and filtered sample images to
// the echo scope and adds each echo column to the buffers of seven time
// ranges, thinned out for the longer ones. Keeps the time axis at one column
// a second: repeats a column after a late image and inserts filler columns
// while images stay away.
class MultipleES_TransducersBuffer : public QObject
{
    Q_OBJECT
public:
    explicit MultipleES_TransducersBuffer(QObject* parent);
    ~MultipleES_TransducersBuffer() override;

    static int echogramBaseWidth() { return m_echogram_base_width; }
    static int horizontalResFactor() { return m_horizontal_res_factor; }
    static int fullResWidth() { return m_full_res_width; }

    // The buffer of a time range ("5 min" ... "24 hr"); null for any other name.
    EchosounderDataBuffer* getBuffer(int channel, const QString& name) const;
    static QStringList timeRangeNames();

    // Milliseconds of a monotonic clock; tests replace it to play arrival times.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

public slots:
    // One received image: info is "DataType=Raw,", "DataType=Ech," or
    // "DataType=Fil," followed by the column's history point text.
    void addData(QByteArray raw_buffer, QString info, int channel);
    void increaseTimeFromRefresh();
    void simDataReceived(QByteArray, QString, int) {}

signals:
    void sigES_NewData(int channel_number, int biggest_updated_range_in_minutes);
    void sendRawDataToScope(QByteArray data, QString info, int channel);
    void sendFilteredDataToScope(QByteArray data, QString info, int channel);
    // Junction box only: each new raw column (the point text without its
    // data-type tag) for the raw echo data logger.
    void sendDataToLogger(QByteArray data, QString info, int channel);
    void logHistoryData(QString data, int channel);

private:
    struct ChannelMap
    {
        QMap<QString, EchosounderDataBuffer*> buffers;
        int decimationCounter = 0;
        int historyCounter = 0;
        qint64 catchUpMs = 0;
        qint64 lastArrivalMs = -1;
        int idleTicks = 0;
    };

    static bool isLoggingToDisk();
    int mapIndex(int channel) const;
    int addColumnToAllBuffersOfChannel(int channel, const unsigned char* column, const QString& point);
    void addColumn(int channel, const unsigned char* column, const QString& point);
    void addEchoColumn(const QByteArray& payload, const QString& point, int channel);

    static const int m_echogram_base_width;
    static const int m_horizontal_res_factor;
    static const int m_full_res_width;

    int m_channel_count = 2;
    int m_buffer_height = 500;
    QList<ChannelMap> m_maps;
    int m_last_raw_time = 0;
    QByteArray m_filler;
    QTimer* m_refreshTimer;
    std::function<qint64()> m_clock;
};
