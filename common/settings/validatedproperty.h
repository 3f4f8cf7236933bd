#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class QTimer;
class QValidator;
class ValidatorShortcut;

// Result of setting a sentence field from received text.
enum class ValidatedPropertyErrorType {
    NoError = 0,          // accepted: value stored, field valid
    EmptyField = 1,       // empty text in a field that may be null: field unchanged
    InvalidValue = 2,     // empty text where null is not allowed, refused or unconvertible text
    WrongFieldLength = 3  // a length or digit-count rule is broken
};

// One field of an NMEA sentence or one value of a navigation store: a typed
// value with the rules of its text form, a validity flag that lapses after a
// number of ticks of one shared 1000 ms timer, and an integrity flag.
class ValidatedProperty : public QObject
{
    Q_OBJECT
public:
    // The field becomes the validator's parent when it has none.
    ValidatedProperty(QObject* parent, QValidator* validator, int fixedLength, int maxFieldLength,
                      bool canBeNullField, int validityLimit);
    ~ValidatedProperty() override;

    virtual void copyParametersFrom(ValidatedProperty* source);
    virtual void copyValueAndValidityFrom(ValidatedProperty* source) = 0;
    // The value as a variant travels in its text form, both ways.
    virtual QVariant getVariantValue() const { return QVariant(getStringValue()); }
    virtual ValidatedPropertyErrorType setVariantValue(const QVariant& value) { return setStringValue(value.toString()); }
    virtual QString getStringValue() const = 0;
    virtual ValidatedPropertyErrorType setStringValue(const QString& text) = 0;

    bool isValid() const { return m_valid; }
    // Stores the flag, restarts the lapse time and always emits valueChanged().
    void setValid(bool valid);

    bool isIntegrityOk() const { return m_integrity_ok; }
    void setIntegrityOk(bool ok) { m_integrity_ok = ok; }

    int getFieldLength() const { return m_fixed_length; }
    void setFieldLength(int length) { m_fixed_length = length; }
    int getMaxFieldLength() const { return m_max_field_length; }
    bool canBeNull() const { return m_can_be_null; }
    int getValidityLimit() const { return m_validity_limit; }
    int getValidityCounter() const { return m_validity_counter; }

    QString getDefault_string_value() const { return m_default_string_value; }
    void setDefault_string_value(const QString& text) { m_default_string_value = text; }

    // The text sent for an invalid value: empty when the field may be null.
    QString getInvalidString() const;

    // The field's own validator. A field that checks with a shared one gets
    // its own copy (its child) on this first request, and checks with that.
    QValidator* validator() const;
    // Lets the field check with a validator that other fields share and
    // nobody changes, and with that validator's known answers when given;
    // both stay with their owner.
    void setSharedValidator(const QValidator* validator, const ValidatorShortcut* shortcut = nullptr)
    {
        m_shared_validator = validator;
        m_shared_shortcut = shortcut;
    }

    // The timer shared by every field; null until the first field exists.
    static QTimer* getValidity_timer();

signals:
    void valueChanged();

protected slots:
    void increaseValidityCounter();

protected:
    // Steps common to every kind before the text is converted: the null rule,
    // the length rules and the validator. NoError means "go on".
    ValidatedPropertyErrorType checkReceivedText(const QString& text) const;
    // Takes the source's integrity and validity (its value is copied by the kind).
    void adoptValidityOf(const ValidatedProperty* source);
    // The validator the field checks with: its own, else the shared one.
    const QValidator* activeValidator() const { return m_validator ? m_validator : m_shared_validator; }
    // A field follows the shared timer only while its validity can lapse.
    void followValidityTimer();

    QValidator* m_validator = nullptr;
    const QValidator* m_shared_validator = nullptr;
    const ValidatorShortcut* m_shared_shortcut = nullptr;
    bool m_valid = false;
    bool m_integrity_ok = true;
    int m_fixed_length = 0;
    int m_max_field_length = 0;
    bool m_can_be_null = true;
    QString m_default_string_value = QStringLiteral("0");
    int m_validity_counter = 0;
    int m_validity_limit = 10;

    static QTimer* m_validity_timer;

private:
    struct LapseList;
    // The fields whose lapse runs are listed per thread, and one receiver per
    // thread follows the timer: joining and leaving a list is far cheaper than
    // a connection per field. A field used from another thread than its own
    // (rare) gets its own connection instead.
    void startLapse();
    void stopLapse();
    static LapseList& lapseListOfThisThread();
    static void tickLapses(LapseList* list);

    LapseList* m_lapse_list = nullptr;
    int m_lapse_index = -1;
    bool m_lapse_connected = false;
};

Q_DECLARE_METATYPE(ValidatedProperty*)
