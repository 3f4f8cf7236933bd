#include "nmeamessage.h"

#include "nmea/crc8.h"
#include "settings/settingserror.h"
#include "settings/validatedfloatproperty.h"
#include "settings/validatedintproperty.h"
#include "settings/validatedstringproperty.h"

#include <QDebug>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QMetaClassInfo>
#include <QMetaProperty>
#include <QRegularExpressionValidator>

namespace {

// The keys of a field definition with their defaults.
struct FieldDefinition
{
    QString type;
    int fixedLength = 0;
    int maxFieldLength = 0;
    int fixedDigitsBeforePoint = 0;
    int leastDecimalsReceived = 0;
    int sendDecimals = 1;
    QString validator;
    int validityLimit = 10;
    bool canBeNullField = true;
    QString defaultValue;
};

const char* const FieldErrorPrefix = "void NmeaMessage::initializeProperties(): ";

[[noreturn]] void definitionError(const QString& debugLine, const char* error)
{
    qDebug().noquote() << debugLine;
    throw SettingsError(QString::fromLatin1(error));
}

FieldDefinition parseDefinition(const QString& propertyName, const QString& text)
{
    FieldDefinition definition;
    for (const QString& token : text.split(QLatin1Char(' '))) {
        const QStringList keyAndValue = token.split(QLatin1Char('='));
        const QString key = keyAndValue.at(0);
        const QString value = keyAndValue.value(1);

        int* number = nullptr;
        if (key == QLatin1String("fixedLength"))
            number = &definition.fixedLength;
        else if (key == QLatin1String("maxFieldLength"))
            number = &definition.maxFieldLength;
        else if (key == QLatin1String("fixedDigitsBeforePoint"))
            number = &definition.fixedDigitsBeforePoint;
        else if (key == QLatin1String("leastDecimalsReceived"))
            number = &definition.leastDecimalsReceived;
        else if (key == QLatin1String("sendDecimals"))
            number = &definition.sendDecimals;
        else if (key == QLatin1String("validityLimit"))
            number = &definition.validityLimit;

        if (number) {
            bool ok = false;
            *number = value.toInt(&ok, 10);
            if (!ok)
                definitionError(QLatin1String(FieldErrorPrefix) + "classinfo error: " + propertyName + " " + key,
                                "void NmeaMessage::initializeProperties(): classinfo error!");
        } else if (key == QLatin1String("type")) {
            definition.type = value;
        } else if (key == QLatin1String("validator")) {
            definition.validator = value;
        } else if (key == QLatin1String("defaultValue")) {
            definition.defaultValue = value;
        } else if (key == QLatin1String("canBeNullField") && value == QLatin1String("false")) {
            definition.canBeNullField = false;
        } else {
            definitionError(QLatin1String(FieldErrorPrefix) + "classinfo field error: " + propertyName + " " + key,
                            "void NmeaMessage::initializeProperties(): classinfo field error!");
        }
    }
    return definition;
}

// Takes the text of field index of a received body. A field the sentence left
// empty or did not carry at all is invalid: a default value is what we send
// when we have nothing, never what we received.
ValidatedPropertyErrorType receiveField(ValidatedProperty* field, const QStringList& parts, int index)
{
    const ValidatedPropertyErrorType result =
        index < parts.size() ? field->setStringValue(parts.at(index)) : ValidatedPropertyErrorType::EmptyField;
    if (result == ValidatedPropertyErrorType::EmptyField && field->isValid())
        field->setValid(false);
    return result;
}

// High-precision receivers write positions longer than 82 characters. These
// are taken up to what one datagram carries (1460 bytes less its 6-byte
// header); everything else, and everything we send, keeps the 82.
bool mayBeLongerThan82(const QString& sentence)
{
    static const QStringList positionTypes = {QStringLiteral("GGA,"), QStringLiteral("RMC,"),
                                              QStringLiteral("GLL,")};
    return sentence.length() <= 1454 && positionTypes.contains(sentence.mid(3, 4));
}

bool readBounds(const QString& validatorText, double* bottom, double* top)
{
    const QStringList items = validatorText.split(QLatin1Char(';'));
    bool bottomOk = false;
    bool topOk = false;
    *bottom = items.value(0).toDouble(&bottomOk);
    *top = items.value(1).toDouble(&topOk);
    return bottomOk && topOk;
}

} // namespace

