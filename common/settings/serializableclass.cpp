/*
 * Maps the properties of a tree of QObject records to comma-separated text and back, and keeps
 * each leaf record in a setup file of its own. Whole-object text starts with the root's type tag
 * and lists "Name=value" entries, or "Name=value=T/F" with validity. Each child is nested after a
 * "SerializableClassN=Field" marker, where N is its depth. Single-property text carries the tag,
 * "SingleProperty", the object path from the root and one "Name=value", optionally stamped as
 * "Name(stamp)=value". Every received value passes applyReceivedValue, which checks enum range and
 * validator before writeText converts it and writeConfirmed checks that the field kept it.
 */
#include "serializableclass.h"

#include "appliedentrycounter.h"
#include "backgroundsetupwrites.h"
#include "damagedfile.h"

#include "nmea/signalemitter.h"
#include "propertydefinition.h"
#include "settingserror.h"
#include "system/rootpath.h"
#include "system/systeminformation.h"
#include "validator.h"
#include "validatorfactory.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QSaveFile>
#include <QTextCodec>
#include <QtMath>

#include <algorithm>
#include <memory>

namespace {
// Any text entry containing this key counts as a child marker; the depth digit follows, as in
// "SerializableClass1=SeaTestStp" for a child of a root.
const QString kChildKey = QStringLiteral("SerializableClass");
// Entries under this key are skipped on reading, together with everything up to the next marker at
// the same or a shallower depth.
const QString kListKey = QStringLiteral("SerClassList");
// Setup files hold one record's line, a few kilobytes at most.
constexpr qint64 kLargestSetupFile = 256 * 1024;

// List field types are identified by these ids so that writeText can split their text on ';'.
int listOfIntType()
{
    return qMetaTypeId<QList<int>>();
}

int listOfStringType()
{
    return qMetaTypeId<QList<QString>>();
}

// The nesting level written at the end of a child key ("SerializableClass2");
// a non-digit reads as 0.
int levelOfKey(const QString& key)
{
    // Only the last character is read: "SerializableClass2" gives 2, "SerializableClass" gives 0.
    if (key.isEmpty() || !key.back().isDigit())
        return 0;
    return key.back().digitValue();
}

QString keyOf(const QString& entry)
{
    return entry.section(QLatin1Char('='), 0, 0);
}

// Moves the entries that belong to a child at childLevel out of the list.
QStringList takeChildEntries(QStringList& entries, int childLevel)
{
    // Takes entries until the next child marker at childLevel or shallower, so a grandchild's
    // entries stay in the sub-list. At level 1,
    // "A=1,SerializableClass2=X,B=2,SerializableClass1=Y" yields the first three entries and
    // leaves Y's marker in the list.
    QStringList sub;
    while (!entries.isEmpty()) {
        const QString& next = entries.first();
        if (next.contains(kChildKey) && levelOfKey(keyOf(next)) <= childLevel)
            break;
        sub.append(entries.takeFirst());
    }
    return sub;
}

// Returns whether the text converts to the property type. *value is set even on failure, so
// callers test the result before using it.
bool convertText(const QString& text, int type, QVariant* value)
{
    bool ok = false;
    switch (type) {
    case QMetaType::Int:
        *value = text.toInt(&ok, 10);
        return ok;
    case QMetaType::UInt:
        // The plain conversion takes "-1" and "4294967296" as values that wrap.
        if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')))
            return false;
        *value = text.toUInt(&ok, 10);
        return ok;
    case QMetaType::LongLong:
        *value = text.toLongLong(&ok, 10);
        return ok;
    case QMetaType::Double:
    case QMetaType::Float: {
        // "nan" and "inf" convert, but no setting can hold them.
        const double number = text.toDouble(&ok);
        *value = number;
        return ok && qIsFinite(number) && value->convert(type);
    }
    default:
        *value = text;
        // Other types, such as QString or a registered type, are left to QVariant's conversion,
        // which reports whether it succeeded.
        return value->convert(type);
    }
}

bool passesFieldValidator(const SerializableClass* record, const QString& name, const QString& value)
{
    // Runtime records carry measurements, which their display limits do not bound.
    if (record->inherits("RuntimeSerializableClass"))
        return true;
    const int index = record->metaObject()->indexOfProperty(name.toLatin1().constData());
    // Index 0 is objectName, so it and unknown names get UnknownType and pass unchecked below.
    const int type = index < 1 ? QMetaType::UnknownType : record->metaObject()->property(index).userType();
    // Texts have guarded write operations of their own; placeholder patterns
    // of text definitions would refuse every real value.
    if (type != QMetaType::Int && type != QMetaType::UInt && type != QMetaType::Double)
        return true;
    QVariant number;
    // A numeric field refuses text that does not convert, e.g. "12a" for an int.
    if (!convertText(value, type, &number))
        return false;
    const std::unique_ptr<Validator> validator = record->fieldValidator(name);
    // A field with no validator accepts any number that converted.
    if (!validator)
        return true;
    // Whole-object texts and files write doubles with two decimals ("13.00"),
    // which a whole-number validator of a double field would refuse.
    const QString text = type == QMetaType::Double ? QString::number(number.toDouble(), 'g', 15) : value;
    return validator->validate(text);
}

// Returns an empty string on success, with the trimmed line in *line. Otherwise it returns a
// phrase such as "is empty", which readFromFile passes on as the file's problem.
QString readFileLine(const QString& path, QString* line)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("is a folder, not a file");
    // The size is checked before opening, so an oversized file is never loaded.
    if (info.size() > kLargestSetupFile)
        return QStringLiteral("is too large (%1 bytes)").arg(info.size());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read (") + file.errorString() + QLatin1Char(')');
    const QByteArray bytes = file.read(kLargestSetupFile + 1);
    if (bytes.isEmpty())
        return QStringLiteral("is empty");
    QTextCodec::ConverterState state;
    *line = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    // Bytes that are not valid UTF-8, or a NUL character, mark the file as not text.
    if (state.invalidChars > 0 || line->contains(QChar(0)))
        return QStringLiteral("is not text");
    // Trailing line ends are dropped so the last value does not carry "\r\n" into its conversion.
    while (line->endsWith(QLatin1Char('\n')) || line->endsWith(QLatin1Char('\r')))
        line->chop(1);
    return QString();
}

// The fields in the order the writer puts them in the file.
QStringList fieldNamesInOrder(const SerializableClass* record)
{
    // Starts at 1 to skip objectName and leaves out child fields, matching the plain entries
    // serializeFields writes.
    QStringList names;
    const QMetaObject* meta = record->metaObject();
    for (int i = 1; i < meta->propertyCount(); ++i) {
        if (!(QMetaType::typeFlags(meta->property(i).userType()) & QMetaType::PointerToQObject))
            names.append(QString::fromLatin1(meta->property(i).name()));
    }
    return names;
}

// Whether a file's entries end before the writer's last one: a last piece
// without "=" (cut inside a name), or the writer's first fields in order
// without the rest, where the last value may be cut too (*lastValueCut). A
// single entry may be a line written by hand and is taken as it is.
bool isCutShort(const SerializableClass* record, const QStringList& entries, bool* lastValueCut)
{
    *lastValueCut = false;
    // No entries, or a last entry without "=", count as cut, with no value dropped.
    if (entries.isEmpty() || !entries.last().contains(QLatin1Char('=')))
        return true;
    const QStringList fields = fieldNamesInOrder(record);
    // A single entry is not cut, and neither is a line with at least as many entries as fields: a
    // record of five fields with five entries is whole.
    if (entries.size() < 2 || entries.size() >= fields.size())
        return false;
    for (int i = 0; i < entries.size(); ++i) {
        // Any name out of place means the line is applied as it is: "B=1,A=2" for fields A, B, C
        // is not cut.
        if (entries.at(i).section(QLatin1Char('='), 0, 0) != fields.at(i))
            return false;
    }
    *lastValueCut = true;
    return true;
}

// Whether this program writes the record's file: the junction box its
// setup files, the display its local ones.
bool programWritesFileOf(const SerializableClass* record)
{
    // Setup records are written by the junction box and local records by every other program. Any
    // other record is written by no program, so its damaged files are only reported.
    const bool junctionBox = SystemInformation::instance().isSoftwareJB();
    if (record->inherits("SetupSerializableClass"))
        return junctionBox;
    return record->inherits("LocalSerializableClass") && !junctionBox;
}
}

