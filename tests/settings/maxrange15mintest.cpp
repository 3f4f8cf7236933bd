#include "settings/maxrange15min.h"
#include "testregistry.h"

#include <QTest>

// The largest range over the last 900 seconds, and the no-bottom state that
// a window enters when no bottom has been seen for all of them.
class MaxRange15minTest : public QObject
{
    Q_OBJECT
private:
    static void feed(MaxRange15min& window, int seconds, float range, bool bottom)
    {
        for (int i = 0; i < seconds; ++i)
            window.addSecond(range, bottom);
    }

private slots:
    void largestRangeOfTheWindowIsKept()
    {
        MaxRange15min window;
        window.addSecond(50.0f, true);
        window.addSecond(100.0f, true);
        window.addSecond(20.0f, true);
        QCOMPARE(window.maximum(), 100.0f);
        QCOMPARE(window.indexOfMaximum(), 1);
        QCOMPARE(window.values(), QList<float>({ 20.0f, 100.0f, 50.0f }));
    }

    // A larger range leaves the window after 900 seconds; the largest one
    // still inside takes its place.
    void maximumAgesOutAfter900Seconds()
    {
        MaxRange15min window;
        window.addSecond(100.0f, true);
        feed(window, 900, 50.0f, true);
        QCOMPARE(window.maximum(), 100.0f);
        QCOMPARE(window.indexOfMaximum(), 900);
        QCOMPARE(window.values().size(), 900);

        window.addSecond(50.0f, true);
        QCOMPARE(window.maximum(), 50.0f);
        QCOMPARE(window.values().size(), 900);
        QVERIFY(!window.values().contains(100.0f));
    }

    void noBottomForTheWholeWindowEntersTheNoBottomState()
    {
        MaxRange15min window;
        feed(window, 10, 50.0f, true);
        feed(window, 901, 0.0f, false);
        // The maximum has just left: it becomes 0, the state follows a second later.
        QCOMPARE(window.maximum(), 0.0f);
        QVERIFY(!window.isNoBottom());
        window.addSecond(0.0f, false);
        QVERIFY(window.isNoBottom());
        QCOMPARE(window.indexOfMaximum(), 0);

        // It lasts while no bottom is found, and the list stays bounded.
        feed(window, 2000, 0.0f, false);
        QVERIFY(window.isNoBottom());
        QCOMPARE(window.values().size(), 900);

        // The first bottom clears the window.
        window.addSecond(20.0f, true);
        QVERIFY(!window.isNoBottom());
        QCOMPARE(window.values(), QList<float>({ 20.0f }));
        QCOMPARE(window.maximum(), 20.0f);
        QCOMPARE(window.indexOfMaximum(), 0);
    }

    void secondsWithoutBottomCountAsZero()
    {
        MaxRange15min window;
        window.addSecond(50.0f, false);
        QCOMPARE(window.values(), QList<float>({ 0.0f }));
        QCOMPARE(window.maximum(), 0.0f);
        QVERIFY(!window.isNoBottom());
    }
};

ES_TEST(MaxRange15minTest)
#include "maxrange15mintest.moc"
