#include "validatedproperty.h"

#include "validatorshortcut.h"

#include <QDoubleValidator>
#include <QIntValidator>
#include <QRegularExpressionValidator>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QValidator>

#include <climits>
#include <memory>
#include <mutex>
#include <vector>

QTimer* ValidatedProperty::m_validity_timer = nullptr;

namespace {

// A validator of the same kind and settings as source, owned by parent.
QValidator* copyOfValidator(const QValidator* source, QObject* parent)
{
    QValidator* copy = nullptr;
    if (const auto* real = qobject_cast<const QDoubleValidator*>(source)) {
        auto* typed = new QDoubleValidator(real->bottom(), real->top(), real->decimals(), parent);
        typed->setNotation(real->notation());
        copy = typed;
    } else if (const auto* whole = qobject_cast<const QIntValidator*>(source)) {
        copy = new QIntValidator(whole->bottom(), whole->top(), parent);
    } else if (const auto* pattern = qobject_cast<const QRegularExpressionValidator*>(source)) {
        copy = new QRegularExpressionValidator(pattern->regularExpression(), parent);
    }
    if (copy)
        copy->setLocale(source->locale());
    return copy;
}

} // namespace

// The fields of one thread whose validity lapse runs, with the receiver
// that brings the timer's ticks into that thread.
struct ValidatedProperty::LapseList
{
    std::vector<ValidatedProperty*> fields;
    std::unique_ptr<QObject> receiver;
    // The thread whose list this is, noted on its first use.
    QThread* thread = nullptr;

    ~LapseList()
    {
        // The thread ends: its fields stop lapsing, as a field whose thread
        // has ended gets no more ticks.
        for (ValidatedProperty* field : fields) {
            field->m_lapse_list = nullptr;
            field->m_lapse_index = -1;
        }
    }
};

ValidatedProperty::ValidatedProperty(QObject* parent, QValidator* validator, int fixedLength,
                                     int maxFieldLength, bool canBeNullField, int validityLimit)
    : QObject(parent)
    , m_validator(validator)
    , m_fixed_length(fixedLength)
    , m_max_field_length(maxFieldLength)
    , m_can_be_null(canBeNullField)
    , m_validity_limit(validityLimit)
{
    if (m_validator && !m_validator->parent())
        m_validator->setParent(this);

    // One timer for the whole process, in the thread of the first field.
    static std::once_flag created;
    std::call_once(created, [] {
        m_validity_timer = new QTimer;
        m_validity_timer->start(1000);
    });
}

QValidator* ValidatedProperty::validator() const
{
    if (!m_validator && m_shared_validator) {
        auto* self = const_cast<ValidatedProperty*>(this);
        self->m_validator = copyOfValidator(m_shared_validator, self);
    }
    return m_validator;
}

ValidatedProperty::~ValidatedProperty()
{
    stopLapse();
}

void ValidatedProperty::followValidityTimer()
{
    // Following only while a lapse runs keeps building and dropping the many
    // short-lived fields of received sentences cheap.
    if (m_valid && m_validity_limit >= 0)
        startLapse();
    else
        stopLapse();
}

void ValidatedProperty::startLapse()
{
    if (m_lapse_list || m_lapse_connected)
        return;
    LapseList& list = lapseListOfThisThread();
    if (!list.thread)
        list.thread = QThread::currentThread();
    if (thread() != list.thread) {
        m_lapse_connected = true;
        connect(m_validity_timer, &QTimer::timeout, this, &ValidatedProperty::increaseValidityCounter);
        return;
    }
    if (!list.receiver) {
        list.receiver.reset(new QObject);
        LapseList* listed = &list;
        connect(m_validity_timer, &QTimer::timeout, list.receiver.get(), [listed] { tickLapses(listed); });
    }
    m_lapse_list = &list;
    m_lapse_index = static_cast<int>(list.fields.size());
    list.fields.push_back(this);
}