SerializableClass::SerializableClass(QObject* parent, const QString& name, bool superviseValidity)
    : ValidatedObject(parent, name, superviseValidity)
{
    // Every record gets the product's setup folder, created here if missing; the trailing '/' lets
    // file names be appended directly.
    const QString folder = RootPath::resolve(QStringLiteral("/opt/Setup_Files/") + SystemInformation::instance().productType());
    QDir().mkpath(folder);
    m_directory = folder + QLatin1Char('/');
}

SignalEmitter* SerializableClass::emitter()
{
    // One emitter is shared by every record, built on first use and never deleted.
    static SignalEmitter* hub = new SignalEmitter;
    return hub;
}

int SerializableClass::systemType()
{
    return SystemInformation::instance().isSoftwareCU() ? 1 : 0;
}

// ---- structure -------------------------------------------------------------

bool SerializableClass::isRoot() const
{
    // A record whose parent is null or not a record is a root, and only roots write the type tag.
    return qobject_cast<SerializableClass*>(parent()) == nullptr;
}

QList<SerializableClass*> SerializableClass::serializableAncestors() const
{
    QList<SerializableClass*> ancestors;
    // Nearest first, stopping at the first parent that is not a record: a child of a container
    // that sits under a plain QObject gets just the container.
    for (QObject* p = parent(); p; p = p->parent()) {
        auto* record = qobject_cast<SerializableClass*>(p);
        if (!record)
            break;
        ancestors.append(record);
    }
    return ancestors;
}

