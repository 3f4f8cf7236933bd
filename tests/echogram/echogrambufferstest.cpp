/*
 * Tests EchosounderDataBuffer, the circular column store for one time range, and then
 * MultipleES_TransducersBuffer, which spreads echo images over seven time ranges. The multi-range
 * tests cover decimation, repeating columns for late images, filler columns after silence, sending
 * every tenth column to the history, and padding short payloads. Timing is made predictable by
 * passing setClock a lambda that reads m_clock, which send advances before each addData. init
 * resets that clock and sets the simulation speed in the shared setup singleton, because the
 * singleton outlives each test.
 */
#include "echogram/echosounderdatabuffer.h"
#include "echogram/multiplees_transducersbuffer.h"
#include "logging/eshistorypoint.h"
#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/essetup.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// W is the number of column slots and H the number of samples in a column; every column the
// helpers build is H bytes long.
const int W = 600;
const int H = 500;

QString pointText(const QString& depth, int range)
{
    // The depth is the third comma-separated field and the range the sixth, as the tests read them
    // back through getLastDepth and getRange.
    return QStringLiteral("05-03-2023,14-07-09-100,%1,10.3,14.3,%2,0,0,0,0,0,0,0,0,0,0,0").arg(depth).arg(range);
}

QByteArray column(char value)
{
    // Every sample has the same value, so any single sample shows which column ended up in a slot.
    return QByteArray(H, value);
}

void add(EchosounderDataBuffer& buffer, char value, const QString& info)
{
    const QByteArray bytes = column(value);
    buffer.addColumnData(reinterpret_cast<const unsigned char*>(bytes.constData()), info);
}
}

// One time range's circular column buffer.
class EchosounderDataBufferTest : public QObject
{
    Q_OBJECT
private slots:
    void columnsFillFromTheHighEndAndWrap()
    {
        EchosounderDataBuffer buffer(W, H);
        // An empty buffer points its last column at slot W - 1, and every slot holds the depth
        // -1000, which marks it as never written.
        QCOMPARE(buffer.getLastColumn(), buffer.getColumn(W - 1));
        for (int a : {0, 1, W - 1, W})
            QCOMPARE(buffer.getDepthAtIndex(a), -1000.0f);
        // Negative indices wrap: -1 gives W - 1 and -W gives 0.
        QCOMPARE(buffer.getCircularIndex(-1), W - 1);
        QCOMPARE(buffer.getCircularIndex(-W), 0);

        // Each new column goes one slot lower: the k-th add lands in slot (W - 1 - k) mod W, so
        // the first add lands in W - 2 and the W-th in W - 1.
        add(buffer, 1, pointText("12.3", 50));
        QCOMPARE(buffer.getLastColumn(), buffer.getColumn(W - 2));
        // Reading the last sample, H - 1, shows that the whole column was copied.
        QCOMPARE(buffer.getColumn(W - 2)[H - 1], quint8(1));
        QCOMPARE(buffer.getLastDepth(), 12.3f);
        QCOMPARE(buffer.getRange(), 50.0f);
        for (int i = 2; i <= W; ++i)
            add(buffer, char(i % 100), pointText(QString::number(i), 50));
        QCOMPARE(buffer.getLastColumn(), buffer.getColumn(W - 1)); // wrapped past slot 0
        add(buffer, 77, pointText("7.5", 50));
        QCOMPARE(buffer.getLastColumn(), buffer.getColumn(W - 2)); // the first column's slot again
        QCOMPARE(buffer.getColumn(W - 2)[0], quint8(77));
        float third, second, newest;
        // The newest depth is 7.5, and the two before it come from the adds whose depth text was W
        // and W - 1.
        buffer.lastThreeDepths(third, second, newest);
        QCOMPARE(newest, 7.5f);
        QCOMPARE(second, float(W));
        QCOMPARE(third, float(W - 1));
    }

    void pointTextIsReadIntoTheSlot_data()
    {
        QTest::addColumn<QString>("info");
        QTest::addColumn<float>("depth");
        QTest::newRow("valid depth") << pointText("12.3", 50) << 12.3f;
        // An empty depth field reads as -100.
        QTest::newRow("no depth") << pointText("", 50) << -100.0f;
        // The inserted Set_Mark field is dropped before the fields are read, so the depth is still
        // 8.5.
        QTest::newRow("mark removed") << pointText("8.5", 50).replace(",8.5", ",Set_Mark,8.5") << 8.5f;
        QTest::newRow("short filler text") << "05-03-2023,14-07-09-100,-100,-100,-100,0,0,0,0,0,0" << -100.0f;
    }
    void pointTextIsReadIntoTheSlot()
    {
        QFETCH(QString, info);
        QFETCH(float, depth);
        EchosounderDataBuffer buffer(W, H);
        add(buffer, 1, info);
        QCOMPARE(buffer.getLastDepth(), depth);
        // The depth list always has W entries, however few columns were added.
        QCOMPARE(buffer.getDepthsList().size(), W);
    }

