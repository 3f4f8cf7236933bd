/*
 * Declares the per-channel printable echogram widget: the steps and read-only accessors that tests
 * can reach, the range-change slot, the ready and failed file signals, and the state that ties
 * column counting, page range, alarm lines and the Printer hand-off together.
 */
#pragma once

#include "echogram/abstractechogramdrawingwidget.h"
#include "echogram/runtimedata.h"
#include "echogram/settingsdata.h"

#include <QDateTime>
#include <QList>
#include <QPicture>
#include <QString>

#include <mutex>

class Printer;
class QThread;
class EsTransducerSetup;

// The hidden printable echogram of one channel: follows the channel's
// "10 min" buffer and, whenever enough columns have arrived, draws them into
// pictures (echogram, bottom-quality bar, alarm line, event marks) that a
// Printer worker on its own thread turns into numbered PDF file pairs. A
// pair ends with the first page its worker closes or at 3600 columns.
class PrintableEchogramWidget : public AbstractEchogramDrawingWidget
{
    Q_OBJECT
public:
    PrintableEchogramWidget(int channel, QWidget* parent = nullptr);
    ~PrintableEchogramWidget() override;

    void setEchogramSource(int channel) override;

    // Internal steps, reachable for tests.
    void getImageFromInternalBuffer();
    void printWidget(bool* page_blank);
    void openNewFileForPrinting();
    void setNextPdfFilesPaths(QString& echogram_path, QString& marks_path);
    void loadPdfOrdinalNumber();
    void savePdfOrdinalNumber();
    // Static, so it can be used without a widget.
    static void createEmptyDir(const QString& path);
    void updateRuntimeData();
    void updateSettingsData();
    void initializeRange();
    void resetRangeParameters();
    void resetAlarmLines();
    void setAvailableSpace(int space);

    int fileOrdinal() const { return m_file_ordinal; }
    int pendingColumns() const { return m_pending_columns; }
    int columnsInFile() const { return m_columns_in_file; }
    int availableSpace() const { return m_space; }
    int grabbedColumns() const { return m_grabbed_columns; }
    float pageRangeInMeters() const { return m_page_range_meters; }
    QList<float> alarmLevels() const { return m_alarm_levels; }
    QList<int> alarmColumns() const { return m_alarm_columns; }
    const QPicture& echogramPicture() const { return m_echogram_picture; }
    const QPicture& barPicture() const { return m_bar_picture; }
    const QPicture& marksPicture() const { return m_marks_picture; }
    RuntimeData runtimeSnapshot() const { return m_runtime; }
    SettingsData settingsSnapshot() const { return m_settings; }
    QString echogramFolder() const { return m_echogram_folder; }
    QString marksFolder() const { return m_marks_folder; }

public slots:
    void slotChangeDepthRange(int range_enum_index) override;

signals:
    // Emitted from announceFiles when the worker reports the file written.
    void echogramFileReady(QString file_path);
    void marksFileReady(QString file_path);
    // A file of a pair could not be written; it is not announced as ready.
    void fileWriteFailed(QString file_path);

protected slots:
    void newDataReceived(int channel);
    void alarmShallowChanged(float value);
    void changeOffset(float value);
    void alarmWithOffsetChanged();
    void setDepthValue(float);
    void processMark(int channel, QString mark, QDateTime, QString depth);

private slots:
    void announceFiles(QString echogram_path, bool echogram_written, QString marks_path, bool marks_written);

private:
    EsTransducerSetup* transducerSetup(int index) const;
    EsTransducerSetup* selectedTransducerSetup() const;
    void makeConnections();
    void setFilePaths(int channel);
    void followPrintedChannel(int channel);
    QString depthPropertyName() const;
    void computeRange();
    void drawEchogramColumns(QPainter& painter, int& x);
    void drawBottomLineAndBar(QPainter& painter, int first, int last);
    void drawAlarmLine(QPainter& painter, int first, int last);
    float yOnPage(float value_in_display_unit) const;

    QPicture m_echogram_picture;
    QPicture m_bar_picture;
    QPicture m_marks_picture;
    QString m_echogram_folder;
    QString m_marks_folder;
    // Last number given to a pair on this channel; saved to m_number_file each time it grows.
    int m_file_ordinal = 0;
    QString m_number_file;
    // Current worker; with each new pair it is replaced and the old one is deleted later on its
    // own thread.
    Printer* m_printer = nullptr;
    // Worker threads that have not finished; the destructor waits on each one.
    QList<QThread*> m_threads;
    // Locked around the page space and blank queries, and handed to each Printer.
    std::mutex m_page_mutex;
    // Columns counted into the current pair, checked against the per-file limit.
    int m_columns_in_file = 0;
    // Columns that have arrived since the last picture; drawing uses them up.
    int m_pending_columns = 0;
    // Columns left on the worker's page, at most 600; reaching it triggers a print.
    int m_space = 600;
    int m_raw_space = 600;
    int m_top_reserve = 100;
    int m_grabbed_columns = 0;
    bool m_grabbing = false;
    // Scale of the current page; it only grows until a flush or reset.
    float m_page_range_meters = 500.0f;
    float m_page_range_display = 500.0f;
    enum_ScalesDepth m_page_unit = ScalesDepth_Meters;
    bool m_in_depth_call = false;
    // Smallest and largest ranges seen on the page; a ratio above 6 to 1 forces a flush.
    float m_smallest_range = 9999.0f;
    float m_largest_range = 0.0f;
    QDateTime m_picture_start;
    bool m_refresh_data = true;
    int m_bar_width = 5;
    // Whether the next picture continues the previous one.
    bool m_continuation = false;
    RuntimeData m_runtime;
    SettingsData m_settings;
    // Parallel lists: each alarm level and the pending column at which it took effect.
    QList<float> m_alarm_levels;
    QList<int> m_alarm_columns;
};