QList<SerializableClass*> SerializableClass::serializableChildren() const
{
    return findChildren<SerializableClass*>(QString(), Qt::FindDirectChildrenOnly);
}

QList<SerializableClass*> SerializableClass::serializableDescendants() const
{
    // Recursive, so it includes grandchildren and records below non-record QObjects.
    return findChildren<SerializableClass*>(QString(), Qt::FindChildrenRecursively);
}

bool SerializableClass::isChildField(const QMetaProperty& property) const
{
    return QMetaType::typeFlags(property.userType()) & QMetaType::PointerToQObject;
}

// Returns null when the name is no field, names a plain value field, or holds a pointer that is
// not a record.
SerializableClass* SerializableClass::childOfField(const QString& fieldName) const
{
    const int index = indexOfField(fieldName);
    if (index < 0)
        return nullptr;
    const QMetaProperty property = metaObject()->property(index);
    if (!isChildField(property))
        return nullptr;
    return qobject_cast<SerializableClass*>(property.read(this).value<QObject*>());
}

int SerializableClass::indexOfField(const QString& name) const
{
    if (name.isEmpty())
        return -1;
    // Index 0 is objectName, which is therefore never a field; missing names give -1 too.
    const int index = metaObject()->indexOfProperty(name.toLatin1().constData());
    return index >= 1 ? index : -1;
}

// ---- virtual defaults ------------------------------------------------------

void SerializableClass::setDifferentDefaultValues() {}

// -1 means no stamp; deserializeProperties skips a whole-object value only for a stamp above 0.
qint64 SerializableClass::receivedPropertyTimestamp(const QString&) const
{
    return -1;
}

void SerializableClass::setReceivedPropertyTimestamp(const QString&, qint64) {}

QString SerializableClass::timestampSerializationAddition() const
{
    return QString();
}

// The default accepts every text and changes nothing.
bool SerializableClass::deserializeSingleProperty(const QString&)
{
    return true;
}

QString SerializableClass::serializePropertiesForCommunication(const QStringList&)
{
    return serializeProperties();
}

bool SerializableClass::deserializePropertiesFromCommunication(QString& text)
{
    return deserializeProperties(text, 0);
}

QString SerializableClass::serializePropertiesForFile()
{
    return serializeProperties();
}

// ---- values ----------------------------------------------------------------

