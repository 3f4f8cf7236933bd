/*
 * Gives each setup record an ID counting up from 3001 in creation order, a "JB_<name>.txt" file
 * name and the setup type tag. Every serialized text is passed to the signal emitter for sending.
 * On the junction box a record times its own age and appends it as "(<ms>)" to its texts.
 * Elsewhere it keeps, for each field, the last stamp received, starting at -1. Received texts are
 * applied through the base class. On the junction box, when the record relays, an applied text is
 * also written to file and passed on.
 */
#include "setupserializableclass.h"

#include "appliedentrycounter.h"

#include "nmea/signalemitter.h"
#include "system/systeminformation.h"

#include <QDebug>
#include <QMetaProperty>

int SetupSerializableClass::m_setup_counter = 0;

namespace {
bool isJunctionBox()
{
    return SystemInformation::instance().isSoftwareJB();
}

// The field a single-property text writes: its last piece up to "=",
// without the stamp.
QString writtenField(const QString& text)
{
    // For "X,Y,Depth(1200)=5": the last comma piece is "Depth(1200)=5", cutting at "=" leaves
    // "Depth(1200)", and cutting at "(" leaves "Depth".
    const QString name = text.section(QLatin1Char(','), -1).section(QLatin1Char('='), 0, 0);
    return name.section(QLatin1Char('('), 0, 0);
}
}

QString withoutAckRequest(const QString& text)
{
    QString result = text;
    const int comma = result.indexOf(QLatin1Char(','));
    // For "$ABC,Depth=5" the result is "$ABCNoAck,Depth=5"; a text without a comma gets "NoAck"
    // appended at the end.
    result.insert(comma < 0 ? result.size() : comma, QStringLiteral("NoAck"));
    return result;
}

SetupSerializableClass::SetupSerializableClass(QObject* parent, const QString& name, bool superviseValidity)
    : SerializableClass(parent, name, superviseValidity)
{
    // The counter is static and shared by all setup records, so each ID follows from the order of
    // construction.
    setID(3001 + m_setup_counter++);
    setTypeTag(QStringLiteral("Type_Setup"));
    setFileName(QStringLiteral("JB_") + name + QStringLiteral(".txt"));
    // The timer starts at construction, so stamps count milliseconds since the record was made.
    if (isJunctionBox())
        m_age.start();
    else
        initReceivedTimestampHash();
}

qint64 SetupSerializableClass::receivedPropertyTimestamp(const QString& name) const
{
    // -1 for a field that has never been stamped.
    return m_stamps.value(name, -1);
}

void SetupSerializableClass::setReceivedPropertyTimestamp(const QString& name, qint64 stamp)
{
    m_stamps.insert(name, stamp);
}

QString SetupSerializableClass::timestampSerializationAddition() const
{
    if (!isJunctionBox())
        return QString();
    return QLatin1Char('(') + QString::number(m_age.isValid() ? m_age.elapsed() : 0) + QLatin1Char(')');
}

QString SetupSerializableClass::serializeSingleProperty(const QString& name, const QVariant& value)
{
    const QString text = SerializableClass::serializeSingleProperty(name, value);
    emit emitter()->signalEmitString(text);
    return text;
}

QString SetupSerializableClass::serializeSingleProperty(const QString& name)
{
    const QString text = SerializableClass::serializeSingleProperty(name);
    emit emitter()->signalEmitString(text);
    return text;
}

QString SetupSerializableClass::serializeSinglePropertyWithoutAckRequest(const QString& name)
{
    const QString text = withoutAckRequest(SerializableClass::serializeSingleProperty(name));
    emit emitter()->signalEmitString(text);
    return text;
}

QString SetupSerializableClass::serializeSinglePropertyWithoutAckRequest(const QString& name, const QVariant& value)
{
    const QString text = withoutAckRequest(SerializableClass::serializeSingleProperty(name, value));
    emit emitter()->signalEmitString(text);
    return text;
}

QString SetupSerializableClass::serializePropertiesForCommunication(const QStringList& destinations)
{
    const QString text = serializeProperties();
    emit emitter()->signalSerializedSetupAndDestinationSfis(text, destinations);
    return text;
}

QString SetupSerializableClass::serializePropertiesWithoutSending()
{
    return serializeProperties();
}

void SetupSerializableClass::serializeAllAsSingleProperties()
{
    const QMetaObject* meta = metaObject();
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Child records held as pointer properties are skipped; they send their own fields.
        if (QMetaType::typeFlags(property.userType()) & QMetaType::PointerToQObject)
            continue;
        const QString name = QString::fromLatin1(property.name());
        // Its last value is restated by the whole text; as a single text it
        // would be carried out again.
        if (isCommandField(name))
            continue;
        serializeSingleProperty(name);
    }
}

bool SetupSerializableClass::isCommandField(const QString&) const
{
    return false;
}

bool SetupSerializableClass::deserializeSingleProperty(const QString& text)
{
    bool ok = false;
    // The owner may be a descendant record, so propertyReceived is emitted on the record that was
    // actually written.
    SerializableClass* owner = deserializeSinglePropertyAndGetOwnerObject(text, &ok);
    if (ok) {
        if (auto* record = qobject_cast<SetupSerializableClass*>(owner))
            emit record->propertyReceived(writtenField(text));
    }
    // On the display the text is only applied, never stored or relayed here.
    if (!isJunctionBox())
        return ok;
    // A text that was not applied is neither saved nor passed on.
    if (ok && owner && m_relay) {
        owner->writeToFile();
        emit emitter()->signalEmitString(text);
    }
    return ok;
}

bool SetupSerializableClass::deserializePropertiesFromCommunication(QString& text)
{
    const QString received = text;
    const quint64 applied_before = AppliedEntryCounter::count();
    // The base call may change text in place, which is why the received copy is what gets relayed.
    const bool ok = SerializableClass::deserializePropertiesFromCommunication(text);
    // A malformed whole text, or one that writes no field (it may name none),
    // changes no file and is not passed on.
    if (isJunctionBox() && m_relay && ok && AppliedEntryCounter::count() != applied_before) {
        writeAllChildrenToFiles();
        emit emitter()->signalEmitString(received);
    }
    return ok;
}

void SetupSerializableClass::initReceivedTimestampHash()
{
    if (isRoot())
        qDebug() << "SetupSerializableClass::initReceivedTimestampHash()";
    const QList<SetupSerializableClass*> descendants =
        findChildren<SetupSerializableClass*>(QString(), Qt::FindChildrenRecursively);
    // Leaf records get one -1 stamp per property, objectName excepted. Records with descendants
    // pass the call down, so the stamps end up held by leaf records.
    if (descendants.isEmpty()) {
        const QMetaObject* meta = metaObject();
        for (int i = 1; i < meta->propertyCount(); ++i)
            m_stamps.insert(QString::fromLatin1(meta->property(i).name()), -1);
        return;
    }
    for (SetupSerializableClass* record : descendants)
        record->initReceivedTimestampHash();
}