    void columnOfferedDuringAReadingIsDropped()
    {
        EchosounderDataBuffer buffer(W, H);
        add(buffer, 1, pointText("1", 50));
        add(buffer, 2, pointText("2", 50));
        unsigned char* start = nullptr;
        int count = 0;
        float range = 0.0f;
        // Starting a reading with getDataSegment leaves the buffer refusing new columns, even
        // after the mutex is unlocked.
        buffer.lockBuffer();
        QVERIFY(buffer.getDataSegment(start, count, range, W, 1));
        buffer.unlockBuffer();
        add(buffer, 3, pointText("3", 50));
        QCOMPARE(buffer.getLastDepth(), 2.0f);
        // The mutex can be taken, so the dropped column was caused by the open reading, not by the
        // lock; resetDataSegmentGetter ends that reading.
        QVERIFY(buffer.tryLockBuffer()); // the mutex is free again
        buffer.resetDataSegmentGetter();
        buffer.unlockBuffer();
        add(buffer, 3, pointText("3", 50));
        QCOMPARE(buffer.getLastDepth(), 3.0f);
    }

    void segmentsAreRunsOfEqualRange()
    {
        EchosounderDataBuffer buffer(W, H);
        add(buffer, 1, pointText("1", 100));
        add(buffer, 2, pointText("2", 50));
        add(buffer, 3, pointText("3", 50)); // newest
        unsigned char* start = nullptr;
        int count = 0;
        float range = 0.0f;
        // The first segment is the newest run of equal range: the two range-50 columns, starting
        // at the last column.
        QVERIFY(buffer.getDataSegment(start, count, range, W, W));
        QCOMPARE(count, 2);
        QCOMPARE(range, 50.0f);
        QCOMPARE(start, buffer.getLastColumn());
        // Columns are laid out newest first, so start[H] is the first sample of the older column
        // in the run.
        QCOMPARE(start[H], quint8(2)); // the next older column follows in memory
        QVERIFY(buffer.getDataSegment(start, count, range, W, W));
        QCOMPARE(range, 100.0f);
        QCOMPARE(start[0], quint8(1));
        int runs = 2;
        // The remaining calls walk the unwritten slots until the reading ends.
        while (buffer.getDataSegment(start, count, range, W, W))
            ++runs;
        QVERIFY(runs < W); // a reading ends after walking the buffer once
        QVERIFY(buffer.tryLockBuffer());
        buffer.unlockBuffer();
    }
};

// The seven time ranges fed with echo images.
class EchogramBuffersTest : public QObject
{
    Q_OBJECT
private:
    // Fake time in milliseconds, read by every buffer given setClock in this class.
    qint64 m_clock = 0;

    void send(MultipleES_TransducersBuffer& buffers, qint64 afterMs, char value = 1)
    {
        m_clock += afterMs;
        // Each image is an H-sample echo column with depth 20.0 and range 50 on channel 0.
        buffers.addData(column(value), "DataType=Ech," + pointText("20.0", 50), 0);
    }
    // Counts the slots whose depth is not the empty marker -1000, that is, the columns stored in
    // that range; wrapping caps this count at W.
    static int written(MultipleES_TransducersBuffer& buffers, const QString& name)
    {
        int count = 0;
        for (float depth : buffers.getBuffer(0, name)->getDepthsList())
            count += depth != -1000.0f ? 1 : 0;
        return count;
    }

private slots:
    void init()
    {
        m_clock = 0;
        ESDataClass::instance()->getESSetup()->getDiagnosticsSetup()->setSimulationSpeed(1.0);
    }

    void decimationThinsTheLongerRanges()
    {
        MultipleES_TransducersBuffer buffers(nullptr);
        buffers.setClock([this] { return m_clock; });
        QSignalSpy updates(&buffers, &MultipleES_TransducersBuffer::sigES_NewData);
        // This sends 144 images one second apart. The 10 min range stores one column per image and
        // 5 min stores two; longer ranges store proportionally fewer. For example, 1 hr is six
        // times 10 min, so it stores 144 / 6 = 24 columns.
        for (int i = 0; i < 144; ++i)
            send(buffers, 1000);
        const QList<QPair<QString, int>> expected{{"5 min", 288}, {"10 min", 144}, {"15 min", 96}, {"30 min", 48},
                                                  {"1 hr", 24}, {"12 hr", 2}, {"24 hr", 1}};
        for (const auto& range : expected) {
            // Past 600 columns a buffer wraps; count the columns added instead.
            const int slotCount = std::min(range.second, W);
            QCOMPARE(written(buffers, range.first), slotCount);
        }
        // Each image raises exactly one sigES_NewData.
        QCOMPARE(updates.count(), 144);
        const QMap<int, int> results{{1, 15}, {2, 10}, {3, 30}, {6, 60}, {72, 720}, {144, 1440}};
        // For selected updates n, the second argument of the n-th signal is checked against the
        // map, for example 720 on the 72nd.
        for (auto it = results.begin(); it != results.end(); ++it)
            QCOMPARE(updates.at(it.key() - 1).at(1).toInt(), it.value());
        // There is no 2 hr range, so getBuffer returns null; channels 0 and 1 share one set of
        // buffers.
        QVERIFY(!buffers.getBuffer(0, "2 hr"));
        QCOMPARE(buffers.getBuffer(0, "10 min"), buffers.getBuffer(1, "10 min")); // one map for both channels
    }