QString SerializableClass::valueText(const QVariant& value, bool wholeObjectForm)
{
    // Whole-object form rounds doubles through float to two decimals, so 0.1 becomes "0.10" and 13
    // becomes "13.00". The single-property form keeps QVariant's full text.
    const int type = value.userType();
    if (type == QMetaType::Double) {
        if (wholeObjectForm)
            return QString::number(static_cast<float>(value.toDouble()), 'f', 2);
        return value.toString();
    }
    // Booleans use only "true" and "false", the two texts writeText accepts back.
    if (type == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (type == QMetaType::QDateTime)
        return value.toDateTime().toString(Qt::ISODate);
    if (type == listOfIntType())
        return serializeList(value.value<QList<int>>());
    if (type == listOfStringType())
        return serializeList(value.value<QList<QString>>());
    // Any type QVariant can turn into text falls back to toString; types with no text form throw
    // SettingsError.
    if (type == QMetaType::QString || value.canConvert<QString>())
        return value.toString();
    qDebug() << "Serialization is not possible!" << "TODO: write appropriate else if statement to support list[i] type!";
    throw SettingsError(QStringLiteral("Serialization is not possible!"));
}

bool SerializableClass::writeFieldFromText(const QString& name, const QString& text)
{
    // The write is confirmed, so a field whose guard keeps its old value reports failure.
    return writeText(name, text, true);
}

bool SerializableClass::writeText(const QString& name, const QString& text, bool confirm)
{
    const int index = indexOfField(name);
    if (index < 0)
        return false;
    const QMetaProperty property = metaObject()->property(index);
    const int type = property.userType();
    // Empty text gives an empty list. One piece that is not a number, as in "1;x", refuses the
    // whole text and leaves the field unchanged.
    if (type == listOfIntType()) {
        QList<int> list;
        if (!text.isEmpty()) {
            for (const QString& piece : text.split(QLatin1Char(';'))) {
                bool ok = false;
                list.append(piece.toInt(&ok));
                if (!ok)
                    return false;
            }
        }
        return writeConfirmed(property, QVariant::fromValue(list), confirm);
    }
    if (type == listOfStringType()) {
        // Items are split on ';', so an item that contained ';' comes back as two.
        const QList<QString> list = text.isEmpty() ? QList<QString>() : QList<QString>(text.split(QLatin1Char(';')));
        return writeConfirmed(property, QVariant::fromValue(list), confirm);
    }
    if (type == QMetaType::Bool) {
        // Only the two texts the writer produces are accepted.
        if (text != QLatin1String("true") && text != QLatin1String("false"))
            return false;
        return writeConfirmed(property, text == QLatin1String("true"), confirm);
    }
    if (type == QMetaType::QDateTime) {
        // Only ISO dates are read, matching valueText; any other text is refused.
        const QDateTime stamp = QDateTime::fromString(text, Qt::ISODate);
        return stamp.isValid() && writeConfirmed(property, stamp, confirm);
    }
    QVariant value;
    if (!convertText(text, type, &value))
        return false;
    return writeConfirmed(property, value, confirm);
}

bool SerializableClass::writeConfirmed(const QMetaProperty& property, const QVariant& value, bool confirm)
{
    // Fails for read-only properties and for values the property cannot take.
    if (!property.write(this, value))
        return false;
    if (!confirm)
        return true;
    // A guarded write operation refuses by keeping the old value, and the
    // property system reports success all the same: only what the field
    // holds afterwards tells.
    return valueText(property.read(this), false) == valueText(value, false);
}

// Returns true when the field has no class-info definition, is not an enum, or has no ';' in its
// list. A non-numeric value also passes here and is left to conversion. With "A;B;C", 0 to 2 pass
// and 3 or -1 is refused.
bool SerializableClass::enumIndexInRange(const QString& name, const QString& value) const
{
    const QMetaObject* meta = metaObject();
    const int index = meta->indexOfClassInfo(name.toLatin1().constData());
    if (index < 0)
        return true;
    const QString definition = QString::fromUtf8(meta->classInfo(index).value());
    if (PropertyDefinition::value(definition, QStringLiteral("type")) != QLatin1String("enum"))
        return true;
    const QString list = PropertyDefinition::value(definition, QStringLiteral("enumList"));
    // Generated or one-item lists (commands) are not bounded here.
    if (!list.contains(QLatin1Char(';')))
        return true;
    bool ok = false;
    const int item = value.toInt(&ok);
    return !ok || (item >= 0 && item < PropertyDefinition::listItems(list).size());
}

std::unique_ptr<Validator> SerializableClass::fieldValidator(const QString& name) const
{
    // A new validator is built on each call; null means the field has none.
    return ValidatorFactory::createForField(this, name);
}

// Checks run in order: enum range, then validator, then the write, so a refused value never
// reaches the field.
bool SerializableClass::applyReceivedValue(const QString& name, const QString& value)
{
    // An index outside the option list would crash whoever converts it later.
    if (!value.isEmpty() && !enumIndexInRange(name, value)) {
        qDebug().noquote() << "Refused option index out of range, PROPERTY: " + name + " VALUE: " + value;
        return false;
    }
    if (!value.isEmpty() && !passesFieldValidator(this, name, value)) {
        qDebug().noquote() << "Refused value, no number within the field's limits, PROPERTY: " + name + " VALUE: "
                                  + value;
        return false;
    }
    if (value.isEmpty()) {
        // Empty text means no value: the field is marked invalid and its current value is written
        // back, so it keeps that value.
        setPropertyValid(name, false);
        const QByteArray latin = name.toLatin1();
        return setProperty(latin.constData(), property(latin.constData()));
    }
    const bool written = writeFieldFromText(name, value);
    // A text that does not convert leaves the field as it was, validity included.
    if (written)
        setPropertyValid(name, true);
    return written;
}

// ---- whole-object text -----------------------------------------------------

QString SerializableClass::childEntryPrefix() const
{
    // Depth is the number of record ancestors plus one: a child of a root writes
    // "SerializableClass1=", a grandchild "SerializableClass2=".
    return kChildKey + QString::number(serializableAncestors().size() + 1) + QLatin1Char('=');
}

QString SerializableClass::serializeFields(bool withValidity)
{
    QString text;
    // Only a root begins with its type tag; the text of nested records is spliced into the root's.
    if (isRoot())
        text += m_type_tag + QLatin1Char(',');
    const QMetaObject* meta = metaObject();
    const QString childPrefix = childEntryPrefix();
    QString body;
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        // A child field writes its marker, then the child's own text through its possibly
        // overridden serializeProperties; a null child leaves just the marker. For example:
        // "Type_X,SerializableClass1=SeaTestStp,GpsForStop=0,GpsAvailable=1".
        if (isChildField(property)) {
            auto* child = qobject_cast<SerializableClass*>(property.read(this).value<QObject*>());
            body += childPrefix + name + QLatin1Char(',');
            if (child)
                body += child->serializeProperties() + QLatin1Char(',');
            continue;
        }
        if (withValidity) {
            // An invalid field writes an empty value, so a field named Speed with intact integrity
            // reads "Speed==T".
            const QString value = propertyIsValid(name) ? valueText(property.read(this), true) : QString();
            body += name + QLatin1Char('=') + value + QLatin1Char('=')
                    + (propertyIntegrityIsOk(name) ? QLatin1Char('T') : QLatin1Char('F')) + QLatin1Char(',');
        } else {
            body += name + QLatin1Char('=') + valueText(property.read(this), true) + QLatin1Char(',');
        }
    }
    // Drops the last comma; an empty body stays empty.
    body.chop(1);
    return text + body;
}

