#pragma once

#include "logging/basichistorypoint.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QStringList>

class HistoryLogger;

// One channel's depth history as table rows (time, depth, message): one
// plain row a minute (every sixth recorded point) and every mark. Holds at
// most 1441 plain rows; the oldest plain row leaves together with the marks
// older than it.
class ESHistoryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int PlainRowLimit = 1441;
    static constexpr int ColumnCount = 3;
    // The time column's pattern: five blanks between date and time.
    static const char* const TimeFormat;

    explicit ESHistoryModel(int channel, QObject* parent = nullptr);

    void setHistoryLogger(HistoryLogger* logger);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void addRow(const QDateTime& time, float depth, const QString& message);
    void clearAllData();
    // The first row at a time of day "hh:mm" (or "hh-mm"), else the first
    // row of its hour; invalid when neither is in the table.
    QModelIndex getIndexAtTime(QString time) const;

    int plainRowCount() const { return m_plain_rows; }
    int channel() const { return m_channel; }

public slots:
    void initializeData();
    void addRow_FromHistoryPoint(const BasicHistoryPoint& point);
    void addRow_FromMarkPoint(const BasicHistoryPoint& point);

signals:
    void aboutToInitialize();
    void finishedInitialization();

private:
    void dropOldestPlainRow();
    int firstRowMatching(const QString& pattern) const;

    HistoryLogger* m_logger = nullptr;
    int m_channel;
    QStringList m_times;
    QStringList m_depths;
    QStringList m_messages;
    int m_plain_rows = 0;
    int m_skip_counter = 0;
};