    void lateImagesRepeatTheColumn_data()
    {
        QTest::addColumn<QList<int>>("gaps");
        QTest::addColumn<int>("columns");
        // Each case starts with one image at time 0. The expected count is that image, one update
        // per gap, and one repeat per full second of lateness.
        QTest::newRow("on time") << QList<int>{1000, 1000, 1000} << 4;
        // A 2500 ms gap is 1500 ms late: one repeat, with 500 ms left over. That gives 1 + 2 = 3.
        QTest::newRow("2500 ms late by 1500") << QList<int>{2500} << 3;
        // The 500 ms left over plus the second gap's 600 ms lateness make 1100 ms, which gives one
        // more repeat. That gives 5.
        QTest::newRow("500 ms left over counts later") << QList<int>{2500, 1600} << 5;
        // Three 900 ms gaps leave a 300 ms deficit, so the 2200 ms gap counts only 900 ms late and
        // gives no repeat. That gives 1 + 4 = 5.
        QTest::newRow("early images build a deficit") << QList<int>{900, 900, 900, 2200} << 5;
        // Two hundred gaps of 500 ms would leave a 100 s deficit, but the cap lets the final 13 s
        // gap still give exactly one repeat. That gives 1 + 200 + 2 = 203.
        QTest::newRow("deficit is bounded") << (QList<int>() << QVector<int>(200, 500).toList() << 13000) << 203;
        // One hour of lateness yields 600 updates for that image, not one per late second.
        QTest::newRow("catch-up is bounded") << QList<int>{3600 * 1000} << 601;
    }
    void lateImagesRepeatTheColumn()
    {
        QFETCH(QList<int>, gaps);
        QFETCH(int, columns);
        MultipleES_TransducersBuffer buffers(nullptr);
        buffers.setClock([this] { return m_clock; });
        QSignalSpy updates(&buffers, &MultipleES_TransducersBuffer::sigES_NewData);
        send(buffers, 0);
        for (int gap : gaps)
            send(buffers, gap);
        QCOMPARE(updates.count(), columns);
    }

    void fillerColumnsFollowSilence()
    {
        MultipleES_TransducersBuffer buffers(nullptr);
        buffers.setClock([this] { return m_clock; });
        QSignalSpy updates(&buffers, &MultipleES_TransducersBuffer::sigES_NewData);
        send(buffers, 0);
        // Refresh ticks without the clock moving add no columns.
        buffers.increaseTimeFromRefresh();
        buffers.increaseTimeFromRefresh();
        QCOMPARE(updates.count(), 1);
        m_clock += 3600;
        buffers.increaseTimeFromRefresh();
        QCOMPARE(updates.count(), 4); // the filler and two columns topping the gap up
        EchosounderDataBuffer* buffer = buffers.getBuffer(0, "10 min");
        // The filler column carries depth -100, range 0 and samples of 255.
        QCOMPARE(buffer->getLastDepth(), -100.0f);
        QCOMPARE(buffer->getRange(), 0.0f);
        QCOMPARE(buffer->getLastColumn()[0], quint8(255));
    }

    void everyTenthColumnGoesToTheHistory()
    {
        MultipleES_TransducersBuffer buffers(nullptr);
        buffers.setClock([this] { return m_clock; });
        QSignalSpy history(&buffers, &MultipleES_TransducersBuffer::logHistoryData);
        for (int i = 0; i < 8; ++i)
            send(buffers, 1000);
        QCOMPARE(history.count(), 0);
        // Eight columns come first, then a 2100 ms gap gives the ninth column plus a repeat, which
        // is the tenth. The tenth column is logged with its point text and channel 0.
        send(buffers, 2100); // the ninth column and its repeat, the tenth
        QCOMPARE(history.count(), 1);
        QCOMPARE(history.at(0).at(0).toString(), pointText("20.0", 50));
        QCOMPARE(history.at(0).at(1).toInt(), 0);
    }

    void shortPayloadIsPadded()
    {
        MultipleES_TransducersBuffer buffers(nullptr);
        buffers.setClock([this] { return m_clock; });
        // Only 10 bytes are sent; the column keeps them and is padded with zeros up to H.
        buffers.addData(QByteArray(10, '\x05'), "DataType=Ech," + pointText("3", 50), 0);
        const unsigned char* last = buffers.getBuffer(0, "5 min")->getLastColumn();
        QCOMPARE(last[9], quint8(5));
        QCOMPARE(last[10], quint8(0));
        QCOMPARE(last[H - 1], quint8(0));
    }
};

ES_TEST(EchosounderDataBufferTest)
ES_TEST(EchogramBuffersTest)
#include "echogrambufferstest.moc"
