#pragma once

#include <QHash>
#include <QList>
#include <QMetaProperty>
#include <QStringList>
#include <QObject>
#include <QString>

// Base of the history records that travel as short comma-separated text
// lines: the declared properties in order, nested records expanded in place,
// an invalid property as an empty field. Every property keeps a validity
// flag beside its value.
class HistorySerializableClass : public QObject
{
    Q_OBJECT
public:
    explicit HistorySerializableClass(QObject* parent = nullptr);
    // A parentless record of the same name; values and flags are not copied.
    HistorySerializableClass(const HistorySerializableClass& other);

    virtual QString serializeProperties();
    virtual QString serializePropertiesForFile();
    virtual QString serializePropertiesForCommunication();
    virtual bool deserializePropertiesFromCommunication(QString& text);

    bool deserializeProperties(QString& text);

    bool propertyIsValid(const QString& name) const { return m_validity.value(name, false); }
    void setPropertyValidity(const QString& name, bool valid);
    void populateValidityHash(const bool& valid);
    bool areAllPropertiesValid() const;
    void setDefaultValues();

    static QString getInvalidDataString() { return QStringLiteral("Invalid_Data"); }
    bool dataIsValid() const { return m_dataValid; }

    // Which form the last serialization asked for; nested records and point
    // lists follow their owner's form.
    bool isForFile() const { return m_forFile; }

private:
    QString structuredText(const QVariant& value) const;
    void readList(const QMetaProperty& property, QStringList& parts, QString& text);
    void readPointList(const QMetaProperty& property, QString& text);
    HistorySerializableClass* nestedRecord(int propertyIndex) const;
    QList<HistorySerializableClass*> historyDescendants() const;
    bool hasHistoryParent() const;

    bool m_forFile = false;
    bool m_dataValid = true;
    QHash<QString, bool> m_validity;
};

class ESHistoryPoint;

// The text of a list of history points: in the file form one point per line,
// each ending in ";", with an empty line before the first point of a new
// hour; in the communication form the points joined by ";".
template <typename T>
QString serializeList(const QList<T*>& list);
template <>
QString serializeList<ESHistoryPoint>(const QList<ESHistoryPoint*>& list);
