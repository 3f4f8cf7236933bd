/*
 * Checks which signals MultipleES_TransducersBuffer raises for Raw, Fil and Ech images. The
 * expected counts depend on whether SystemInformation reports the display or the junction box
 * software. Raw images are told apart by their time field, so a repeated time is not passed on
 * again. The logger test changes the logging setting in the shared setup singleton and sets it
 * back to 0 before checking.
 */
#include "echogram/multiplees_transducersbuffer.h"
#include "settings/esdataclass.h"
#include "settings/essetup.h"
#include "settings/estestscreensetup.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

namespace
{
QString pointText(const QString& time)
{
    // The ping time is the second field; every other field is fixed.
    return "05-03-2023," + time + ",12.3,10.3,14.3,50,0,0,0,0,0,0,0,0,0,0,0";
}
} // namespace

// Images from the junction box: raw and filtered samples go to the echo
// scope of the display, each raw ping once; in the junction box each raw
// ping goes once to the raw echo data logger while logging to disk is on.
class ImageRoutingTest : public QObject
{
    Q_OBJECT
private slots:
    void scopeImages()
    {
        MultipleES_TransducersBuffer buffers(nullptr);
        QSignalSpy raw(&buffers, &MultipleES_TransducersBuffer::sendRawDataToScope);
        QSignalSpy filtered(&buffers, &MultipleES_TransducersBuffer::sendFilteredDataToScope);
        const bool display = SystemInformation::instance().isSoftwareCU();
        const QByteArray samples(2500, '\x07');

        buffers.addData(samples, "DataType=Raw," + pointText("14-07-09-100"), 1);
        // This has the same time as the previous image, so it is not forwarded again; only two raw
        // images reach the scope.
        buffers.addData(samples, "DataType=Raw," + pointText("14-07-09-100"), 1); // same ping again
        buffers.addData(samples, "DataType=Raw," + pointText("14-07-10-100"), 1);
        buffers.addData(samples, "DataType=Fil," + pointText("14-07-10-100"), 0);
        // An Ech image reaches neither scope signal.
        buffers.addData(QByteArray(500, '\x01'), "DataType=Ech," + pointText("14-07-10-100"), 0);

        QCOMPARE(raw.count(), display ? 2 : 0);
        QCOMPARE(filtered.count(), display ? 1 : 0);
        if (display) {
            QCOMPARE(raw.at(0).at(0).toByteArray(), samples);
            QCOMPARE(raw.at(0).at(1).toString(), pointText("14-07-09-100"));
            // The scope receives the channel unchanged.
            QCOMPARE(raw.at(0).at(2).toInt(), 1);
            QCOMPARE(filtered.at(0).at(1).toString(), pointText("14-07-10-100"));
            QCOMPARE(filtered.at(0).at(2).toInt(), 0);
        }
    }

    // A raw image whose time does not read counts as midnight: once only.
    void rawWithoutTime()
    {
        if (!SystemInformation::instance().isSoftwareCU())
            QSKIP("the junction box passes no image to a scope");
        MultipleES_TransducersBuffer buffers(nullptr);
        QSignalSpy raw(&buffers, &MultipleES_TransducersBuffer::sendRawDataToScope);
        buffers.addData(QByteArray(10, '\0'), "DataType=Raw," + pointText("14-07-09-100"), 0);
        // Both the unreadable and the empty text count as midnight, so only the first of them is
        // forwarded. "Data" has no raw type and is ignored, which leaves 2.
        buffers.addData(QByteArray(10, '\0'), "DataType=Raw,garbage", 0);
        buffers.addData(QByteArray(10, '\0'), "DataType=Raw,", 0);
        buffers.addData(QByteArray(10, '\0'), "Data", 0);
        QCOMPARE(raw.count(), 2);
    }

    void rawPingsToTheLogger_data()
    {
        QTest::addColumn<int>("loggingToDisk");
        // The value 0 means logging is on; any other value turns it off.
        QTest::newRow("logging to disk on") << 0;
        QTest::newRow("logging to disk off") << 1;
    }

    void rawPingsToTheLogger()
    {
        QFETCH(int, loggingToDisk);
        ESTestScreenSetup* screen = ESDataClass::instance()->getESSetup()->getTestScreenSetup();
        screen->setLoggingToDisk(loggingToDisk);
        MultipleES_TransducersBuffer buffers(nullptr);
        QSignalSpy logged(&buffers, &MultipleES_TransducersBuffer::sendDataToLogger);
        const QByteArray samples(5041, '\x07');
        // Channels are counted from 0 here; the logger takes channel numbers.
        buffers.addData(samples, "DataType=Raw," + pointText("14-07-09-100"), 0);
        buffers.addData(samples, "DataType=Raw," + pointText("14-07-09-100"), 0); // same ping again
        buffers.addData(samples, "DataType=Raw," + pointText("14-07-10-100"), 1);
        buffers.addData(samples, "DataType=Fil," + pointText("14-07-11-100"), 0);
        buffers.addData(QByteArray(500, '\x01'), "DataType=Ech," + pointText("14-07-11-100"), 0);
        // This restores 0, because the setup singleton keeps the value for later tests.
        screen->setLoggingToDisk(0);

        const bool junctionBox = SystemInformation::instance().isSoftwareJB();
        QCOMPARE(logged.count(), junctionBox && loggingToDisk == 0 ? 2 : 0);
        if (logged.isEmpty())
            return;
        QCOMPARE(logged.at(0).at(0).toByteArray(), samples);
        QCOMPARE(logged.at(0).at(1).toString(), pointText("14-07-09-100"));
        // Channel 0 is logged as 1 and channel 1 as 2.
        QCOMPARE(logged.at(0).at(2).toInt(), 1);
        QCOMPARE(logged.at(1).at(2).toInt(), 2);
    }
};

ES_TEST(ImageRoutingTest)
#include "imageroutingtest.moc"
