// Records per second turned into samples by the serial transceiver driver:
// the check of each 5041-byte record against the parameters sent and the
// conversion of its 2500 samples; and records per second through the serial
// link from a transceiver played on a pseudo-terminal, which the link paces
// (one record per reply wait of 50 ms and measurement delay, here 0 ms).

#include "hardware/echosounderserialreader.h"
#include "ptypair.h"
#include "system/systeminformation.h"
#include "transceiveremulator.h"
#include "transceiver/es_transducerparameters.h"
#include "transceiver/tka_100_transceiver.h"

#include <QCoreApplication>
#include <QTemporaryDir>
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

    // 10 records per iteration, from the played transceiver through the link
    // on its background thread into the driver.
    void recordsThroughTheSerialLink()
    {
        QTemporaryDir root;
        qputenv("ES_ROOT", root.path().toUtf8());
        PtyPair line;
        QVERIFY(line.linkOwnName());
        TransceiverEmulator emulator(line.masterFd(), 1);
        emulator.setRecordDelay(0);
        EchosounderSerialReader link(line.portName(), 2, PortReadWrite, 115200);
        QVERIFY(link.init());
        QList<ES_transducerParameters*> settings{new ES_transducerParameters(this), new ES_transducerParameters(this)};
        settings.at(0)->setProperty("ID", 0);
        settings.at(1)->setProperty("ID", 1);
        TKA_100_Transceiver transceiver(0, 0, settings);
        transceiver.setSensorSerial(&link);
        transceiver.setManualDelay(true, 1);
        int delivered = 0;
        connect(&transceiver, &ES_transceiverBase::measurementArrived, this, [&] { ++delivered; });
        transceiver.turnTransducerMeasurementOnOff(true, 0);
        QBENCHMARK {
            const int target = delivered + 10;
            QVERIFY(HardwareTest::waitUntil([&] { return delivered >= target; }, 20000));
        }
        transceiver.turnTransducerMeasurementOnOff(false, 0);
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
