/*
 * Checks that the screenshot writer saves the 800 by 480 window rather than the 100 by 50 pop-up
 * shown before it. It also checks that the writer keeps only a fixed ring of numbered shots, and
 * that it writes nothing when no window is shown.
 */
#include "testregistry.h"

#include "system/screenshotwriter.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

class ScreenshotWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void writesTheMainWindowAndKeepsARing()
    {
        QTemporaryDir folder;
        QLabel small(QStringLiteral("pop-up"));
        small.resize(100, 50);
        small.show();
        QLabel main(QStringLiteral("main"));
        main.resize(800, 480);
        main.show();
        ScreenshotWriter writer(folder.path() + QStringLiteral("/shots"), 60000);
        // This makes two writes past the ring size, so exactly kRingSize screen-*.png files remain
        // only if the writer removes the oldest ones.
        for (int i = 0; i < ScreenshotWriter::kRingSize + 2; ++i)
            QVERIFY(writer.writeNow());
        const QDir shots(writer.folder());
        QCOMPARE(shots.entryList({QStringLiteral("screen-*.png")}).size(), ScreenshotWriter::kRingSize);
        QCOMPARE(QImage(shots.filePath(QStringLiteral("latest.png"))).size(), QSize(800, 480));
    }

    void nothingToWriteWithoutWindow()
    {
        // Windows other test classes left open are not this test's.
        for (QWidget* window : QApplication::topLevelWidgets())
            window->hide();
        QTemporaryDir folder;
        ScreenshotWriter writer(folder.path(), 60000);
        // With no window to capture, the write fails and must not be counted.
        QVERIFY(!writer.writeNow());
        QCOMPARE(writer.written(), 0);
    }
};

ES_TEST_DISPLAY(ScreenshotWriterTest)
#include "screenshotwritertest.moc"