QString SerializableClass::serializeProperties()
{
    return serializeFields(false);
}

QString SerializableClass::serializePropertiesWithValidity()
{
    return serializeFields(true);
}

bool SerializableClass::deserializeProperties(QString& text, int level)
{
    QStringList entries = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    return deserializeProperties(entries, level);
}

bool SerializableClass::deserializeProperties(QStringList& entries, int level)
{
    // The type tag is dropped without checking that it is this record's tag.
    if (!entries.isEmpty() && entries.first().startsWith(QLatin1String("Type_")))
        entries.removeFirst();
    bool result = true;
    while (!entries.isEmpty()) {
        const QStringList parts = entries.takeFirst().split(QLatin1Char('='), Qt::KeepEmptyParts);
        // An entry without '=' stops reading and returns false, with the earlier entries already
        // applied.
        if (parts.size() < 2)
            return false;
        const QString& key = parts.at(0);
        const QString& value = parts.at(1);
        const QString integrity = parts.size() == 3 ? parts.at(2) : QString();

        // The child's entries run to the next marker at the same or a shallower depth. A child
        // field name this record lacks drops them unread.
        if (key == kChildKey + QString::number(level + 1)) {
            QStringList sub = takeChildEntries(entries, level + 1);
            SerializableClass* child = childOfField(value);
            // A child's failure makes the result false, but reading goes on.
            if (child && !child->deserializeProperties(sub, level + 1))
                result = false;
            continue;
        }
        if (key == kListKey) {
            takeChildEntries(entries, level + 1);
            continue;
        }
        // Unknown names, objectName included, are skipped.
        if (indexOfField(key) < 0)
            continue;
        // A field that has taken a stamped single-property value keeps it against whole-object
        // texts.
        const qint64 stamp = receivedPropertyTimestamp(key);
        if (stamp > 0) {
            qDebug().noquote() << "NOT ACCEPTING new value because of timestamp, PROPERTY: " + key
                                      + "   TIMESTAMP:" + QString::number(stamp);
            continue;
        }
        // Integrity is set before the value is checked, so it changes even when the value is then
        // refused.
        if (!integrity.isEmpty())
            setPropertyIntegrityOk(key, integrity == QLatin1String("T"));
        // Only applied entries are counted.
        if (applyReceivedValue(key, value))
            AppliedEntryCounter::increment();
    }
    return result;
}

// ---- single-property text --------------------------------------------------

QString SerializableClass::serializeSingleProperty(const QString& name, const QVariant& value)
{
    if (indexOfField(name) < 0) {
        qDebug() << "NO SUCH PROPERTY: SerializableClass::serializeSingleProperty";
        throw SettingsError(QStringLiteral("Tried to serialize property that does not exist"));
    }
    // The path runs from the root to this record by object name, e.g.
    // "Type_X,SingleProperty,Root,SeaTestStp,GpsForStop=1". Reading walks the path by field name,
    // so each child's object name must equal its field name.
    QStringList path;
    const QList<SerializableClass*> ancestors = serializableAncestors();
    for (auto it = ancestors.crbegin(); it != ancestors.crend(); ++it)
        path.append((*it)->objectName());
    path.append(objectName());
    // A stamp addition, when a subclass supplies one, sits between the name and '='.
    return m_type_tag + QStringLiteral(",SingleProperty,") + path.join(QLatin1Char(',')) + QLatin1Char(',') + name
           + timestampSerializationAddition() + QLatin1Char('=') + valueText(value, false);
}

