/*
 * Links one sentence type to a data object in both directions. Received sentences are copied field
 * by field into the object, or, for handlers flagged as just forwarded, passed on unchanged;
 * outgoing sentences are filled from the output object, or from the last received body when the
 * handler sends as received. Ports come from the shared ports adapter plus ports added by hand,
 * and every send goes through one shared signal emitter. A shared one-second timer ages the kept
 * body until it is cleared.
 */
#include "nmeahandler.h"

#include "nmea/crc8.h"
#include "nmea/nmeabasefactory.h"
#include "nmea/nmeamessage.h"
#include "settings/tmpportssetupadapter.h"
#include "settings/validatedobject.h"
#include "settings/validatedproperty.h"
#include "system/systeminformation.h"

#include <QDebug>
#include <QMetaProperty>
#include <QTimer>

namespace {

// Period of the shared validity timer; each tick adds one to every connected handler's counter.
const int kValidityTickMs = 1000;

// The field object held by a plain data object's property, or null.
ValidatedProperty* fieldObjectOf(QObject* object, const QString& name)
{
    // Reads a static or dynamic property; an unknown name gives an invalid variant and so null.
    const QVariant held = object->property(name.toLatin1().constData());
    return held.isValid() ? held.value<ValidatedProperty*>() : nullptr;
}

// The field object under the prefixed name, else under the bare name.
ValidatedProperty* prefixedOrBareField(QObject* object, const QString& prefixed, const QString& bare)
{
    // If the prefixed property exists but holds no field object, the result is null and the bare
    // name is not tried.
    if (object->property(prefixed.toLatin1().constData()).isValid())
        return fieldObjectOf(object, prefixed);
    return fieldObjectOf(object, bare);
}

QString fieldName(const NmeaMessage* message, int index)
{
    // Property 0 of every QObject is objectName, so field i sits at i + 1; this holds only while
    // no class between QObject and the sentence declares properties of its own.
    return QString::fromLatin1(message->metaObject()->property(index + 1).name());
}

// Marks a target property that holds no field object of its own type: the
// field is then looked up by name, as any dynamic property is.
constexpr int kTargetByName = -2;

// The index of the property of meta that takes field name (prefixed first),
// as the look-up by name would find it; -1 when there is none.
int targetIndex(const QMetaObject* meta, const QString& prefixed, const QString& name)
{
    // Example: with "VTG_Knots" and "Knots" both readable, the prefixed index wins; an unreadable
    // prefixed property falls back to the bare name.
    int index = meta->indexOfProperty(prefixed.toLatin1().constData());
    if (index < 0 || !meta->property(index).isReadable())
        index = meta->indexOfProperty(name.toLatin1().constData());
    // No property under either name, or an unreadable bare one, gives -1, which makes the caller
    // skip the field.
    if (index < 0)
        return -1;
    const QMetaProperty property = meta->property(index);
    if (!property.isReadable())
        return -1;
    static const int fieldType = qMetaTypeId<ValidatedProperty*>();
    // Only a property declared as ValidatedProperty* may be read through the raw metacall; any
    // other type is looked up by name.
    return property.userType() == fieldType ? index : kTargetByName;
}

ValidatedProperty* readFieldProperty(QObject* object, int index)
{
    ValidatedProperty* field = nullptr;
    void* arguments[] = {&field};
    // The metacall writes the property value straight into field, so index must name a
    // ValidatedProperty* property, as targetIndex guarantees for indices of 0 and above.
    QMetaObject::metacall(object, QMetaObject::ReadProperty, index, arguments);
    return field;
}

} // namespace

// Shared by all handlers; while it is null, no sentence or alert leaves any port.
TmpPortsSetupAdapter* NmeaHandler::m_portsSetupAdapter = nullptr;

NmeaHandler::NmeaHandler(QObject* object, const QString& mnemonic, bool periodic, QObject* parent,
                         bool proprietary, bool forwardToAndFromCu, bool noTalker)
    : QObject(parent)
    , m_object(object)
    , m_output_object(object)
    , m_type(mnemonic)
    , m_no_talker(noTalker)
    , m_is_sent_periodically(periodic)
    , m_is_proprietary(proprietary)
    , m_forward_to_and_from_cu(forwardToAndFromCu)
{
    // Proprietary handlers use the proprietary talker, so the factory looks in the proprietary
    // table; no-talker handlers keep an empty talker and use the standard table.
    if (proprietary)
        m_mnemonic_code = QString::fromLatin1(NmeaMessage::ProprietaryTalker);
    else if (!noTalker)
        m_mnemonic_code = SystemInformation::instance().systemMnemonic();
    // Owned by the handler; null when no class is registered, in which case getMessageStringsList
    // returns an empty list.
    m_message = NmeaBaseFactory::createInstance(m_mnemonic_code, m_type);
    if (!m_message)
        qDebug().noquote() << "NmeaHandler: no sentence class for" << m_mnemonic_code + m_type;
}

