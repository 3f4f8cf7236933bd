#pragma once

#include <QObject>
#include <QString>

class QTimer;

// Writes a picture of the display's main window to a folder at a fixed pace,
// for runs without a screen (offscreen): "latest.png" always holds the newest,
// and a ring of numbered files keeps the recent past without filling the disk.
class ScreenshotWriter : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRingSize = 60;

    ScreenshotWriter(const QString& folder, int intervalMs, QObject* parent = nullptr);

    // The writer the environment asks for (ES_SCREENSHOT_DIR, and
    // ES_SCREENSHOT_INTERVAL_MS, default 5000), or none.
    static ScreenshotWriter* fromEnvironment(QObject* parent);

    QString folder() const { return m_folder; }
    int written() const { return m_written; }

public Q_SLOTS:
    // True when a picture was written.
    bool writeNow();

private:
    QString m_folder;
    QTimer* m_timer = nullptr;
    int m_written = 0;
};
