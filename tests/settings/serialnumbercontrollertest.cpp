/*
 * Checks how the SerialNumberController singleton reads the serial number from its store file and
 * falls back to a number in the old display setup file. It also checks how the controller writes
 * the store. Both files are resolved through RootPath, and init deletes both so every test starts
 * with neither. Each test calls reload so the singleton rereads the files. When no valid number is
 * known the controller reports 99999, and the two validity flags follow from that value.
 */
#include "settings/eskx40setup.h"
#include "settings/serialnumbercontroller.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {
const QString kSerialFile = "/opt/Serial_Number/Serial_Number.txt";
const QString kOldDisplayFile = "/opt/CU_DisplaySetup.txt";
}

class SerialNumberControllerTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QFile::remove(RootPath::resolve(kSerialFile));
        QFile::remove(RootPath::resolve(kOldDisplayFile));
    }

    // The old display file is read only when the store gives no number. Only the first
    // SerialNumber= item in it counts: "SerialNumber=x" first yields no number even though a valid
    // item follows. A line end after the stored number is accepted.
    void reading_data()
    {
        QTest::addColumn<QByteArray>("serialFile"); // empty: no file
        QTest::addColumn<QByteArray>("oldDisplayFile");
        QTest::addColumn<uint>("current");
        QTest::addColumn<uint>("oldVersion");
        QTest::newRow("nothing stored") << QByteArray() << QByteArray() << 99999u << 99999u;
        QTest::newRow("number with line end") << QByteArray("12345\n") << QByteArray() << 12345u << 99999u;
        QTest::newRow("not a number") << QByteArray("abc") << QByteArray() << 99999u << 99999u;
        QTest::newRow("old display file only") << QByteArray()
                                               << QByteArray("Language=0,SerialNumber=4711,IP=1.2.3.4 rest")
                                               << 99999u << 4711u;
        QTest::newRow("old file ignored when the store has a number")
            << QByteArray("12345") << QByteArray("SerialNumber=4711") << 12345u << 99999u;
        QTest::newRow("only the first matching item counts")
            << QByteArray() << QByteArray("SerialNumber=x,SerialNumber=4711") << 99999u << 99999u;
    }
    void reading()
    {
        QFETCH(QByteArray, serialFile);
        QFETCH(QByteArray, oldDisplayFile);
        QFETCH(uint, current);
        QFETCH(uint, oldVersion);
        if (!serialFile.isEmpty())
            QVERIFY(EsTest::writeBoardFile(kSerialFile, serialFile));
        if (!oldDisplayFile.isEmpty())
            QVERIFY(EsTest::writeBoardFile(kOldDisplayFile, oldDisplayFile));
        SerialNumberController& store = SerialNumberController::instance();
        store.reload();
        QCOMPARE(store.currentSerialNumber(), current);
        QCOMPARE(store.oldVersionSerialNumber(), oldVersion);
        QCOMPARE(store.isCurrentSerialNumberValid(), current != 99999u);
        QCOMPARE(store.isOldVersionSerialNumberValid(), oldVersion != 99999u);
    }

    void setSerialNumberWritesTheFile()
    {
        SerialNumberController& store = SerialNumberController::instance();
        store.reload();
        store.setSerialNumber(2345);
        QCOMPARE(EsTest::readBoardFile(kSerialFile), QByteArray("2345"));
        // Setting 99999 is ignored, so neither the number nor the file changes.
        store.setSerialNumber(99999);
        QCOMPARE(store.currentSerialNumber(), 2345u);
        QCOMPARE(EsTest::readBoardFile(kSerialFile), QByteArray("2345"));
        store.reload();
        QCOMPARE(store.currentSerialNumber(), 2345u);
    }

    // The junction box takes a number into its setup without a change signal;
    // a different valid number already in the store wins.
    void takingANumberWithoutNotification()
    {
        SerialNumberController& store = SerialNumberController::instance();
        store.reload();
        ESKX40Setup kx40(nullptr, "KX40Setup");
        QSignalSpy spy(&kx40, &ESKX40Setup::KX40SerialNumberChanged);
        kx40.setKX40SerialNumberWithoutNotify(4711);
        QCOMPARE(kx40.getKX40SerialNumber(), 4711u);
        QCOMPARE(store.currentSerialNumber(), 4711u);
        QCOMPARE(EsTest::readBoardFile(kSerialFile), QByteArray("4711"));

        kx40.setKX40SerialNumberWithoutNotify(4711);
        QCOMPARE(kx40.getKX40SerialNumber(), 4711u);
        // 5000 differs from the 4711 now held as valid in the store, so the setup keeps 4711.
        kx40.setKX40SerialNumberWithoutNotify(5000);
        QCOMPARE(kx40.getKX40SerialNumber(), 4711u);
        QCOMPARE(store.currentSerialNumber(), 4711u);
        QCOMPARE(spy.count(), 0);
    }
};

ES_TEST(SerialNumberControllerTest)
#include "serialnumbercontrollertest.moc"
