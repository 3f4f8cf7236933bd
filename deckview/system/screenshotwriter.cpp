/*
 * Grabs the largest visible top-level window on a timer and saves it as a PNG twice: once into a
 * numbered file that cycles through kRingSize names, and once into latest.png. fromEnvironment
 * creates a writer only when the environment names a folder, and replaces a bad interval with the
 * default. Each save goes through QSaveFile, so an existing picture is replaced only by a complete
 * one.
 */
#include "screenshotwriter.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>

namespace {
const int kDefaultIntervalMs = 5000;

// The biggest visible window is the main screen; pop-ups are its children.
QWidget* mainWindow()
{
    // Area decides; on a tie the window listed first is kept. The result is null when no top-level
    // window is visible.
    QWidget* biggest = nullptr;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (!window->isVisible())
            continue;
        if (!biggest || window->width() * window->height() > biggest->width() * biggest->height())
            biggest = window;
    }
    return biggest;
}

bool savePicture(const QPixmap& picture, const QString& path)
{
    QSaveFile file(path);
    // Short-circuits: nothing is committed unless opening and encoding succeed. An uncommitted
    // QSaveFile leaves any existing file untouched.
    return file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") && file.commit();
}
} // namespace

ScreenshotWriter::ScreenshotWriter(const QString& folder, int intervalMs, QObject* parent)
    : QObject(parent)
    , m_folder(folder)
    , m_timer(new QTimer(this))
{
    // mkpath also creates missing parent folders; a folder that cannot be made shows up later as
    // failed saves.
    QDir().mkpath(m_folder);
    m_timer->setInterval(intervalMs);
    connect(m_timer, &QTimer::timeout, this, &ScreenshotWriter::writeNow);
    m_timer->start();
}

ScreenshotWriter* ScreenshotWriter::fromEnvironment(QObject* parent)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString folder = environment.value(QStringLiteral("ES_SCREENSHOT_DIR"));
    if (folder.isEmpty())
        return nullptr;
    bool ok = false;
    int interval = environment.value(QStringLiteral("ES_SCREENSHOT_INTERVAL_MS")).toInt(&ok);
    // Unparsable text or anything below 100 ms falls back to 5000 ms. For example, "50" and "abc"
    // give 5000, and "250" gives 250.
    if (!ok || interval < 100)
        interval = kDefaultIntervalMs;
    qInfo().noquote() << QStringLiteral("Screenshots every %1 ms into %2").arg(interval).arg(folder);
    return new ScreenshotWriter(folder, interval, parent);
}

bool ScreenshotWriter::writeNow()
{
    QWidget* window = mainWindow();
    if (!window)
        return false;
    const QPixmap picture = window->grab();
    // m_written modulo 60 gives the names screen-00 to screen-59, so the 61st picture written
    // overwrites screen-00.
    const QString numbered = QStringLiteral("screen-%1.png").arg(m_written % kRingSize, 2, 10, QLatin1Char('0'));
    // The numbered file is written first, and latest.png is not tried if that fails. Either
    // failure leaves m_written unchanged, so the same slot is used on the next tick.
    if (!savePicture(picture, QDir(m_folder).filePath(numbered))
        || !savePicture(picture, QDir(m_folder).filePath(QStringLiteral("latest.png")))) {
        qWarning().noquote() << "Screenshot not written to " + m_folder;
        return false;
    }
    ++m_written;
    return true;
}
