#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

class BasicHistoryPoint;
class QPainter;
class QPicture;

// Which labels of one mark group still show their whole text: the newest
// range mark, the newest alert mark and up to three newest other marks.
struct FullMarksIndexes
{
    int range = -1;
    int alert = -1;
    QList<int> others;

    void resetIndexes();
    void indexRemoved(int index);
};

// The event marks of one channel (alarms, manual marks, reboots, setting
// changes) laid out along an echogram's time axis: vertical lines with small
// labels, painted with a painter it is given. Marks age by echogram columns
// and are sorted into three kinds so that the operator can choose which to see.
class MarksWidget : public QObject
{
    Q_OBJECT
public:
    enum Group { All = 0, AlertGroup = 1, BasicGroup = 2, OtherGroup = 3 };

    MarksWidget(int channel, int time_scale_seconds, QSize size, int max_marks, QObject* parent = nullptr);

    void startStopReceivingMarks(bool on);
    void initializeData(QDateTime drawing_date_time, QList<BasicHistoryPoint> points);
    void renderUsingPainter(QPainter& painter);
    void renderToPicture();
    void clearAllData();

    void setTimeScaleAndOffsetInSeconds(int scale, int offset);
    bool isInfoOrLinesVisible() const { return m_lines_visible || m_labels_visible; }
    void setForPrinting(bool on) { m_for_printing = on; }
    void setPictureForPainting(QPicture* picture) { m_picture = picture; }
    void setSize(QSize size) { m_size = size; }
    void setTextColor(QColor colour) { m_text_colour = colour; }
    void setBackgroundColor(QColor colour) { m_background_colour = colour; }
    void setFontPixelSize(int pixels) { m_font_pixels = pixels; }
    void setUseUtcTime(bool on) { m_utc_time = on; }

    QStringList getMarkList_BasedOnType() const { return m_labels.at(shownGroup()); }
    QStringList getTimestampList_BasedOnType() const { return m_times.at(shownGroup()); }
    QList<int> getLabelsPositionList_BasedOnType() const { return m_label_y.at(shownGroup()); }

    int markCount() const { return m_ages.size(); }
    QList<int> xPositions() const { return m_x; }
    QList<int> kinds() const { return m_kinds; }
    QList<int> subtypes() const { return m_subtypes; }
    QStringList labels(Group group) const { return m_labels.at(group); }
    QStringList timeTexts(Group group) const { return m_times.at(group); }
    QList<int> labelPositions(Group group) const { return m_label_y.at(group); }

    // The kind (0 alert, 1 basic, 2 other) and subtype of a mark text.
    static void classify(const QString& text, int& kind, int& subtype);
    static QString abbreviation(const QString& text, bool from_file);

public slots:
    void changeMarkVisibility(int visibility);
    void changeShownMarkType(int type);
    void setTimeScaleInSeconds(int seconds);

signals:
    void widgetUpdated();

private slots:
    void updateMarkIndexes(int channel_no, bool update_all_indexes = false);
    void addLabelAtTime(int channel_no, QString text, QDateTime date_time, bool use_time_for_position = false,
                        int is_last_from_file = 0, QDateTime date_time_of_newest_point = QDateTime(),
                        QDateTime drawing_date_time = QDateTime());

private:
    int shownGroup() const { return m_shown_type >= 0 && m_shown_type <= 2 ? m_shown_type + 1 : int(All); }
    bool isShown(int index) const { return m_shown_type == 3 || m_kinds.at(index) == m_shown_type; }
    int xOfAge(int age) const;
    void removeMark(int index);
    void removeOldestMark();
    int nextLabelY(int group, bool advance) const;
    QString labelOfNewMark(int group, const QString& text, int index, int from_file);
    void abbreviateLabel(int group, int index);
    void drawLines(QPainter& painter, int& oldest_drawn);
    void drawLabels(QPainter& painter, int first);

    int m_channel;
    int m_time_scale;
    int m_time_offset = 0;
    int m_horizon = 86400;
    int m_max_marks;
    QSize m_label_size{80, 30};
    int m_pending_columns = 0;
    QSize m_size;
    bool m_lines_visible = true;
    bool m_labels_visible = true;
    bool m_for_printing = false;
    bool m_receiving = false;
    int m_font_pixels = 10;
    QPicture* m_picture = nullptr;
    QColor m_text_colour = Qt::white;
    QColor m_background_colour{120, 120, 120, 150};
    bool m_utc_time = false;
    int m_shown_type = 0;
    QDateTime m_reference_time;

    QList<int> m_ages;
    QList<int> m_x;
    QList<int> m_kinds;
    QList<int> m_subtypes;
    QList<QStringList> m_times;
    QList<QStringList> m_labels;
    QList<QList<int>> m_label_y;
    QList<FullMarksIndexes> m_full;
};
