/*
 * Turns a QObject's declared properties into comma-separated text and back, driven by the
 * meta-object, so subclasses only declare properties. Serialization walks the properties from
 * index 1, expands nested records and point lists in the file or communication form, and usually
 * leaves a field empty when its validity flag is false. Deserialization consumes the same text
 * field by field and sets each validity flag from whether the field was empty. Flags live in
 * m_validity by property name and are pushed down into nested records; setDefaultValues reads
 * class-info entries to fill leaf records with their defaults.
 */
#include "historyserializableclass.h"

#include "logging/eshistorypoint.h"

#include <QDebug>
#include <QMetaProperty>
#include <QStringList>

#include <stdexcept>

namespace {
// Property 0 is objectName, which is never part of the text.
const int kFirstProperty = 1;

// Both meta-type ids are checked because the two list types may be registered apart.
bool isTextListType(int type)
{
    return type == QMetaType::QStringList || type == qMetaTypeId<QList<QString>>();
}

// Returns the text between the first and any second '='. For example, "defaultValue=5" gives "5".
QString definitionValue(const QString& token)
{
    return token.section(QLatin1Char('='), 1, 1);
}
}

HistorySerializableClass::HistorySerializableClass(QObject* parent)
    : QObject(parent)
{
}

// QObject cannot be copied, so the base object is built fresh and has no parent.
HistorySerializableClass::HistorySerializableClass(const HistorySerializableClass& other)
    : QObject(nullptr)
{
    setObjectName(other.objectName());
}

HistorySerializableClass* HistorySerializableClass::nestedRecord(int propertyIndex) const
{
    const QMetaProperty property = metaObject()->property(propertyIndex);
    // Only a QObject-pointer property can hold a nested record; the cast then gives nullptr for a
    // null value or any other QObject subclass.
    if (!(QMetaType::typeFlags(property.userType()) & QMetaType::PointerToQObject))
        return nullptr;
    return qobject_cast<HistorySerializableClass*>(property.read(this).value<QObject*>());
}

bool HistorySerializableClass::hasHistoryParent() const
{
    return qobject_cast<HistorySerializableClass*>(parent()) != nullptr;
}

QString HistorySerializableClass::serializeProperties()
{
    const QMetaObject* meta = metaObject();
    QString result;
    for (int i = kFirstProperty; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QVariant value = property.read(this);
        QString text;
        if (HistorySerializableClass* nested = nestedRecord(i)) {
            text = m_forFile ? nested->serializePropertiesForFile() : nested->serializePropertiesForCommunication();
        } else if (value.userType() == QMetaType::Double) {
            text = QString::number(double(float(value.toDouble())), 'f', 1);
        } else {
            // Text the variant can give is used as it is; if it comes out empty for a non-string
            // type, structuredText tries the list forms.
            if (value.canConvert<QString>())
                text = value.toString();
            if (text.isEmpty() && value.userType() != QMetaType::QString)
                text = structuredText(value);
        }
        // A field's text is written when its property is valid, or when it looks like several
        // fields (it starts with a comma or has one just before its last character, such as
        // "3,7"). Otherwise the field stays empty, but its comma is still added, so field
        // positions never shift.
        const bool keep = propertyIsValid(QString::fromLatin1(property.name())) || text.isEmpty()
            || text.startsWith(QLatin1Char(',')) || (text.size() >= 2 && text.at(text.size() - 2) == QLatin1Char(','));
        if (keep)
            result += text;
        result += QLatin1Char(',');
    }
    // The trailing comma is dropped, and a record with no history-record parent gets one back. For
    // example, fields a and b give "a,b," at top level and "a,b" when nested.
    result.chop(1);
    if (!hasHistoryParent())
        result += QLatin1Char(',');
    return result;
}

QString HistorySerializableClass::structuredText(const QVariant& value) const
{
    const int type = value.userType();
    QString text;
    // Each item is followed by ';', so {1, 2} becomes "1;2;"; readList depends on that trailing
    // ';'.
    if (type == qMetaTypeId<QList<int>>()) {
        for (int item : value.value<QList<int>>())
            text += QString::number(item) + QLatin1Char(';');
    } else if (isTextListType(type)) {
        for (const QString& item : value.value<QStringList>())
            text += item + QLatin1Char(';');
    } else if (type == qMetaTypeId<QList<ESHistoryPoint*>>()) {
        text = serializeList<ESHistoryPoint>(value.value<QList<ESHistoryPoint*>>());
        // The communication form removes the newlines that serializeList puts between points, so
        // the whole list stays on one line.
        if (!m_forFile)
            text.remove(QLatin1Char('\n'));
    } else {
        qDebug() << "Serialization is not possible at all!"
                 << "TODO: write appropriate else if statement to support QList<type>!";
        throw std::runtime_error("Serialization is not possible!");
    }
    return text;
}