QString SerializableClass::serializeSingleProperty(const QString& name)
{
    // An unknown name goes to the first overload, which throws.
    if (indexOfField(name) < 0)
        return SerializableClass::serializeSingleProperty(name, QVariant());
    return SerializableClass::serializeSingleProperty(name, property(name.toLatin1().constData()));
}

SerializableClass* SerializableClass::deserializeSinglePropertyAndGetOwnerObject(const QString& text, bool* ok)
{
    // *ok stays false unless a value is applied; a null ok is accepted.
    bool dummy = false;
    bool& result = ok ? *ok : dummy;
    result = false;

    QStringList pieces = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (pieces.isEmpty())
        return nullptr;
    // Drops the type tag without checking it.
    pieces.removeFirst();

    SerializableClass* owner = this;
    // More than one piece means the full form with a path. A short "Tag,Name=value" text, as
    // deserializePropertiesFromFile builds, applies to this record directly.
    if (pieces.size() > 1) {
        pieces.removeFirst(); // "SingleProperty"
        if (pieces.isEmpty())
            return nullptr;
        // A path that does not start at this record is handed to the root, which parses the whole
        // text again.
        if (pieces.first() != objectName()) {
            const QList<SerializableClass*> ancestors = serializableAncestors();
            if (ancestors.isEmpty())
                return nullptr; // a root refuses a path that is not its own
            return ancestors.last()->deserializeSinglePropertyAndGetOwnerObject(text, ok);
        }
        pieces.removeFirst();
        // Every piece before the last names a child field; the last piece holds Name=value.
        while (pieces.size() > 1) {
            owner = owner->childOfField(pieces.takeFirst());
            if (!owner)
                return nullptr;
        }
    }
    if (pieces.isEmpty())
        return nullptr;

    const QStringList parts = pieces.first().split(QLatin1Char('='), Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return nullptr;
    QString name = parts.at(0);
    const QString& value = parts.at(1);

    // A stamped name such as "Speed(150)" splits into "Speed" and 150.
    if (name.contains(QLatin1Char('(')) && name.contains(QLatin1Char(')'))) {
        name.chop(1);
        const QStringList nameAndStamp = name.split(QLatin1Char('('));
        name = nameAndStamp.at(0);
        bool converted = false;
        const qint64 stamp = nameAndStamp.value(1).toLongLong(&converted);
        // The junction box owns the settings: it drops the stamp and always applies.
        if (SystemInformation::instance().isSoftwareJB()) {
            // The stamp is neither compared nor stored here; only unknown and child fields are
            // refused.
            if (owner->indexOfField(name) < 0 || owner->childOfField(name))
                return nullptr;
            result = owner->applyReceivedValue(name, value);
            return owner;
        }
        const qint64 stored = owner->receivedPropertyTimestamp(name);
        // An unreadable stamp, or one older than the stored stamp, is refused and an equal one is
        // taken: with 200 stored, 150 is refused and 200 accepted.
        if (!converted || stamp < stored) {
            qDebug().noquote() << name + " Timestamp too old: " + nameAndStamp.value(1) + "  Current timestamp: "
                                          + QString::number(stored);
            return nullptr;
        }
        if (owner->indexOfField(name) < 0)
            return nullptr;
        // The stamp is stored before the value is applied, so it stands even if the value is then
        // refused.
        owner->setReceivedPropertyTimestamp(name, stamp);
    }
    // Child fields hold records and cannot be written from text.
    if (owner->indexOfField(name) < 0 || owner->childOfField(name))
        return nullptr;
    result = owner->applyReceivedValue(name, value);
    return owner;
}

// ---- factory values --------------------------------------------------------

void SerializableClass::setDefaultValuesFromClassInfo_RecursivelyForAllChildren(const ExclusionMap& excluded)
{
    // Exclusion map: a record absent from it gets every default, one mapped to an empty list is
    // skipped, and one mapped to names skips only those fields. Entries for records that have
    // children are logged, and their names are not used.
    const QList<SerializableClass*> children = serializableChildren();
    if (children.isEmpty()) {
        const auto it = excluded.constFind(this);
        if (it == excluded.constEnd())
            setDefaultValuesFromClassInfo_ForSetupsWithNoChildren(QStringList());
        else if (!it.value().isEmpty())
            setDefaultValuesFromClassInfo_ForSetupsWithNoChildren(it.value());
    } else {
        for (SerializableClass* child : children) {
            const auto it = excluded.constFind(child);
            if (it != excluded.constEnd() && it.value().isEmpty())
                continue;
            if (it != excluded.constEnd() && !child->children().isEmpty()) {
                qDebug().noquote() << "WRONG PARAMETERS GIVEN TO ***SerializableClass::setDefaultValuesFromClassInfo_RecursivelyForAllChildren***, Check implementation of this function!";
                qDebug().noquote() << "\n\nSETUP NAME: " + child->objectName() + "\nEXCLUDED PROPERTIES: "
                                          + it.value().join(QLatin1Char(',')) + "\n\n";
            }
            child->setDefaultValuesFromClassInfo_RecursivelyForAllChildren(excluded);
        }
    }
    // Runs after the children, for every record including parents, so a subclass can override
    // factory values.
    setDifferentDefaultValues();
}

void SerializableClass::setDefaultValuesFromClassInfo_ForSetupsWithNoChildren(const QStringList& excluded)
{
    const QMetaObject* meta = metaObject();
    // Class info n is paired with property n+1, since property 0 is objectName. A name mismatch,
    // or a default that does not convert, throws SettingsError.
    for (int n = 0; n < meta->classInfoCount(); ++n) {
        const QString entryName = QString::fromLatin1(meta->classInfo(n).name());
        // Entries after the last property describe lists, not fields.
        if (n + 1 >= meta->propertyCount())
            break;
        const QMetaProperty property = meta->property(n + 1);
        const QString name = QString::fromLatin1(property.name());
        if (excluded.contains(name))
            continue;
        const QString defaultValue = PropertyDefinition::factoryDefaultValue(QString::fromUtf8(meta->classInfo(n).value()));
        bool written = entryName == name;
        if (written) {
            // A field without any default keeps the zero of its type.
            if (defaultValue.isEmpty() && property.userType() != QMetaType::QString)
                written = property.write(this, QVariant(property.userType(), nullptr));
            else
                // Factory values are ours: a guard that keeps the old value
                // (an address field's empty default) is no error.
                written = writeText(name, defaultValue, false);
        }
        if (!written) {
            qDebug().noquote() << "Incorrect defaultValue for property " + name;
            throw SettingsError(QStringLiteral("Incorrect defaultValue for serializable class property"));
        }
    }
}

// ---- announcing ------------------------------------------------------------

void SerializableClass::emitAllSignals()
{
    // A record with descendants only forwards the call; records without any invoke each notify
    // signal with their current value.
    const QList<SerializableClass*> descendants = serializableDescendants();
    if (!descendants.isEmpty()) {
        for (SerializableClass* record : descendants)
            record->emitAllSignals();
        return;
    }
    const QMetaObject* meta = metaObject();
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.hasNotifySignal())
            continue;
        const QMetaMethod signal = property.notifySignal();
        const QVariant value = property.read(this);
        // Only QString, int, uint and double fields are announced; bool, list and date fields send
        // nothing.
        switch (property.userType()) {
        case QMetaType::QString:
            signal.invoke(this, Qt::DirectConnection, Q_ARG(QString, value.toString()));
            break;
        case QMetaType::Int:
            signal.invoke(this, Qt::DirectConnection, Q_ARG(int, value.toInt()));
            break;
        case QMetaType::UInt:
            signal.invoke(this, Qt::DirectConnection, Q_ARG(uint, value.toUInt()));
            break;
        case QMetaType::Double:
            signal.invoke(this, Qt::DirectConnection, Q_ARG(double, value.toDouble()));
            break;
        default:
            break;
        }
    }
}

