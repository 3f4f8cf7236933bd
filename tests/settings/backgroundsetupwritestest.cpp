#include "heldthreadpool.h"
#include "recordkindfixtures.h"
#include "settings/backgroundsetupwrites.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <thread>

namespace {
QByteArray fileText(const SerializableClass* record)
{
    QFile file(record->directory() + record->fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
} // namespace

// Setup saves of the program's own folder on a slow disk: the saving thread
// goes on with its events while the flush waits, and no save is lost or cut.
class BackgroundSetupWritesTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        KindSetupRoot setup;
        QDir folder(setup.getKX40Setup()->directory());
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
            folder.remove(name);
    }

    void eventLoopTurnsWhileTheDiskIsSlow()
    {
        KindSetupRoot setup;
        KindUnitSetup* unit = setup.getKX40Setup();
        BackgroundSetupWrites writes;
        HeldThreadPool slowDisk;
        bool turned = false;
        QTimer::singleShot(0, [&turned] { turned = true; });
        unit->setKX40SerialNumber(4711);
        unit->writeToFile();
        // Back at once: the timer fires while the save still waits on the disk.
        QCoreApplication::processEvents();
        QVERIFY(turned);
        QCOMPARE(fileText(unit), QByteArray("<missing>"));
        slowDisk.release();
        drainPoolWrites();
        QVERIFY(fileText(unit).contains("KX40SerialNumber=4711,"));
    }

    void newestSaveReachesTheDiskAtTheEnd()
    {
        KindSetupRoot setup;
        KindUnitSetup* unit = setup.getKX40Setup();
        {
            BackgroundSetupWrites writes;
            HeldThreadPool slowDisk;
            for (uint number : {1u, 2u, 3u}) {
                unit->setKX40SerialNumber(number);
                unit->writeToFile();
            }
            // The slow disk takes the first save; the last still waits when
            // the program ends, no event loop turning to start it.
        }
        QVERIFY(fileText(unit).contains("KX40SerialNumber=3,"));
        // Whole files only: nothing half-written is left beside it.
        QCOMPARE(QDir(unit->directory()).entryList(QDir::Files | QDir::Hidden), QStringList({unit->fileName()}));
    }

    void readingTheFolderTakesTheSaveOnItsWay()
    {
        KindSetupRoot setup;
        KindUnitSetup* unit = setup.getKX40Setup();
        BackgroundSetupWrites writes;
        HeldThreadPool slowDisk;
        unit->setKX40SerialNumber(4711);
        unit->writeToFile();
        // The disk comes free only while the reader already waits.
        std::thread disk([&slowDisk] {
            QThread::msleep(100);
            slowDisk.release();
        });
        KindSetupRoot restarted;
        restarted.getKX40Setup()->readFromFile();
        disk.join();
        QCOMPARE(restarted.getKX40Setup()->getKX40SerialNumber(), 4711u);
    }

    void readingAnotherFileDoesNotWaitForTheDisk()
    {
        KindSetupRoot setup;
        KindUnitSetup* saved = setup.getKX40Setup();
        KindUnitSetup* other = setup.getAlertSetup();
        other->writeToFile();
        BackgroundSetupWrites writes;
        HeldThreadPool slowDisk;
        saved->setKX40SerialNumber(4711);
        saved->writeToFile();
        // Should the read wait for the save after all, the disk comes free
        // after a while, and the save is found done.
        QSemaphore readDone;
        std::thread disk([&readDone, &slowDisk] {
            readDone.tryAcquire(1, 5000);
            slowDisk.release();
        });
        other->setKX40SerialNumber(1);
        other->readFromFile();
        const QByteArray savedAfterRead = fileText(saved);
        readDone.release();
        disk.join();
        QCOMPARE(other->getKX40SerialNumber(), 99999u);
        QCOMPARE(savedAfterRead, QByteArray("<missing>"));
    }

    void setOnAStickIsWrittenAtOnce()
    {
        KindSetupRoot setup;
        KindUnitSetup* unit = setup.getKX40Setup();
        const QString stick = unit->directory() + QStringLiteral("stick/");
        QVERIFY(QDir().mkpath(stick));
        BackgroundSetupWrites writes;
        HeldThreadPool slowDisk;
        unit->setKX40SerialNumber(4711);
        // Such a set is counted and renamed right after its writing.
        unit->writeToFile(stick);
        QFile file(stick + unit->fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("KX40SerialNumber=4711,"));
        QDir(stick).removeRecursively();
    }
};

ES_TEST(BackgroundSetupWritesTest)
#include "backgroundsetupwritestest.moc"