QValidator* createValidator(const QString& type, const QString& validatorText)
{
    if (validatorText.isEmpty())
        return nullptr;
    const QLocale english(QLocale::English, QLocale::AnyCountry);
    QValidator* validator = nullptr;
    double bottom = 0.0;
    double top = 0.0;
    if (type == QLatin1String("float")) {
        if (!readBounds(validatorText, &bottom, &top))
            definitionError("QValidator *NmeaMessage::createValidator: classinfo error : " + validatorText,
                            "QValidator *NmeaMessage::createValidator: classinfo error!");
        validator = new QDoubleValidator(bottom, top, 1000);
        static_cast<QDoubleValidator*>(validator)->setNotation(QDoubleValidator::StandardNotation);
    } else if (type == QLatin1String("int")) {
        if (!readBounds(validatorText, &bottom, &top))
            definitionError("QValidator *NmeaMessage::createValidator: classinfo error: " + validatorText,
                            "QValidator *NmeaMessage::createValidator: classinfo error!");
        validator = new QIntValidator(static_cast<int>(bottom), static_cast<int>(top));
    } else if (type == QLatin1String("string")) {
        validator = new QRegularExpressionValidator(QRegularExpression(validatorText));
    } else {
        definitionError("QValidator *NmeaMessage::createValidator: classinfo type error: " + validatorText,
                        "QValidator *NmeaMessage::createValidator: classinfo type error!");
    }
    validator->setLocale(english);
    return validator;
}

void initializePropertiesOfObject(QObject* object)
{
    static const int registered = qRegisterMetaType<ValidatedProperty*>("ValidatedProperty *");
    Q_UNUSED(registered);

    const QMetaObject* meta = object->metaObject();
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        const QString infoName =
            i - 1 < meta->classInfoCount() ? QString::fromLatin1(meta->classInfo(i - 1).name()) : QString();
        if (infoName != name)
            definitionError(QLatin1String(FieldErrorPrefix) + "classinfo name and property name don't match: " + name,
                            "void NmeaMessage::initializeProperties(): classinfo name and property name don't match!");

        const FieldDefinition definition =
            parseDefinition(name, QString::fromLatin1(meta->classInfo(i - 1).value()));
        QValidator* validator = createValidator(definition.type, definition.validator);

        ValidatedProperty* field = nullptr;
        if (definition.type == QLatin1String("float")) {
            auto* typed = new ValidatedFloatProperty(object, static_cast<QDoubleValidator*>(validator),
                                                     definition.fixedLength, definition.maxFieldLength,
                                                     definition.canBeNullField, definition.validityLimit,
                                                     definition.fixedDigitsBeforePoint,
                                                     definition.leastDecimalsReceived, definition.sendDecimals);
            if (!definition.defaultValue.isEmpty())
                typed->setValue(definition.defaultValue.toFloat());
            field = typed;
        } else if (definition.type == QLatin1String("int")) {
            auto* typed = new ValidatedIntProperty(object, static_cast<QIntValidator*>(validator),
                                                   definition.fixedLength, definition.maxFieldLength,
                                                   definition.canBeNullField, definition.validityLimit);
            if (!definition.defaultValue.isEmpty())
                typed->setValue(definition.defaultValue.toInt(nullptr, 10));
            field = typed;
        } else {
            auto* typed = new ValidatedStringProperty(object, static_cast<QRegularExpressionValidator*>(validator),
                                                      definition.fixedLength, definition.maxFieldLength,
                                                      definition.canBeNullField, definition.validityLimit);
            if (!definition.defaultValue.isEmpty())
                typed->setValue(definition.defaultValue);
            field = typed;
        }
        if (!definition.defaultValue.isEmpty())
            field->setDefault_string_value(definition.defaultValue);
        if (validator)
            validator->setParent(field);
        property.write(object, QVariant::fromValue(field));
    }
}