NmeaHandler::~NmeaHandler()
{
    delete m_message;
}

SignalEmitter* NmeaHandler::emitter()
{
    static SignalEmitter* hub = new SignalEmitter;
    return hub;
}

QTimer* NmeaHandler::validityTimer()
{
    // One timer without parent, shared by all handlers; it is started only from setSentAsReceived.
    static QTimer* timer = new QTimer;
    return timer;
}

void NmeaHandler::setPortsSetupAdapter(TmpPortsSetupAdapter* adapter)
{
    m_portsSetupAdapter = adapter;
}

TmpPortsSetupAdapter* NmeaHandler::getPortsSetupAdapter()
{
    return m_portsSetupAdapter;
}

void NmeaHandler::setSentAsReceived()
{
    m_sent_as_received = true;
    // Only the junction box sends what it received, so only it lets an old
    // body lapse.
    if (SystemInformation::instance().isSoftwareJB()) {
        QTimer* timer = validityTimer();
        // UniqueConnection keeps repeated calls from counting a tick twice for the same handler.
        connect(timer, &QTimer::timeout, this, &NmeaHandler::validityTimerTimeout, Qt::UniqueConnection);
        if (!timer->isActive())
            timer->start(kValidityTickMs);
    }
}

void NmeaHandler::setMnemonic_code(const QString& talker)
{
    // A no-talker handler keeps its empty talker. The sentence object built in the constructor is
    // not rebuilt here.
    if (m_no_talker)
        return;
    m_mnemonic_code = talker;
}

void NmeaHandler::addPort(Port port)
{
    // Duplicates are ignored, so removePort's removeAll takes out at most one entry.
    if (!m_sending_ports.contains(port))
        m_sending_ports.append(port);
}

void NmeaHandler::removePort(Port port)
{
    m_sending_ports.removeAll(port);
}

void NmeaHandler::setListOfPorts(const QList<Port>& ports)
{
    m_sending_ports.clear();
    for (Port port : ports)
        addPort(port);
}

QString NmeaHandler::portSetupKey() const
{
    // The port setups switch the proprietary depth sentence as "PZRWDPT",
    // apart from the standard "DPT".
    return m_is_proprietary ? QString::fromLatin1(NmeaMessage::ProprietaryTalker) + m_type : m_type;
}

QList<Port> NmeaHandler::portsTakingSentence() const
{
    QList<Port> ports;
    // Without an adapter nothing is sent, even to ports added by hand.
    if (!m_portsSetupAdapter) {
        qDebug().noquote() << "NmeaHandler: no ports adapter, nothing sent for" << m_type;
        return ports;
    }
    const QString key = portSetupKey();
    const int count = m_portsSetupAdapter->portsCount();
    // Tries port values 0 to portsCount() - 1 and takes a port the setup enables for the key or
    // that was added by hand; a hand-added port at or above the count is never used.
    for (int value = 0; value < count; ++value) {
        const Port port = static_cast<Port>(value);
        if (m_portsSetupAdapter->isMessageEnabledAtPort(key, port) || m_sending_ports.contains(port))
            ports.append(port);
    }
    return ports;
}

void NmeaHandler::sendMessage()
{
    // Emits one request per port carrying the type and talker; the sentence text itself is not
    // built here.
    for (Port port : portsTakingSentence())
        emit emitter()->signalNmeaMessageTypeAndPortAndId(m_type, port, m_mnemonic_code);
}

void NmeaHandler::sendPreparedMessage(const QString& complete)
{
    for (Port port : portsTakingSentence())
        emit emitter()->signalTypeAndCompleteNmeaMessageAndPort(m_type, complete, port, false);
}

void NmeaHandler::forwardMessageToExternalInterfaces(const QString& complete)
{
    sendPreparedMessage(complete);
}

void NmeaHandler::forwardMessageToConnectedDevices(const QString& complete)
{
    // Always UDP with the flag set to true, whatever the port setup and the hand-added ports.
    emit emitter()->signalTypeAndCompleteNmeaMessageAndPort(m_type, complete, UDP, true);
}

