/*
 * Tests how ADC channel files become supply voltages. Each measurement reads its channel's
 * in_voltage<N>_raw file under the test root on every call, multiplies the count by 3.3/4095 and
 * by a divider factor for that supply, and compares the result with the supply's limits. Failed
 * reads come back as negative markers that isValidMeasurement rejects: -1000 for a file that
 * cannot be opened, -2000 for content that is not a number. init clears /sys so each test starts
 * with no channel files.
 */
#include "hardware/voltagemeasurements.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

namespace
{
// In the rows below, channels 11, 10 and 6 carry the 24 V, 5 V and 3.3 V supplies.
const QString kAdc = QStringLiteral("/sys/bus/iio/devices/iio:device0/in_voltage");

void writeChannel(const QString& channel, const QByteArray& content)
{
    // A failed write is reported here, but since QVERIFY returns only from this helper, the test
    // goes on.
    QVERIFY(EsTest::writeBoardFile(kAdc + channel + "_raw", content));
}
} // namespace

// The ADC channel files turned into volts, and failed reads kept apart.
class VoltageMeasurementsTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QDir(RootPath::resolve("/sys")).removeRecursively(); }

    void conversion_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<float>("volts");
        QTest::addColumn<bool>("withinLimits");
        // 2048 counts give 2048 x 3.3 / 4095 x 12.020409, about 19.84 V, which is outside the 24 V
        // limits; 2478 counts give about 24.00 V, inside them.
        QTest::newRow("24 V at 2048") << 0 << "11" << QByteArray("2048\n") << 2048.0f * 3.3f / 4095.0f * 12.020409f
                                      << false;
        QTest::newRow("24 V nominal") << 0 << "11" << QByteArray("2478\n") << 2478.0f * 3.3f / 4095.0f * 12.020409f
                                      << true;
        // The 5 V factor is 2: 3102 counts give about 5.00 V, and 2940 give about 4.74 V, which is
        // low. A value without a line end parses the same.
        QTest::newRow("5 V nominal") << 1 << "10" << QByteArray("3102") << 3102.0f * 3.3f / 4095.0f * 2.0f << true;
        QTest::newRow("5 V low") << 1 << "10" << QByteArray("2940\n") << 2940.0f * 3.3f / 4095.0f * 2.0f << false;
        // With the 1.3316327 factor, 3075 counts give about 3.30 V, and 3240 give about 3.48 V,
        // which is high.
        QTest::newRow("3.3 V nominal") << 2 << "6" << QByteArray("3075\n") << 3075.0f * 3.3f / 4095.0f * 1.3316327f
                                       << true;
        QTest::newRow("3.3 V high") << 2 << "6" << QByteArray("3240\n") << 3240.0f * 3.3f / 4095.0f * 1.3316327f
                                    << false;
    }
    void conversion()
    {
        QFETCH(int, which);
        QFETCH(QString, channel);
        QFETCH(QByteArray, content);
        QFETCH(float, volts);
        QFETCH(bool, withinLimits);
        writeChannel(channel, content);
        VoltageMeasurements measurements;
        // The column is cast straight to the enum, so 0, 1 and 2 must match the 24 V, 5 V and 3.3
        // V entries.
        const auto kind = static_cast<VoltageMeasurements::MesuredVoltages>(which);
        QCOMPARE(measurements.getVoltage(kind), volts);
        QVERIFY(VoltageMeasurements::isValidMeasurement(measurements.getVoltage(kind)));
        QCOMPARE(measurements.isWithinLimits(kind), withinLimits);
    }

    void scalingKeepsItsOrderOfMultiplication()
    {
        VoltageMeasurements measurements;
        // Pins the formula as count x (3.3 / 4095) x factor; 2048 counts must land near 19.84 V.
        QCOMPARE(measurements.scale_24V_measuremnt(2048.0f), 2048.0f * (3.3f / 4095.0f) * 12.020409f);
        QVERIFY(qAbs(measurements.scale_24V_measuremnt(2048.0f) - 19.84f) < 0.01f);
    }

    // A failed read is never scaled into a voltage that looks measured.
    void failedReadsStayInvalid_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<float>("result");
        // A missing file gives -1000 and logs a debug line that the test must declare; letters and
        // an empty file both give -2000.
        QTest::newRow("missing file") << QByteArray() << false << -1000.0f;
        QTest::newRow("letters") << QByteArray("abc\n") << true << -2000.0f;
        QTest::newRow("empty file") << QByteArray() << true << -2000.0f;
    }
    void failedReadsStayInvalid()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, fileExists);
        QFETCH(float, result);
        if (fileExists)
            writeChannel("10", content);
        else
            QTest::ignoreMessage(QtDebugMsg, "Could not open ADC result file for reading");
        VoltageMeasurements measurements;
        QCOMPARE(measurements.read_ADC_resultFromFile("10"), result);
        // Every read logs again, so the message is declared a second time for get_5V_Measurement.
        if (!fileExists)
            QTest::ignoreMessage(QtDebugMsg, "Could not open ADC result file for reading");
        const float volts = measurements.get_5V_Measurement();
        QCOMPARE(volts, result);
        QVERIFY(!VoltageMeasurements::isValidMeasurement(volts));
    }

    void missingFileNamesItsPath()
    {
        QTest::ignoreMessage(QtDebugMsg, "Could not open ADC result file for reading");
        // The second debug line is the resolved path of the missing 24 V file.
        QTest::ignoreMessage(QtDebugMsg, RootPath::resolve(kAdc + "11_raw").toUtf8().constData());
        VoltageMeasurements measurements;
        QVERIFY(!measurements.isWithinLimits(VoltageMeasurements::Voltage_24V));
    }

    void unknownMeasurementReadsNothing()
    {
        VoltageMeasurements measurements;
        // 3 lies past the three known supplies: it reads as -1000 and is never within limits.
        const auto unknown = static_cast<VoltageMeasurements::MesuredVoltages>(3);
        QCOMPARE(measurements.getVoltage(unknown), -1000.0f);
        QVERIFY(!measurements.isWithinLimits(unknown));
    }

    void everyCallReadsAgain()
    {
        VoltageMeasurements measurements;
        writeChannel("6", "3075\n");
        // No value is cached, so rewriting the file between calls changes the result.
        const float first = measurements.get_3V3_Measurement();
        writeChannel("6", "3000\n");
        QVERIFY(measurements.get_3V3_Measurement() < first);
    }
};

ES_TEST(VoltageMeasurementsTest)
#include "voltagemeasurementstest.moc"
