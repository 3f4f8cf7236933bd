#pragma once

#include "settings/markparser.h"
#include "settings/serializableclass.h"

#include <QDateTime>

#include <memory>

// One echogram mark ("Type_Mark"): a manual mark, an alarm, or a change of a
// transducer setting, with the date, time and depth it belongs to. The
// junction box sends it whole; the display turns the mark text into a
// readable label and announces it with its channel. Never stored in a file.
class MarkClass : public SerializableClass
{
    Q_OBJECT
    Q_PROPERTY(QString Date READ getDate WRITE setDate NOTIFY DateChanged)
    Q_PROPERTY(QString Time READ getTime WRITE setTime NOTIFY TimeChanged)
    Q_PROPERTY(QString Depth READ getDepth WRITE setDepth NOTIFY DepthChanged)
    Q_PROPERTY(QString MarkData READ getMarkData WRITE setMarkData NOTIFY MarkDataChanged)
public:
    explicit MarkClass(QObject* parent = nullptr, const QString& name = QStringLiteral("MarkObject"));
    MarkClass(const MarkClass& other);
    ~MarkClass() override;

    QString getDate() const { return m_Date; }
    void setDate(const QString& value);
    QString getTime() const { return m_Time; }
    void setTime(const QString& value);
    QString getDepth() const { return m_Depth; }
    void setDepth(const QString& value);
    QString getMarkData() const { return m_MarkData; }
    void setMarkData(const QString& value);

    // Where range labels take the depth unit from (the setup's depth scale);
    // metres until set.
    void setDepthUnitSource(MarkParser::DepthUnitSource source);

    // Display: applies a received mark, labels it and announces it with the
    // local time of reception. A mark that cannot be labelled is logged and
    // not announced. Junction box: received marks are ignored.
    bool deserializePropertiesFromCommunication(QString& text) override;
    // Stamps the mark with the current local date and time (without change
    // signals) and sends it whole to the given SFIs.
    QString serializePropertiesForCommunication(const QStringList& destination_sfis) override;
    // Applies the text and turns MarkData into its label; channel is 0 or 1
    // for a transducer setting, -1 otherwise. Returns the applied text's result.
    bool deserializeMark(QString text, int& channel);
    // Junction box: the mark it has just sent reaches its own printing and
    // history, labelled as the display labels it.
    void announceSentMark();

    using SerializableClass::readFromFile;
    using SerializableClass::writeToFile;
    void writeToFile(const QString& directory) override;
    void readFromFile(const QString& directory, const QStringList& excluded) override;

signals:
    void DateChanged(QString value);
    void TimeChanged(QString value);
    void DepthChanged(QString value);
    void MarkDataChanged(QString value);
    void markReceived(int channel, QString mark_data, QDateTime date_time, QString depth);

private:
    bool deserializeMark(QString text, int& channel, bool& labelled);
    bool labelOf(const QString& data, QString& label, int& channel);
    QString labelOfSettingChange(const QString& data, int& channel);
    MarkParser& parser();

    QString m_Date;
    QString m_Time;
    QString m_Depth;
    QString m_MarkData;
    // Chosen by role at construction: only the display shows received marks.
    bool m_shows_received_marks;
    MarkParser::DepthUnitSource m_depth_unit;
    std::unique_ptr<MarkParser> m_parser;
};