template <>
QString serializeList<ESHistoryPoint>(const QList<ESHistoryPoint*>& list)
{
    QString result;
    // hour starts at 0, and newHour needs i > 0, so the first point only sets hour and never adds
    // a blank line.
    int hour = 0;
    for (int i = 0; i < list.size(); ++i) {
        ESHistoryPoint* point = list.at(i);
        if (!point) {
            qDebug() << "Serialization is not possible,"
                     << "TODO: write appropriate else if statement to support list[i] type!";
            throw std::runtime_error("Serialization is not possible!");
        }
        // The hour is the text before the first '-' of the timestamp string, read as an integer,
        // which gives 0 when it is not numeric.
        const int pointHour = point->timestamp()->timeStamp().section(QLatin1Char('-'), 0, 0).toInt();
        bool newHour = false;
        if (pointHour != hour) {
            hour = pointHour;
            newHour = i > 0;
        }
        auto* owner = qobject_cast<HistorySerializableClass*>(point->parent());
        // Each point uses the form its owner last serialized in; a point with no history-record
        // owner uses the communication form.
        const bool forFile = owner && owner->isForFile();
        const QString text = forFile ? point->serializePropertiesForFile() : point->serializePropertiesForCommunication();
        // In file form a blank line separates hours. For example, points p1, p2, p3 at hours 9, 9,
        // 10 give "p1;\np2;\n\np3;" once the final newline is chopped.
        if (newHour && forFile)
            result += QLatin1Char('\n');
        result += text + QStringLiteral(";\n");
    }
    result.chop(1);
    return result;
}

QString HistorySerializableClass::serializePropertiesForFile()
{
    // The flag is set before the shared serializer runs, because the serializer picks the form for
    // nested records from it.
    m_forFile = true;
    return serializeProperties();
}

QString HistorySerializableClass::serializePropertiesForCommunication()
{
    m_forFile = false;
    return serializeProperties();
}

bool HistorySerializableClass::deserializePropertiesFromCommunication(QString& text)
{
    return deserializeProperties(text);
}

bool HistorySerializableClass::deserializeProperties(QString& text)
{
    // Fields are taken from the front of parts, and text is rebuilt from the rest after each
    // field, so a point list that reads text starts where the parent stopped.
    QStringList parts = text.split(QLatin1Char(','));
    const QMetaObject* meta = metaObject();
    for (int i = kFirstProperty; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        // Running out of fields before the last property returns false, and the properties before
        // it stay written.
        if (parts.isEmpty())
            return false;
        // A nested record is first marked valid as a whole; its own fields then set each of its
        // flags while it reads from text.
        if (HistorySerializableClass* nested = nestedRecord(i)) {
            if (text.isEmpty())
                return false;
            setPropertyValidity(name, true);
            nested->deserializeProperties(text);
            continue;
        }
        const int type = property.userType();
        if (type == qMetaTypeId<QList<int>>() || isTextListType(type)) {
            readList(property, parts, text);
            continue;
        }
        if (type == qMetaTypeId<QList<ESHistoryPoint*>>()) {
            readPointList(property, text);
            continue;
        }
        // An empty field marks the property invalid and keeps its old value. A non-empty field
        // marks it valid but is written only if it converts to the property's type; for example,
        // "abc" for an int property is flagged valid but not written.
        const QString part = parts.takeFirst();
        if (part.isEmpty()) {
            setPropertyValidity(name, false);
        } else {
            setPropertyValidity(name, true);
            QVariant value(part);
            if (value.convert(type))
                property.write(this, value);
        }
        text = parts.join(QLatin1Char(','));
    }
    return true;
}

void HistorySerializableClass::readList(const QMetaProperty& property, QStringList& parts, QString& text)
{
    QStringList items = parts.takeFirst().split(QLatin1Char(';'));
    // Every element ends in ";": the empty text behind the last one is no element.
    if (!items.isEmpty() && items.last().isEmpty())
        items.removeLast();
    text = parts.join(QLatin1Char(','));
    // A QStringList property takes the items directly, while a QList<QString> property gets them
    // wrapped in that list type.
    if (property.userType() == QMetaType::QStringList) {
        property.write(this, QVariant::fromValue(items));
        return;
    }
    if (isTextListType(property.userType())) {
        property.write(this, QVariant::fromValue(QList<QString>(items)));
        return;
    }
    // Any other list type is read as integers, with a non-numeric item becoming 0.
    QList<int> numbers;
    for (const QString& item : qAsConst(items))
        numbers.append(item.toInt());
    property.write(this, QVariant::fromValue(numbers));
}