// ---- setup files -----------------------------------------------------------

void SerializableClass::writeToFile()
{
    writeToFile(m_directory);
}

void SerializableClass::readFromFile(const QStringList& excluded)
{
    readFromFile(m_directory, excluded);
}

void SerializableClass::writeAllChildrenToFiles()
{
    writeAllChildrenToFiles(m_directory);
}

void SerializableClass::readAllChildrenFromFiles(const ExclusionMap& excluded)
{
    readAllChildrenFromFiles(m_directory, excluded);
}

void SerializableClass::writeToFile(const QString& directory)
{
    // Only records with no descendants have files.
    if (!serializableDescendants().isEmpty())
        return;
    const QString path = directory + m_file_name;
    const QByteArray text = serializePropertiesForFile().toUtf8();
    // The record's own folder may be written in the background; a set
    // written elsewhere (on a stick) is read back at once.
    if (directory == m_directory && BackgroundSetupWrites::write(path, text))
        return;
    // QSaveFile writes to a temporary file and replaces the old one only on commit, so a failed
    // write leaves the previous file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qDebug().noquote() << "Problem opening file for writing: " + path;
        return;
    }
    file.write(text);
    if (!file.commit())
        qDebug().noquote() << "Problem opening file for writing: " + path;
}

void SerializableClass::readFromFile(const QString& directory, const QStringList& excluded)
{
    const QString path = directory + m_file_name;
    // A save of this file still on its way to the disk is newer than the file.
    if (directory == m_directory)
        BackgroundSetupWrites::finish(path);
    // A missing file is only logged, not reported as damaged, and the record keeps its values.
    if (!QFileInfo::exists(path)) {
        qDebug().noquote() << "Problem opening file for reading: " + path;
        return;
    }
    // Damaged files are moved aside only by the program that writes them, and
    // only from the program's own folder (not from a set on a stick).
    const bool setAside = programWritesFileOf(this) && directory == m_directory;
    const auto damaged = [&](const QString& problem, const QString& used) {
        if (setAside)
            DamagedFile::setAside(path, problem, used);
        else
            DamagedFile::report(path, problem, used);
    };
    const QString kept = objectName() + QStringLiteral(" keeps the values it had (factory values at start-up)");
    QString line;
    const QString problem = readFileLine(path, &line);
    if (!problem.isEmpty()) {
        damaged(problem, kept);
        return;
    }
    QStringList entries = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
    QStringList names;
    for (const QString& entry : qAsConst(entries))
        names.append(keyOf(entry));
    // A line naming no field of this record is taken as damaged, and nothing is applied.
    if (!std::any_of(names.cbegin(), names.cend(), [this](const QString& name) { return indexOfField(name) >= 0; })) {
        damaged(QStringLiteral("holds no field of ") + objectName(), kept);
        return;
    }
    bool lastValueCut = false;
    const bool cut = isCutShort(this, entries, &lastValueCut);
    // With a cut value the last entry is dropped, so a half-written number is never applied.
    if (lastValueCut)
        entries.removeLast();
    QString complete = entries.join(QLatin1Char(','));
    // The usable entries are applied before the cut is reported.
    deserializePropertiesFromFile(complete, excluded);
    if (cut)
        damaged(QStringLiteral("is cut short"),
                QStringLiteral("the entries before the cut are used, the other fields of ") + objectName()
                    + QStringLiteral(" keep the values they had"));
}

