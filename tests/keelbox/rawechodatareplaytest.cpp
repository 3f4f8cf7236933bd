/*
 * Records two transceiver records with the echosounder data logger, copies the file it writes to
 * the replay path, and replays that file through the sensor simulator. The test then expects the
 * complete binary data signals to carry the two records in order and then the first one again.
 * That shows the simulator reads the logger's file layout as it is and loops over it.
 */
#include "junctionboxsettings.h"
#include "logging/echosounderdatalogger.h"
#include "replayfile.h"
#include "testregistry.h"
#include "transceiver/sensorsimulator.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace JunctionBoxSettings;

// Raw echo data that the junction box records replays as the transceiver
// through the sensor simulator: one file layout for both.
class RawEchoDataReplayTest : public QObject
{
    Q_OBJECT
private slots:
    void recordedFileReplays()
    {
        // QSignalSpy can only store signal arguments whose type is registered.
        qRegisterMetaType<std::vector<unsigned short>>();
        resetToDefaults();
        // QFile::copy does not overwrite, so an old replay file would make the copy below fail.
        ReplayFile::remove();
        ReplayFile::Record first;
        first.firstSample = 100;
        ReplayFile::Record second;
        second.firstSample = 200;
        const QList<QByteArray> records{ReplayFile::record(first), ReplayFile::record(second)};

        const QString folder = "/opt/Raw_Echo_Data";
        {
            // The logger lives in its own scope, so it is destroyed before its file is copied.
            EchosounderDataLogger logger(folder, 0, 1800);
            logger.startStopLogging(true);
            logger.setDeviceInfo(true, folder);
            const QString point = "05-03-2019,14-22-10-123,12.5,10.5,14.5,20,45,30,18.5,3.5,512,1.5,6.0,2.5,60,480,40";
            for (const QByteArray& record : records)
                logger.receivedDataForLogging(record, point, 1);
        }
        const QString recorded = RootPath::resolve(folder) + "/EchoData_ch1_n0000000_utcNA.bin";
        QVERIFY(QFile::copy(recorded, RootPath::resolve(ReplayFile::path())));

        SensorSimulator simulator;
        QSignalSpy complete(&simulator, &SensorSimulator::completeBinaryDataReady);
        // Going by the interval tests (1000 ms divided by the speed), speed 10 gives a 100 ms
        // interval, so three pings arrive well inside the 10 s timeout.
        diagnostics()->setSimulationSpeed(10.0);
        diagnostics()->setSimulateDepth(SensorSimulator::FromFile);
        QVERIFY(simulator.isSimulationOn());
        // The replay keeps running while the spy is polled, so more than three signals may be
        // counted.
        QTRY_VERIFY_WITH_TIMEOUT(complete.count() >= 3, 10000);
        // A depth simulation other than FromFile ends the replay before the recorded signals are
        // compared.
        diagnostics()->setSimulateDepth(1);
        QCOMPARE(complete.at(0).at(0).toByteArray(), records.at(0));
        QCOMPARE(complete.at(1).at(0).toByteArray(), records.at(1));
        // The third ping is the first record again, because the replay starts over at the end of
        // the file.
        QCOMPARE(complete.at(2).at(0).toByteArray(), records.at(0));
        resetToDefaults();
    }
};

ES_TEST_JUNCTIONBOX(RawEchoDataReplayTest)
#include "rawechodatareplaytest.moc"
