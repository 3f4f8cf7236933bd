/*
 * Holds history points by pointer together with a looped flag, and turns them into text and back
 * for files and for communication, either the whole list or one point at a time. The Q_PROPERTY
 * gives the meta-object system the whole list through the same getter and setter that code calls
 * directly.
 */
#pragma once

#include "logging/eshistorypoint.h"

#include <QList>

// A list of history points with its text forms, up to 1500 points; when
// looped, a new point beyond that drops the oldest.
class EsHistorySerializableClass : public HistorySerializableClass
{
    Q_OBJECT
    Q_PROPERTY(QList<ESHistoryPoint*> historyPointsList READ historyPointsList WRITE setHistoryPointsList)
public:
    static constexpr int kCapacity = 1500;

    explicit EsHistorySerializableClass(QObject* parent = nullptr);

    QList<ESHistoryPoint*> historyPointsList() const { return m_points; }
    // Replaces only the pointers; any points held before are not deleted by this assignment.
    void setHistoryPointsList(const QList<ESHistoryPoint*>& points) { m_points = points; }
    bool getIsHistoryLooped() const { return m_looped; }
    void setIsHistoryLooped(bool looped) { m_looped = looped; }

    bool deserializePropertiesFromFile(QString& text);
    bool deserializePropertiesFromCommunication(QString& text) override;
    bool deserializePointFromCommunication(QString& text);
    QString serializePropertiesForFile() override;
    QString serializePropertiesForCommunication() override;
    void deleteDataList();
    static void registerMetatypes();

private:
    bool readPoints(QString& text);

    QList<ESHistoryPoint*> m_points;
    bool m_looped = false;
};

Q_DECLARE_METATYPE(QList<ESHistoryPoint*>*)
