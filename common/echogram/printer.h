#pragma once

#include "echogram/imagedata.h"
#include "echogram/markdata.h"

#include <QList>
#include <QObject>
#include <QPrinter>
#include <QString>

#include <mutex>

class DepthMarks;
class QPainter;

// Writes one pair of PDF files of the printable echogram: the echogram file
// (the pictures collected while the pair was open, with time and depth
// marks and a block of navigation and settings data on every page) and the
// marks file (a table of the event marks). Lives on a thread of its own;
// while pictures arrive it keeps a model of how full the current page is,
// which the printable echogram reads under the shared page mutex (a standard
// one, so the thread sanitizer sees the hand-over). The files
// are written when the worker is destroyed.
class Printer : public QObject
{
    Q_OBJECT
public:
    Printer(int channel, QString echogram_path, QString marks_path, int top_reserve, int bar_width,
            std::mutex* page_mutex, QObject* parent = nullptr);
    ~Printer() override;

    // The caller holds the page mutex.
    int getAvailablePageSpace() const;
    bool isPageBlank() const { return m_used_height == 0; }

    // Page model, for tests.
    int pageHeight() const { return m_page_height; }
    int usedHeight() const { return m_used_height; }
    QList<int> gaps() const { return m_gaps; }
    QList<float> scales() const { return m_scales; }

    bool printAllImagesToFile();
    bool printMarkDataToFile();
    void clearData();

public slots:
    void appendImage(ImageData image_data);
    void appendMark(MarkData mark_data);

signals:
    // Emitted while the worker is being destroyed, with whether each file
    // was written.
    void filesWritten(QString echogram_path, bool echogram_written, QString marks_path, bool marks_written);

private:
    QSize drawNameValuePair(QPainter& painter, const QString& names, const QString& values, QPoint point);
    void drawPageInfo(QPainter& painter, const QDateTime& time, const RuntimeData& runtime,
                      const SettingsData& settings, QPoint point);
    int drawDateTimeInfo(QPainter& painter, const QDateTime& time, QPoint point);
    int drawPosAndOrientationInfo(QPainter& painter, const RuntimeData& runtime, QPoint point);
    int drawSpeedInfo(QPainter& painter, const RuntimeData& runtime, QPoint point);
    int drawSettingsInfo(QPainter& painter, const SettingsData& settings, QPoint point);
    void drawTimeMarks(QPainter& painter, const QDateTime& start, const QDateTime& end, QPoint p1, QPoint p2);
    void drawImage(QPainter& painter, int index, int position);
    void drawMarksHeader(QPainter& painter, const QRect& page, int line_height);
    static bool fileWritten(const QString& path);

    QList<ImageData> m_images;
    QString m_title = QStringLiteral("TKA100 Korvane EchoSounder");
    int m_channel;
    QString m_echogram_path;
    QString m_marks_path;
    QPrinter m_printer;
    QList<float> m_scales;
    std::mutex* m_page_mutex;
    QList<int> m_gaps;
    int m_used_height = 0;
    int m_top_reserve;
    int m_font_size = 17;
    int m_bar_width;
    DepthMarks* m_depth_marks;
    int m_gap = 60;
    QList<MarkData> m_marks;
    int m_page_height = 0;
};