// Always returns true. Each entry is sent as a short "Tag,Name=value" text so it meets the same
// checks as a received value. A third part (integrity) is ignored, and stamped, excluded, unknown
// and child names are skipped.
bool SerializableClass::deserializePropertiesFromFile(QString& line, QStringList excluded)
{
    if (line.isEmpty())
        return true;
    for (const QString& piece : line.split(QLatin1Char(','), Qt::KeepEmptyParts)) {
        const QStringList parts = piece.split(QLatin1Char('='), Qt::KeepEmptyParts);
        if (parts.size() < 2)
            continue;
        const QString& name = parts.at(0);
        if (excluded.contains(name) || indexOfField(name) < 0 || childOfField(name))
            continue;
        bool ok = false;
        deserializeSinglePropertyAndGetOwnerObject(m_type_tag + QLatin1Char(',') + name + QLatin1Char('=') + parts.at(1), &ok);
    }
    return true;
}

void SerializableClass::writeAllChildrenToFiles(const QString& directory)
{
    // The descendant list covers every depth, so only leaves are written, each once.
    const QList<SerializableClass*> descendants = serializableDescendants();
    if (descendants.isEmpty()) {
        writeToFile(directory);
        return;
    }
    // Each record with a file of its own is written once; the list holds
    // every depth already.
    for (SerializableClass* record : descendants) {
        if (record->serializableDescendants().isEmpty())
            record->writeToFile(directory);
    }
}

void SerializableClass::readAllChildrenFromFiles(const QString& directory, const ExclusionMap& excluded)
{
    // Uses the same exclusion rules as the factory defaults, with a logged warning for entries on
    // records that have children.
    const QList<SerializableClass*> children = serializableChildren();
    if (children.isEmpty()) {
        const auto it = excluded.constFind(this);
        if (it == excluded.constEnd())
            readFromFile(directory, QStringList());
        else if (!it.value().isEmpty())
            readFromFile(directory, it.value());
        return;
    }
    for (SerializableClass* child : children) {
        const auto it = excluded.constFind(child);
        if (it != excluded.constEnd() && it.value().isEmpty())
            continue;
        if (it != excluded.constEnd() && !child->children().isEmpty())
            qDebug().noquote() << "WRONG PARAMETERS GIVEN TO ***SerializableClass::readAllChildrenFromFiles***, Check implementation of this function!";
        child->readAllChildrenFromFiles(directory, excluded);
    }
}
