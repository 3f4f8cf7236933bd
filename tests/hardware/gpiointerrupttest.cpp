/*
 * Checks the edge watcher: only input pins are taken, each once, its thread starts with the first
 * input pin and keeps running after one of two is removed, and a pin without a value file is still
 * listed.
 */
#include "hardware/gpiointerrupt.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

// Which pins the edge watcher takes, and that it lets go of its thread.
class GpioInterruptTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QDir(RootPath::resolve("/sys")).removeRecursively();
        for (const char* pin : { "A1", "A2", "B1" })
            QVERIFY(EsTest::writeBoardFile(QString("/sys/class/gpio/pio%1/value").arg(pin), "0\n"));
    }

    void registersInputPinsOnce()
    {
        GpioInterrupt watcher;
        // The third argument 0 makes an output pin, which is not taken and starts no thread.
        watcher.registerInterrupt(GPIO("B1", "3", 0));
        QVERIFY(watcher.registeredNames().isEmpty());
        QVERIFY(!watcher.isRunning());
        GPIO first("A1", "1", 1);
        watcher.registerInterrupt(first);
        // The same pin registered twice shows once in registeredNames.
        watcher.registerInterrupt(first);
        watcher.registerInterrupt(GPIO("A2", "2", 1));
        QCOMPARE(watcher.registeredNames(), QList<QString>({ "A1", "A2" }));
        QVERIFY(watcher.isRunning());
        watcher.unRegisterInterrupt(first);
        QCOMPARE(watcher.registeredNames(), QList<QString>({ "A2" }));
        QVERIFY(watcher.isRunning());
    }

    void missingValueFileIsReported()
    {
        GpioInterrupt watcher;
        QTest::ignoreMessage(QtDebugMsg, "Cannot open GPIO value for C9");
        // C9 has no value file under the test root; it is reported and still listed.
        watcher.registerInterrupt(GPIO("C9", "9", 1));
        QCOMPARE(watcher.registeredNames(), QList<QString>({ "C9" }));
    }
};

ES_TEST(GpioInterruptTest)
#include "gpiointerrupttest.moc"