void HistorySerializableClass::readPointList(const QMetaProperty& property, QString& text)
{
    // Points already in the list are filled in place, in order, until text runs out; no point is
    // added or removed, and the property is flagged valid however many points were read.
    const QList<ESHistoryPoint*> points = property.read(this).value<QList<ESHistoryPoint*>>();
    for (ESHistoryPoint* point : points) {
        if (text.isEmpty())
            break;
        point->deserializePropertiesFromCommunication(text);
    }
    setPropertyValidity(QString::fromLatin1(property.name()), true);
    property.write(this, QVariant::fromValue(points));
}

void HistorySerializableClass::setPropertyValidity(const QString& name, bool valid)
{
    // The flag is stored under the name even when no such property exists. For a nested-record
    // property, the same flag is pushed to every property of that record, and so on down.
    m_validity.insert(name, valid);
    const int index = metaObject()->indexOfProperty(name.toLatin1().constData());
    if (index < 0)
        return;
    if (HistorySerializableClass* nested = nestedRecord(index)) {
        const QMetaObject* meta = nested->metaObject();
        for (int i = kFirstProperty; i < meta->propertyCount(); ++i)
            nested->setPropertyValidity(QString::fromLatin1(meta->property(i).name()), valid);
    }
}

QList<HistorySerializableClass*> HistorySerializableClass::historyDescendants() const
{
    return findChildren<HistorySerializableClass*>();
}

// A record with history-record children sets flags only through them and never on its own
// properties, while a leaf record flags every property. findChildren searches recursively, so
// deeper records are reached both directly and through their parents.
void HistorySerializableClass::populateValidityHash(const bool& valid)
{
    const QList<HistorySerializableClass*> descendants = historyDescendants();
    if (!descendants.isEmpty()) {
        for (HistorySerializableClass* descendant : descendants)
            descendant->populateValidityHash(valid);
        return;
    }
    const QMetaObject* meta = metaObject();
    for (int i = kFirstProperty; i < meta->propertyCount(); ++i)
        m_validity.insert(QString::fromLatin1(meta->property(i).name()), valid);
}

// A name missing from the hash counts as invalid, so a record that was never flagged reports
// false.
bool HistorySerializableClass::areAllPropertiesValid() const
{
    const QMetaObject* meta = metaObject();
    for (int i = kFirstProperty; i < meta->propertyCount(); ++i) {
        if (!propertyIsValid(QString::fromLatin1(meta->property(i).name())))
            return false;
    }
    return true;
}

void HistorySerializableClass::setDefaultValues()
{
    // As in populateValidityHash, a record with history children fills only those children.
    const QList<HistorySerializableClass*> descendants = historyDescendants();
    if (!descendants.isEmpty()) {
        for (HistorySerializableClass* descendant : descendants)
            descendant->setDefaultValues();
        return;
    }
    const QMetaObject* meta = metaObject();
    // Each class-info entry is read as space-separated key=value tokens and matched to the
    // property at the same offset, so entries must follow the property order.
    for (int k = meta->classInfoOffset(); k < meta->classInfoCount(); ++k) {
        const QStringList tokens = QString::fromLatin1(meta->classInfo(k).value()).split(QLatin1Char(' '));
        QString defaultValue;
        QString type;
        bool numeric = true;
        for (const QString& token : tokens) {
            if (token.contains(QLatin1String("defaultValue=")))
                defaultValue = definitionValue(token);
            else if (token.contains(QLatin1String("type=")))
                type = definitionValue(token);
            else if (token.contains(QLatin1String("isNumeric=")) && definitionValue(token).contains(QLatin1String("false")))
                numeric = false;
        }
        // When no defaultValue is given, an enum type gets "0" and a value type gets "0", or "-/-"
        // when isNumeric=false; for example, "type=value isNumeric=false" gives "-/-".
        if (defaultValue.isEmpty()) {
            if (type.contains(QLatin1String("enum")))
                defaultValue = QStringLiteral("0");
            else if (type.contains(QLatin1String("value")))
                defaultValue = numeric ? QStringLiteral("0") : QStringLiteral("-/-");
        }
        const QMetaProperty property = meta->property(meta->propertyOffset() + k - meta->classInfoOffset());
        QVariant value(defaultValue);
        // A default that does not convert to the property's type, or cannot be written, throws
        // std::runtime_error.
        if (!value.convert(property.userType()) || !property.write(this, value)) {
            qDebug() << "Incorrect defaultValue for property " << property.name();
            throw std::runtime_error("Incorrect defaultValue for serializable class property");
        }
    }
}
