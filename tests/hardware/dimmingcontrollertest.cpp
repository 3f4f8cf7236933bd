/*
 * Checks what DimmingController writes to the backlight brightness file and when it writes
 * nothing. The file sits under the board root. init recreates it empty and lets a FileWriteWatch
 * on the folder record writes. requests replays a step list and reads the file only after a
 * recorded write, so a request that wrote nothing adds no entry to "seen".
 */
#include "hardware/dimmingcontroller.h"
#include "filewritewatch.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

namespace
{
const QString kFolder = QStringLiteral("/sys/class/backlight/backlight");
}

// The backlight: what reaches the brightness file and when nothing does.
class DimmingControllerTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Each test starts from a fresh folder with an empty brightness file. takeWrites discards
        // the write made by this setup.
        QDir(RootPath::resolve(kFolder)).removeRecursively();
        m_watch.watch(kFolder);
        QVERIFY(EsTest::writeBoardFile(DimmingController::brightnessFile(), ""));
        m_watch.takeWrites();
    }

    void initWritesTheStartBrightness()
    {
        DimmingController dimming;
        QVERIFY(dimming.init());
        // init writes 128 as the start brightness.
        QCOMPARE(dimming.brightness(), 128);
        QCOMPARE(EsTest::readBoardFile(DimmingController::brightnessFile()), QByteArray("128\n"));
    }

    void requests_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<int>("brightness");
        // s<n> set, i<n> increase, d<n> decrease
        QTest::newRow("same value twice") << "s128 s128" << QStringList({ "128\n" }) << 128;
        QTest::newRow("negative") << "s-5" << QStringList({ "0\n" }) << 0;
        QTest::newRow("above range") << "s300" << QStringList({ "255\n" }) << 255;
        QTest::newRow("increase at the top") << "s255 i1" << QStringList({ "255\n", "255\n" }) << 255;
        QTest::newRow("decrease below 0") << "s5 d10" << QStringList({ "5\n", "0\n" }) << 0;
        QTest::newRow("first request 0") << "s0" << QStringList({ "0\n" }) << 0;
    }
    void requests()
    {
        QFETCH(QString, steps);
        QFETCH(QStringList, written);
        QFETCH(int, brightness);
        DimmingController dimming;
        QStringList seen;
        for (const QString& step : steps.split(' ')) {
            const int value = step.mid(1).toInt();
            if (step.startsWith('s'))
                dimming.setBrightness(value);
            else if (step.startsWith('i'))
                dimming.increaseBrightness(value);
            else
                dimming.decreaseBrightness(value);
            // Only steps that caused a write add the file's content.
            if (!m_watch.takeWrites().isEmpty())
                seen << QString::fromLatin1(EsTest::readBoardFile(DimmingController::brightnessFile()));
        }
        QCOMPARE(seen, written);
        QCOMPARE(dimming.brightness(), brightness);
    }

    // A write the backlight refused is made again by the same request.
    void failedWriteIsRetried()
    {
        DimmingController dimming;
        QVERIFY(dimming.init());
        // Without the file the write fails and brightness stays 128. After the file is back, the
        // same 40 is written again rather than skipped as already requested.
        QVERIFY(QFile::remove(RootPath::resolve(DimmingController::brightnessFile())));
        dimming.setBrightness(40);
        QCOMPARE(dimming.brightness(), 128);
        QVERIFY(EsTest::writeBoardFile(DimmingController::brightnessFile(), ""));
        dimming.setBrightness(40);
        QCOMPARE(EsTest::readBoardFile(DimmingController::brightnessFile()), QByteArray("40\n"));
        QCOMPARE(dimming.brightness(), 40);
    }

    void missingBacklightFailsInit()
    {
        // Without the backlight folder, init fails, logs the error and creates no brightness file.
        QDir(RootPath::resolve(kFolder)).removeRecursively();
        QTest::ignoreMessage(QtDebugMsg, "Error initialising brightness. Exception: 1");
        DimmingController dimming;
        QVERIFY(!dimming.init());
        QVERIFY(!QFile::exists(RootPath::resolve(DimmingController::brightnessFile())));
    }

private:
    FileWriteWatch m_watch;
};

ES_TEST(DimmingControllerTest)
#include "dimmingcontrollertest.moc"
