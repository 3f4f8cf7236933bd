/*
 * Tests the sysfs pin class and its container against a board tree under the test root. A
 * FileWriteWatch on the gpio folder and on each pin folder records the order in which written
 * files are closed, and the board files show what was written last. Each test builds its own pins
 * or container after init has cleared the tree and drained old events.
 */
#include "hardware/gpio.h"
#include "filewritewatch.h"
#include "hardware/gpiocontainer.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <thread>

namespace
{
const QString kGpio = QStringLiteral("/sys/class/gpio");
}

// The sysfs pins and the buzzers: what is written where, in which order.
class GpioTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QDir(RootPath::root() + kGpio).removeRecursively();
        // Clearing the tree drops the earlier watches on its folders, so each folder is watched
        // anew; watch creates the folder first.
        for (const char* pin : { "E24", "E23", "D18", "A1" })
            m_watch.watch(kGpio + "/pio" + pin);
        m_watch.watch(kGpio);
        // Drops the events left from earlier tests so that each test sees only its own writes.
        m_watch.takeWrites();
    }

    void containerExportsThenDrivesLow()
    {
        GpioContainer container;
        // Each pin is exported and given its direction in turn, then the values are written, D18
        // first; export holds only the last number written, "114".
        QCOMPARE(m_watch.takeWrites(),
            QStringList({ kGpio + "/export", kGpio + "/pioE24/direction", kGpio + "/export",
                kGpio + "/pioE23/direction", kGpio + "/export", kGpio + "/pioD18/direction", kGpio + "/pioD18/value",
                kGpio + "/pioE24/value", kGpio + "/pioE23/value" }));
        QCOMPARE(EsTest::readBoardFile(kGpio + "/export"), QByteArray("114"));
        for (const char* pin : { "E24", "E23", "D18" }) {
            QCOMPARE(EsTest::readBoardFile(kGpio + "/pio" + pin + "/direction"), QByteArray("out"));
            QCOMPARE(EsTest::readBoardFile(kGpio + "/pio" + pin + "/value"), QByteArray("0"));
            // Output pins write no edge file.
            QVERIFY(!QFile::exists(RootPath::resolve(kGpio + "/pio" + pin + "/edge")));
        }
    }

    void inputPinWritesEdgeAndNeverItsValue()
    {
        GPIO pin("A1", "7", 1);
        QCOMPARE(m_watch.takeWrites(),
            QStringList({ kGpio + "/export", kGpio + "/pioA1/direction", kGpio + "/pioA1/edge" }));
        QCOMPARE(EsTest::readBoardFile(kGpio + "/export"), QByteArray("7"));
        QCOMPARE(EsTest::readBoardFile(kGpio + "/pioA1/direction"), QByteArray("in"));
        QCOMPARE(EsTest::readBoardFile(kGpio + "/pioA1/edge"), QByteArray("both"));
        pin.setState(true);
        pin.set();
        pin.invert();
        // On an input pin, setState, set and invert touch no file.
        QVERIFY(m_watch.takeWrites().isEmpty());
    }

    void inputPinReadsFirstLine_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("state");
        QTest::newRow("1") << QByteArray("1\n") << true;
        QTest::newRow("1 without line end") << QByteArray("1") << true;
        QTest::newRow("0") << QByteArray("0\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // Only a first line that reads 1 counts: a leading blank, a 1 on the second line and an
        // empty file all read as false.
        QTest::newRow("blank before 1") << QByteArray(" 1\n") << false;
        QTest::newRow("1 on the second line") << QByteArray("0\n1\n") << false;
    }
    void inputPinReadsFirstLine()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, state);
        GPIO pin("A1", "7", 1);
        QVERIFY(EsTest::writeBoardFile(kGpio + "/pioA1/value", content));
        QCOMPARE(pin.getState(), state);
    }

    void outputPinKeepsItsOwnState()
    {
        GPIO pin("A1", "7", 0);
        pin.set();
        QCOMPARE(EsTest::readBoardFile(kGpio + "/pioA1/value"), QByteArray("1"));
        QVERIFY(EsTest::writeBoardFile(kGpio + "/pioA1/value", "0"));
        // An output pin reports the state it last set, not what the file now holds.
        QVERIFY(pin.getState());
        pin.invert();
        QVERIFY(!pin.getState());
        QCOMPARE(EsTest::readBoardFile(kGpio + "/pioA1/value"), QByteArray("0"));
        // The copy carries the name and the current state.
        GPIO copy(pin);
        QCOMPARE(copy.name(), QString("A1"));
        QVERIFY(!copy.getState());
    }

    void activeLowPinInvertsTheLevel()
    {
        GPIO pin("A1", "7", 0);
        pin.setActiveLow();
        pin.setState(true);
        // When active low, a true state writes 0 to the value file.
        QCOMPARE(EsTest::readBoardFile(kGpio + "/pioA1/value"), QByteArray("0"));
    }

    void unwritableFileIsReported()
    {
        // With the pin folder gone, the direction file cannot be opened; the constructor reports
        // it with the full path, and direction() reads 0.
        QDir(RootPath::resolve(kGpio + "/pioA1")).removeRecursively();
        const QString path = RootPath::resolve(kGpio + "/pioA1/direction");
        QTest::ignoreMessage(QtDebugMsg, "Could not open file for writing");
        QTest::ignoreMessage(QtDebugMsg, path.toUtf8().constData());
        GPIO pin("A1", "7", 0);
        QCOMPARE(pin.direction(), 0);
    }

    // A click writes "1" and at once "0" (the watch shows the two writes as one).
    void touchClicksWithinTheLockAreDropped()
    {
        GpioContainer container;
        m_watch.takeWrites();
        const QStringList click({ kGpio + "/pioE23/value" });
        container.startTouchBuzzer();
        QCOMPARE(m_watch.takeWrites(), click);
        QCOMPARE(EsTest::readBoardFile(kGpio + "/pioE23/value"), QByteArray("0"));
        // After a click the pin is left off, both in the file and in its state.
        QVERIFY(!container.getTouchBuzzerPin()->getState());
        QTest::qWait(100);
        // A second click 100 ms after the first falls within the lock and writes nothing; 600 ms
        // after the first it sounds again.
        container.startTouchBuzzer();
        QVERIFY(m_watch.takeWrites().isEmpty());
        QTest::qWait(500);
        container.startTouchBuzzer();
        QCOMPARE(m_watch.takeWrites(), click);
    }

    void disabledTouchBuzzerStaysSilent()
    {
        GpioContainer container;
        container.setTouchBuzzerEnabled(false);
        m_watch.takeWrites();
        // A disabled touch buzzer writes nothing at all.
        container.startTouchBuzzer();
        QVERIFY(m_watch.takeWrites().isEmpty());
    }

    void alarmBuzzerOnAndOff()
    {
        GpioContainer container;
        container.startAlarmBuzzer();
        QVERIFY(container.isAlarmBuzzerOn());
        QCOMPARE(EsTest::readBoardFile(kGpio + "/pioE24/value"), QByteArray("1"));
        container.stopAlarmBuzzer();
        QVERIFY(!container.isAlarmBuzzerOn());
        QCOMPARE(EsTest::readBoardFile(kGpio + "/pioE24/value"), QByteArray("0"));
    }

    // The beep thread and the main thread switch the alarm buzzer together:
    // the flag and the pin always end alike (ThreadSanitizer checks the rest).
    void alarmBuzzerTakesSwitchesFromTwoThreads()
    {
        GpioContainer container;
        GPIO* pin = container.getAlarmBuzzerPin();
        // The other thread switches on and off 200 times while this one switches on 200 times; the
        // final level depends on which ran last, so only agreement between flag and pin is
        // checked.
        std::thread beeper([&container] {
            for (int i = 0; i < 200; ++i) {
                container.startAlarmBuzzer();
                container.stopAlarmBuzzer();
            }
        });
        for (int i = 0; i < 200; ++i)
            container.startAlarmBuzzer();
        beeper.join();
        const QByteArray level = container.isAlarmBuzzerOn() ? "1" : "0";
        QCOMPARE(pin->getState(), container.isAlarmBuzzerOn());
        QCOMPARE(EsTest::readBoardFile(kGpio + "/pioE24/value"), level);
        // A final stop leaves the pin state and the file at 0.
        container.stopAlarmBuzzer();
        QVERIFY(!pin->getState());
        QCOMPARE(EsTest::readBoardFile(kGpio + "/pioE24/value"), QByteArray("0"));
    }

    void pinLookups()
    {
        GpioContainer container;
        QCOMPARE(container.getGPIOpin("E24", "152"), container.getAlarmBuzzerPin());
        QCOMPARE(container.getGPIOpin("E23", "151"), container.getTouchBuzzerPin());
        // Only the two buzzer pins are found, each by its name and number together: D18, though
        // exported, is not found, and E24 with the touch buzzer's number gives null.
        QCOMPARE(container.getGPIOpin("D18", "114"), nullptr);
        QCOMPARE(container.getGPIOpin("E24", "151"), nullptr);
        QCOMPARE(container.getGPIOpinByAuxName("PingOut"), nullptr);
        QVERIFY(container.getAuxPinList().isEmpty());
        // No pin has an aux name, so the alarm buzzer gets No_Aux.
        QCOMPARE(container.getGpioAuxName(container.getAlarmBuzzerPin()), QString("No_Aux"));
    }

private:
    // One watch serves every test of the object; init adds its folders again each time.
    FileWriteWatch m_watch;
};

ES_TEST(GpioTest)
#include "gpiotest.moc"
