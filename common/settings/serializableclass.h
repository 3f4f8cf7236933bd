#pragma once

#include "validatedobject.h"

#include <QMap>
#include <QMetaProperty>
#include <QStringList>
#include <QVariant>

#include <memory>

class SignalEmitter;
class Validator;

// Base of every record the two programs keep in step, store in setup files
// or show: its fields are its Qt properties (one definition text each, see
// settingsfield.h), its child records are pointer properties. Records form
// trees whose roots have a non-serializable parent; a tree turns into one
// text line and back, whole or one field at a time.
class SerializableClass : public ValidatedObject
{
    Q_OBJECT
public:
    using ExclusionMap = QMap<SerializableClass*, QStringList>;

    SerializableClass(QObject* parent, const QString& name, bool superviseValidity);

    int getID() const { return m_ID; }
    QString typeTag() const { return m_type_tag; }
    QString directory() const { return m_directory; }
    QString fileName() const { return m_file_name; }

    // The hub through which every serialized text leaves the record trees.
    static SignalEmitter* emitter();
    // The program's role as a number: 1 in the display, 0 in the junction box.
    static int systemType();

    virtual void setDifferentDefaultValues();
    virtual qint64 receivedPropertyTimestamp(const QString& name) const;
    virtual void setReceivedPropertyTimestamp(const QString& name, qint64 stamp);
    virtual QString timestampSerializationAddition() const;
    virtual QString serializeProperties();
    virtual void writeToFile(const QString& directory);
    virtual void readFromFile(const QString& directory, const QStringList& excluded);
    virtual bool deserializeSingleProperty(const QString& text);
    virtual QString serializeSingleProperty(const QString& name, const QVariant& value);
    virtual QString serializeSingleProperty(const QString& name);
    virtual QString serializePropertiesForCommunication(const QStringList& destinations);
    virtual bool deserializePropertiesFromCommunication(QString& text);
    virtual void writeAllChildrenToFiles(const QString& directory);
    virtual void readAllChildrenFromFiles(const QString& directory, const ExclusionMap& excluded);
    // The limits a received or stored value of that field must keep: the
    // definition's validator, or none. Records whose limits follow another
    // field narrow it here.
    virtual std::unique_ptr<Validator> fieldValidator(const QString& name) const;

    void writeToFile();
    void readFromFile(const QStringList& excluded = QStringList());
    void writeAllChildrenToFiles();
    void readAllChildrenFromFiles(const ExclusionMap& excluded);
    QString serializePropertiesForFile();
    bool deserializePropertiesFromFile(QString& line, QStringList excluded);

    void setDefaultValuesFromClassInfo_RecursivelyForAllChildren(const ExclusionMap& excluded);
    void setDefaultValuesFromClassInfo_ForSetupsWithNoChildren(const QStringList& excluded);
    void emitAllSignals();

    bool deserializeProperties(QString& text, int level);
    bool deserializeProperties(QStringList& entries, int level);
    SerializableClass* deserializeSinglePropertyAndGetOwnerObject(const QString& text, bool* ok);

    // True when this record's QObject parent is not a serializable record.
    bool isRoot() const;
    // The serializable ancestors, nearest first.
    QList<SerializableClass*> serializableAncestors() const;
    // Direct serializable children, in creation order.
    QList<SerializableClass*> serializableChildren() const;
    // All serializable descendants, at any depth.
    QList<SerializableClass*> serializableDescendants() const;
    // The child record held by the field of that name, or none.
    SerializableClass* childOfField(const QString& fieldName) const;

    // Text of one field value: whole-object form (doubles with two decimals)
    // or single-property form (plain text form).
    static QString valueText(const QVariant& value, bool wholeObjectForm);
    // Writes a text into a field, converted to the field's type; false when
    // the field does not exist, the text does not convert or the field's
    // write operation refused the value.
    bool writeFieldFromText(const QString& name, const QString& text);

    template <typename T>
    static QString serializeList(const QList<T>& list);

protected:
    void setID(int id) { m_ID = id; }
    void setTypeTag(const QString& tag) { m_type_tag = tag; }
    void setFileName(const QString& fileName) { m_file_name = fileName; }

    // The whole-object text of a runtime record: every field as
    // name=value=integrity mark, the value empty when the field is invalid.
    QString serializePropertiesWithValidity();
    // Applies a received value as both readers do: an empty value marks the
    // field invalid and re-writes its current value, any other value is
    // written and, when it converted, marks the field valid.
    bool applyReceivedValue(const QString& name, const QString& value);

private:
    QString serializeFields(bool withValidity);
    QString childEntryPrefix() const;
    bool enumIndexInRange(const QString& name, const QString& value) const;
    bool writeText(const QString& name, const QString& text, bool confirm);
    // Writes and, with confirm, reads back: true only when the field now
    // holds the value.
    bool writeConfirmed(const QMetaProperty& property, const QVariant& value, bool confirm);
    int indexOfField(const QString& name) const;
    bool isChildField(const QMetaProperty& property) const;

    int m_ID = 0;
    QString m_type_tag;
    QString m_directory;
    QString m_file_name;
};

template <typename T>
QString SerializableClass::serializeList(const QList<T>& list)
{
    QStringList texts;
    for (const T& item : list)
        texts.append(valueText(QVariant::fromValue(item), false));
    return texts.join(QLatin1Char(';'));
}
