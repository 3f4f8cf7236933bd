#pragma once

#include <QString>

// Decides whether a text entered for one settings field is acceptable and
// gives the message shown when it is not. The base accepts every text.
class Validator
{
public:
    explicit Validator(const QString& message);
    virtual ~Validator();

    virtual bool validate(const QString& text) const;
    virtual QString validationMessage() const;

    // Handed to the on-screen keyboard; nothing sets it so far.
    QString format() const { return m_format; }
    void setFormat(const QString& format);
    void setValidation_message(const QString& message);

protected:
    // The message with "%1" and "%2" replaced by the two bounds.
    static QString withBounds(const QString& message, const QString& min, const QString& max);

    // Mutable: a validator may record in validate() why it refused a text.
    mutable QString m_validation_message;
    QString m_format;
};
