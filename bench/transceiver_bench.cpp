// Records per second turned into samples by the serial transceiver driver:
// the check of each 5041-byte record against the parameters sent and the
// conversion of its 2500 samples. (The serial link itself is paced by the
// transceiver: one record per reply wait and measurement delay.)

#include "system/systeminformation.h"
#include "transceiver/es_transducerparameters.h"
#include "transceiver/tka_100_transceiver.h"

#include <QCoreApplication>
#include <QTest>
#include <QtEndian>

namespace {

QByteArray record(int points)
{
    QByteArray data("$NLRD,");
    auto put = [&data](quint16 value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        data.append(bytes, 2);
    };
    put(0xFFFF);
    put(0);
    for (quint16 value : {quint16(0), quint16(200), quint16(1000), quint16(0), quint16(60), quint16(points),
                          quint16(1), quint16(1500), quint16(65)})
        put(value);
    data.append(8, '\0');
    for (int i = 0; i < points; ++i)
        put(quint16((i * 37) % 4096));
    data.append("\r\n*00", 5);
    return data;
}

} // namespace

class TransceiverBench : public QObject
{
    Q_OBJECT
private slots:
    // 100 records per iteration.
    void recordsToSamples()
    {
        QList<ES_transducerParameters*> settings{new ES_transducerParameters(this), new ES_transducerParameters(this)};
        settings.at(0)->setProperty("ID", 0);
        TKA_100_Transceiver transceiver(0, 0, settings);
        int delivered = 0;
        connect(&transceiver, &ES_transceiverBase::measurementArrived, this, [&] { ++delivered; });
        const QByteArray data = record(2500);
        QBENCHMARK {
            for (int i = 0; i < 100; ++i)
                QMetaObject::invokeMethod(&transceiver, "receivedMeasurementData", Q_ARG(QByteArray, data));
        }
        QVERIFY(delivered >= 100);
    }
};

int main(int argc, char** argv)
{
    SystemInformation::selectRole(SystemInformation::Role::JunctionBox);
    QCoreApplication app(argc, argv);
    TransceiverBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "transceiver_bench.moc"