void NmeaHandler::sendListOfPreparedMessages(const QStringList& completes)
{
    for (Port port : portsTakingSentence())
        emit emitter()->signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI(m_type, completes, port,
                                                                                     QString(), QString());
}

void NmeaHandler::sendAlertMessageContents(QList<QString> messages_contents, QString alert_sfi)
{
    QList<QString> sentences;
    sentences.reserve(messages_contents.size());
    for (const QString& contents : messages_contents)
        sentences.append(QLatin1Char('$') + CRC8::addChecksumAndEndCharacters(m_mnemonic_code + m_type + contents));
    if (!m_portsSetupAdapter) {
        qDebug().noquote() << "NmeaHandler: no ports adapter, no alert sentences sent for" << m_type;
        return;
    }
    const int count = m_portsSetupAdapter->portsCount();
    for (int value = 0; value < count; ++value) {
        const Port port = static_cast<Port>(value);
        // Alert sentences follow the "Alarm" setup key only; the handler's own key and hand-added
        // ports play no part.
        if (m_portsSetupAdapter->isMessageEnabledAtPort(QStringLiteral("Alarm"), port))
            emit emitter()->signalTypeAndCompleteAlertMessageListWithCustomDestinationSFI(m_type, sentences, port,
                                                                                          QString(), alert_sfi);
    }
}

QList<QString> NmeaHandler::getMessageStringsList()
{
    if (!m_message)
        return {};
    // Refills the one owned sentence on every call, so the returned text reflects the object at
    // this moment.
    prepareMessageForSending(m_message);
    return {m_message->getCompleteMessage()};
}

QList<QString> NmeaHandler::getMultisentenceMessageStringList()
{
    qDebug() << "Should not be called on non multi-sentence handler!!!";
    return getMessageStringsList();
}

void NmeaHandler::prepareMessageForSending(NmeaMessage* message)
{
    if (!message)
        return;
    // In sent-as-received mode the outgoing body is the last received one, which is empty before
    // the first reception and after it lapses.
    if (m_sent_as_received)
        message->m_body = m_kept_body;
    else
        readObjectProperties(message);
}

void NmeaHandler::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    // Ordinary handlers copy the fields into the object; writeObjectProperties also keeps the body
    // for sent-as-received mode.
    if (!m_is_just_forwarded) {
        writeObjectProperties(message);
        return;
    }
    // The forwarding path skips writeObjectProperties, so it keeps the body and restarts the
    // validity count itself.
    if (m_sent_as_received) {
        m_kept_body = message->getMessageBody();
        m_validity_counter = 0;
    }
    const QString type = message->getType();
    const bool acn = type == QLatin1String("ACN");
    // Any type other than ACK and ACN is re-sent on the ports chosen for this handler.
    if (!acn && type != QLatin1String("ACK")) {
        sendMessage();
        return;
    }
    const QString cluster = message->getSourceCluster();
    // ACN from a cluster other than "Nav" is dropped; an empty cluster and every ACK pass.
    if (acn && !cluster.isEmpty() && cluster != QLatin1String("Nav"))
        return;
    const QString channel = message->source_channel();
    const bool serialSource = channel == QLatin1String("Serial_1") || channel == QLatin1String("Serial_2");
    // Serial sources are named by their channel, any other source by its SFI.
    emit forwardMessage(message->getCompleteMessage(), serialSource ? channel : message->getSource_sfi());
}

void NmeaHandler::writeObjectProperties(NmeaMessage* message)
{
    if (!message)
        return;
    if (m_sent_as_received) {
        m_kept_body = message->getMessageBody();
        m_validity_counter = 0;
    }
    if (!m_object)
        return;
    auto* validatedObject = qobject_cast<ValidatedObject*>(m_object);
    if (!validatedObject) {
        writeToPlainObject(message);
        return;
    }
    const QString prefix = message->getType() + QLatin1Char('_');
    const QMetaObject* objectMeta = m_object->metaObject();
    const int count = message->fieldCount();
    for (int i = 0; i < count; ++i) {
        ValidatedProperty* field = message->field(i);
        // Invalid fields are skipped, leaving the object's value and its validity as they were.
        if (!field || !field->isValid())
            continue;
        const QString name = fieldName(message, i);
        const QString prefixed = prefix + name;
        // Example: field HeadingTrue of a VHW sentence goes to "VHW_HeadingTrue" when the object
        // reports that property valid, else to "HeadingTrue".
        const QString target = validatedObject->propertyIsValid(prefixed) ? prefixed : name;
        const int index = objectMeta->indexOfProperty(target.toLatin1().constData());
        if (index < 0)
            continue;
        // A text the property cannot take must neither be written nor make
        // the old value look current.
        const QMetaProperty property = objectMeta->property(index);
        if (!property.isWritable())
            continue;
        QVariant converted = field->getVariantValue();
        if (!converted.convert(property.userType())) {
            qDebug().noquote() << "NmeaHandler: field" << name << "of" << message->getType()
                               << "does not convert to property" << target;
            continue;
        }
        validatedObject->setPropertyValid(target, true);
        property.write(m_object, converted);
    }
}