void ValidatedProperty::stopLapse()
{
    if (m_lapse_connected) {
        m_lapse_connected = false;
        disconnect(m_validity_timer, &QTimer::timeout, this, &ValidatedProperty::increaseValidityCounter);
    }
    if (!m_lapse_list)
        return;
    // The last listed field takes the place of this one.
    std::vector<ValidatedProperty*>& fields = m_lapse_list->fields;
    ValidatedProperty* last = fields.back();
    fields[static_cast<size_t>(m_lapse_index)] = last;
    last->m_lapse_index = m_lapse_index;
    fields.pop_back();
    m_lapse_list = nullptr;
    m_lapse_index = -1;
}

ValidatedProperty::LapseList& ValidatedProperty::lapseListOfThisThread()
{
    thread_local LapseList list;
    return list;
}

void ValidatedProperty::tickLapses(LapseList* list)
{
    // A tick may end lapses, start others or delete fields: it works on a
    // guarded copy of the list.
    std::vector<QPointer<ValidatedProperty>> fields(list->fields.begin(), list->fields.end());
    for (const QPointer<ValidatedProperty>& field : fields) {
        if (field && field->m_lapse_list == list)
            field->increaseValidityCounter();
    }
}

QTimer* ValidatedProperty::getValidity_timer()
{
    return m_validity_timer;
}

void ValidatedProperty::setValid(bool valid)
{
    m_valid = valid;
    m_validity_counter = 0;
    followValidityTimer();
    emit valueChanged();
}

QString ValidatedProperty::getInvalidString() const
{
    return m_can_be_null ? QString() : m_default_string_value;
}

void ValidatedProperty::increaseValidityCounter()
{
    if (m_validity_limit < 0)
        return;
    if (m_validity_counter < INT_MAX)
        ++m_validity_counter;
    if (m_validity_counter > m_validity_limit && m_valid)
        setValid(false);
}

void ValidatedProperty::copyParametersFrom(ValidatedProperty* source)
{
    if (!source)
        return;
    m_valid = source->m_valid;
    m_integrity_ok = source->m_integrity_ok;
    m_fixed_length = source->m_fixed_length;
    m_max_field_length = source->m_max_field_length;
    m_can_be_null = source->m_can_be_null;
    m_validity_counter = 0;
    followValidityTimer();
}

ValidatedPropertyErrorType ValidatedProperty::checkReceivedText(const QString& text) const
{
    if (text.isEmpty())
        return m_can_be_null ? ValidatedPropertyErrorType::EmptyField : ValidatedPropertyErrorType::InvalidValue;

    const int sign = text.at(0) == QLatin1Char('-') ? 1 : 0;
    if (m_max_field_length > 0 && text.length() > m_max_field_length + sign)
        return ValidatedPropertyErrorType::WrongFieldLength;
    if (m_fixed_length > 0 && text.length() != m_fixed_length + sign)
        return ValidatedPropertyErrorType::WrongFieldLength;

    // The shared validator's known answer, unless the field has its own.
    if (!m_validator && m_shared_shortcut) {
        switch (m_shared_shortcut->answer(text)) {
        case ValidatorShortcut::Answer::Accepted:
            return ValidatedPropertyErrorType::NoError;
        case ValidatorShortcut::Answer::Refused:
            return ValidatedPropertyErrorType::InvalidValue;
        case ValidatorShortcut::Answer::AskValidator:
            break;
        }
    }
    if (const QValidator* validator = activeValidator()) {
        QString copy = text;
        int pos = 0;
        if (validator->validate(copy, pos) != QValidator::Acceptable)
            return ValidatedPropertyErrorType::InvalidValue;
    }
    return ValidatedPropertyErrorType::NoError;
}

void ValidatedProperty::adoptValidityOf(const ValidatedProperty* source)
{
    setIntegrityOk(source->isIntegrityOk());
    setValid(source->isValid());
}
