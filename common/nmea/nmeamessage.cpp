#include "nmeamessage.h"

#include "nmea/crc8.h"
#include "nmea/fielddefinitiontable.h"
#include "settings/validatedfloatproperty.h"
#include "settings/validatedintproperty.h"

#include <QDebug>
#include <QMetaProperty>

namespace {

// High-precision receivers write positions longer than 82 characters. These
// are taken up to what one datagram carries (1460 bytes less its 6-byte
// header); everything else, and everything we send, keeps the 82.
bool mayBeLongerThan82(const QString& sentence)
{
    static const QStringList positionTypes = {QStringLiteral("GGA,"), QStringLiteral("RMC,"),
                                              QStringLiteral("GLL,")};
    return sentence.length() <= 1454 && positionTypes.contains(sentence.mid(3, 4));
}

// Where the first CR LF after the start character begins, or -1.
int firstLineEnd(const QString& sentence)
{
    const QStringView text(sentence);
    for (int cr = text.indexOf(QLatin1Char('\r'), 1); cr >= 0; cr = text.indexOf(QLatin1Char('\r'), cr + 1)) {
        if (cr + 1 < text.size() && text.at(cr + 1) == QLatin1Char('\n'))
            return cr;
    }
    return -1;
}

// Fields of these classes read a received text without keeping it.
bool readsTextOnly(const ValidatedProperty* field)
{
    if (!field)
        return false;
    const QMetaObject* kind = field->metaObject();
    return kind == &ValidatedFloatProperty::staticMetaObject || kind == &ValidatedIntProperty::staticMetaObject;
}

} // namespace

void initializePropertiesOfObject(QObject* object)
{
    static const int registered = qRegisterMetaType<ValidatedProperty*>("ValidatedProperty *");
    Q_UNUSED(registered);

    const FieldDefinitionTable& table = FieldDefinitionTable::of(object->metaObject());
    auto* message = qobject_cast<NmeaMessage*>(object);
    if (message)
        message->deleteFields();
    table.buildFields(object, message ? &message->m_fields : nullptr);
}

NmeaMessage::NmeaMessage(const QString& id, const QString& type, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_type(type)
{
}

// The fields go with the other QObject children.
NmeaMessage::~NmeaMessage() = default;

void NmeaMessage::deleteFields()
{
    // Fields of an earlier build of this sentence are replaced, not kept.
    for (auto field = m_fields.rbegin(); field != m_fields.rend(); ++field)
        delete *field;
    m_fields.clear();
}

int NmeaMessage::fieldCount() const
{
    // The built fields cover every property after objectName.
    if (!m_fields.empty())
        return static_cast<int>(m_fields.size());
    return metaObject()->propertyCount() - 1;
}

ValidatedProperty* NmeaMessage::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        return nullptr;
    if (index < static_cast<int>(m_fields.size()))
        return m_fields[static_cast<size_t>(index)];
    return metaObject()->property(index + 1).read(this).value<ValidatedProperty*>();
}

ValidatedProperty* NmeaMessage::field(const char* name) const
{
    const int index = metaObject()->indexOfProperty(name);
    if (index < 1)
        return nullptr;
    return field(index - 1);
}

int NmeaMessage::deserializeParameters(const QString& body)
{
    m_body = body;
    // One pass along the body: part i goes to field i, surplus parts are
    // ignored. A field the sentence did not carry at all is invalid, like an
    // empty one: a default is what we send when we have nothing, never what
    // we received.
    const int count = fieldCount();
    // A number field only reads its text, so the text it gets points into
    // the body instead of being a copy; a string field keeps its text and
    // gets a copy of its own.
    QString numberText;
    int start = 0;
    int i = 0;
    for (; i < count && start <= body.size(); ++i) {
        int end = body.indexOf(QLatin1Char(','), start);
        if (end < 0)
            end = body.size();
        int result = NmeaNoError;
        if (readsTextOnly(field(i))) {
            numberText.setRawData(body.constData() + start, end - start);
            result = receiveField(i, numberText);
        } else {
            result = receiveField(i, body.mid(start, end - start));
        }
        if (result != NmeaNoError)
            return result;
        start = end + 1;
    }
    for (; i < count; ++i) {
        ValidatedProperty* missing = field(i);
        if (missing && missing->isValid())
            missing->setValid(false);
    }
    return NmeaNoError;
}