void NmeaHandler::writeToPlainObject(NmeaMessage* message)
{
    // Dynamic properties are found by name only; without them the targets
    // follow from the two classes alone.
    const bool byClass = m_object->dynamicPropertyNames().isEmpty();
    const std::vector<int>* targets = byClass ? &plainTargets(message) : nullptr;
    const QString prefix = message->getType() + QLatin1Char('_');
    const int count = message->fieldCount();
    for (int i = 0; i < count; ++i) {
        ValidatedProperty* field = message->field(i);
        if (!field || !field->isValid())
            continue;
        // -1 skips the field, -2 looks it up by name, and any other index reads the field object
        // directly; a field beyond the cached list is looked up by name.
        const int index = targets && i < static_cast<int>(targets->size()) ? (*targets)[size_t(i)] : kTargetByName;
        ValidatedProperty* target = nullptr;
        if (index >= 0) {
            target = readFieldProperty(m_object, index);
        } else if (index == kTargetByName) {
            const QString name = fieldName(message, i);
            target = prefixedOrBareField(m_object, prefix + name, name);
        }
        if (target)
            target->copyValueAndValidityFrom(field);
    }
}

const std::vector<int>& NmeaHandler::plainTargets(const NmeaMessage* message)
{
    const QMetaObject* messageClass = message->metaObject();
    const QMetaObject* objectClass = m_object->metaObject();
    const QString type = message->getType();
    // One cached entry: a change of message class, object class or type rebuilds it, so
    // alternating sentence classes rebuild on each call.
    if (messageClass == m_targets_message_class && objectClass == m_targets_object_class && type == m_targets_type)
        return m_targets;
    const QString prefix = type + QLatin1Char('_');
    const int count = message->fieldCount();
    m_targets.assign(size_t(count), -1);
    for (int i = 0; i < count; ++i) {
        const QString name = fieldName(message, i);
        m_targets[size_t(i)] = targetIndex(objectClass, prefix + name, name);
    }
    m_targets_message_class = messageClass;
    m_targets_object_class = objectClass;
    m_targets_type = type;
    return m_targets;
}

void NmeaHandler::readObjectProperties(NmeaMessage* message)
{
    if (!message || !m_output_object)
        return;
    const QString prefix = message->getType() + QLatin1Char('_');
    auto* validatedObject = qobject_cast<ValidatedObject*>(m_output_object);
    const int count = message->fieldCount();
    for (int i = 0; i < count; ++i) {
        ValidatedProperty* field = message->field(i);
        if (!field)
            continue;
        const QString name = fieldName(message, i);
        const QString prefixed = prefix + name;
        if (!validatedObject) {
            if (ValidatedProperty* source = prefixedOrBareField(m_output_object, prefixed, name))
                field->copyValueAndValidityFrom(source);
            continue;
        }
        QString source;
        // A property the object does not report valid is not used, so it goes out as an invalid
        // field.
        if (validatedObject->propertyIsValid(prefixed))
            source = prefixed;
        else if (validatedObject->propertyIsValid(name))
            source = name;
        if (source.isEmpty()) {
            field->setValid(false);
            continue;
        }
        // A value the field refuses goes out as an invalid field, not as the
        // field's previous value.
        const ValidatedPropertyErrorType result =
            field->setVariantValue(m_output_object->property(source.toLatin1().constData()));
        field->setValid(result == ValidatedPropertyErrorType::NoError);
    }
}

void NmeaHandler::validityTimerTimeout()
{
    // Example: with a limit of 5 the kept body is cleared on the fifth tick without a new
    // sentence; every received sentence resets the count.
    ++m_validity_counter;
    if (m_validity_counter >= m_validity_limit)
        m_kept_body.clear();
}