NmeaMessage::NmeaMessage(const QString& id, const QString& type, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_type(type)
{
}

int NmeaMessage::fieldCount() const
{
    return metaObject()->propertyCount() - 1;
}

ValidatedProperty* NmeaMessage::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        return nullptr;
    return metaObject()->property(index + 1).read(this).value<ValidatedProperty*>();
}

ValidatedProperty* NmeaMessage::field(const char* name) const
{
    const int index = metaObject()->indexOfProperty(name);
    if (index < 1)
        return nullptr;
    return metaObject()->property(index).read(this).value<ValidatedProperty*>();
}

int NmeaMessage::deserializeParameters(const QString& body)
{
    m_body = body;
    const QStringList parts = body.split(QLatin1Char(','));
    const int count = fieldCount();
    for (int i = 0; i < count; ++i) {
        ValidatedProperty* target = field(i);
        if (!target)
            continue;
        const ValidatedPropertyErrorType result = receiveField(target, parts, i);
        if (result == ValidatedPropertyErrorType::InvalidValue) {
            qDebug().noquote() << "invalid value" << metaObject()->property(i + 1).name();
            qDebug().noquote() << m_type + "  error in NmeaMessage::deserializeParamaters";
            return NmeaInvalidValue;
        }
        if (result == ValidatedPropertyErrorType::WrongFieldLength) {
            qDebug().noquote() << "wrong field length";
            qDebug().noquote() << m_type + "  error in NmeaMessage::deserializeParamaters";
            return NmeaWrongFieldLength;
        }
    }
    return NmeaNoError;
}

QString NmeaMessage::serializeParameters() const
{
    if (!m_body.isEmpty())
        return m_body;
    QStringList texts;
    const int count = fieldCount();
    texts.reserve(count);
    for (int i = 0; i < count; ++i) {
        const ValidatedProperty* source = field(i);
        texts.append(source ? source->getStringValue() : QString());
    }
    return texts.join(QLatin1Char(','));
}

QString NmeaMessage::getMessageBody() const
{
    return m_body.isEmpty() ? serializeParameters() : m_body;
}

QString NmeaMessage::getCompleteMessage() const
{
    const QString covered = m_id + m_type + QLatin1Char(',') + serializeParameters();
    return QLatin1Char('$') + covered + QLatin1Char('*') + CRC8::calculateChecksum(covered) + QStringLiteral("\r\n");
}

int NmeaMessage::validateMessage(QString sentence)
{
    if (sentence.length() > 82 && !mayBeLongerThan82(sentence))
        return NmeaTooLong;
    if (sentence.isEmpty())
        return NmeaFramingError;
    if (sentence.at(0) != QLatin1Char('$') && sentence.at(0) != QLatin1Char('!'))
        return NmeaFramingError;
    sentence.remove(0, 1);
    if (!sentence.endsWith(QLatin1String("\r\n")))
        return NmeaFramingError;
    sentence.remove(QStringLiteral("\r\n"));

    const int star = sentence.indexOf(QLatin1Char('*'));
    if (star < 0 || sentence.length() != star + 3)
        return NmeaChecksumError;
    // Some receivers write the checksum digits in lower case; the value counts.
    if (CRC8::calculateChecksum(sentence.left(star)).compare(sentence.mid(star + 1, 2), Qt::CaseInsensitive) != 0)
        return NmeaChecksumError;

    const QString address = sentence.section(QLatin1Char(','), 0, 0);
    if (sentence.startsWith(QLatin1Char('P'))) {
        if (address.length() < 5)
            return NmeaAddressFieldError;
    } else if (address.length() != 5) {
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