int NmeaMessage::receiveField(int index, const QString& text)
{
    ValidatedProperty* target = field(index);
    if (!target)
        return NmeaNoError;
    switch (target->setStringValue(text)) {
    case ValidatedPropertyErrorType::InvalidValue:
        qDebug().noquote() << "invalid value" << metaObject()->property(index + 1).name();
        qDebug().noquote() << m_type + "  error in NmeaMessage::deserializeParamaters";
        return NmeaInvalidValue;
    case ValidatedPropertyErrorType::WrongFieldLength:
        qDebug().noquote() << "wrong field length";
        qDebug().noquote() << m_type + "  error in NmeaMessage::deserializeParamaters";
        return NmeaWrongFieldLength;
    case ValidatedPropertyErrorType::EmptyField:
        if (target->isValid())
            target->setValid(false);
        break;
    case ValidatedPropertyErrorType::NoError:
        break;
    }
    return NmeaNoError;
}

QString NmeaMessage::serializeParameters() const
{
    if (!m_body.isEmpty())
        return m_body;
    QString text;
    const int count = fieldCount();
    text.reserve(8 * count);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        if (const ValidatedProperty* source = field(i))
            text += source->getStringValue();
    }
    return text;
}

QString NmeaMessage::getMessageBody() const
{
    return m_body.isEmpty() ? serializeParameters() : m_body;
}

QString NmeaMessage::getCompleteMessage() const
{
    // Built in one text: "$", the covered part, then checksum and line end.
    const QString body = serializeParameters();
    QString complete;
    complete.reserve(m_id.size() + m_type.size() + body.size() + 7);
    complete += QLatin1Char('$');
    complete += m_id;
    complete += m_type;
    complete += QLatin1Char(',');
    complete += body;
    const QString checksum = CRC8::calculateChecksum(QStringView(complete).mid(1));
    complete += QLatin1Char('*');
    complete += checksum;
    complete += QLatin1String("\r\n");
    return complete;
}

int NmeaMessage::validateMessage(QString sentence)
{
    if (sentence.length() > 82 && !mayBeLongerThan82(sentence))
        return NmeaTooLong;
    if (sentence.isEmpty())
        return NmeaFramingError;
    if (sentence.at(0) != QLatin1Char('$') && sentence.at(0) != QLatin1Char('!'))
        return NmeaFramingError;
    const QLatin1String lineEnd("\r\n");
    if (sentence.length() < 3 || !sentence.endsWith(lineEnd))
        return NmeaFramingError;
    // The usual sentence has its only CR LF at the end and is checked in
    // place; one with more line ends loses them all first.
    if (firstLineEnd(sentence) != sentence.length() - 2) {
        sentence.remove(0, 1);
        sentence.remove(QStringLiteral("\r\n"));
        return checkCoveredText(QStringView(sentence));
    }
    return checkCoveredText(QStringView(sentence).mid(1, sentence.length() - 3));
}

int NmeaMessage::checkCoveredText(QStringView text)
{
    const int star = text.indexOf(QLatin1Char('*'));
    if (star < 0 || text.length() != star + 3)
        return NmeaChecksumError;
    // Some receivers write the checksum digits in lower case; the value counts.
    // Only a to f can become hex digits in upper case.
    QChar digits[2] = {text.at(star + 1), text.at(star + 2)};
    for (QChar& digit : digits) {
        if (digit >= QLatin1Char('a') && digit <= QLatin1Char('f'))
            digit = QChar(static_cast<ushort>(digit.unicode() - ('a' - 'A')));
    }
    if (!CRC8::matches(text.left(star), QStringView(digits, 2)))
        return NmeaChecksumError;

    const int comma = text.indexOf(QLatin1Char(','));
    const int addressLength = comma < 0 ? text.length() : comma;
    if (text.startsWith(QLatin1Char('P'))) {
        if (addressLength < 5)
            return NmeaAddressFieldError;
    } else if (addressLength != 5) {
        return NmeaAddressFieldError;
    }
    return NmeaNoError;
}

void NmeaMessage::cloneProperties(NmeaMessage* other)
{
    if (!other)
        return;
    const int count = qMin(fieldCount(), other->fieldCount());
    for (int i = 0; i < count; ++i) {
        ValidatedProperty* target = field(i);
        if (target)
            target->copyValueAndValidityFrom(other->field(i));
    }
}

void NmeaMessage::setIntegrityOkForAllProperties(bool ok)
{
    const int count = fieldCount();
    for (int i = 0; i < count; ++i) {
        if (ValidatedProperty* target = field(i))
            target->setIntegrityOk(ok);
    }
}
