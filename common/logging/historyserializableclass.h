#pragma once

#include <QHash>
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

protected:
    bool isForFile() const { return m_forFile; }

private:
    HistorySerializableClass* nestedRecord(int propertyIndex) const;
    QList<HistorySerializableClass*> historyDescendants() const;
    bool hasHistoryParent() const;

    bool m_forFile = false;
    bool m_dataValid = true;
    QHash<QString, bool> m_validity;
};
