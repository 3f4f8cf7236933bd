/*
 * Checks a dotted IPv4 text and classifies it, keeping the result in mutable flags. validate
 * splits the text into four fields and reads each with readField. It then refuses octets above
 * 255, host parts 0 and 255, and the group 239.192.0.x for x up to 64. Finally it sets the
 * approved and preferred flags from the first octet through accept.
 */
#include "ipvalidator.h"

#include <QStringList>

namespace {
// One field of a dotted address: digits only, no sign, blank or leading zero
// (interface tools read "010" as octal), at most three of them.
bool readField(const QString& text, int* value)
{
    // For example, "010" and "1000" are refused, while "0" is allowed.
    if (text.isEmpty() || text.size() > 3 || (text.size() > 1 && text.at(0) == QLatin1Char('0')))
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    *value = text.toInt();
    return true;
}
} // namespace

IpValidator::IpValidator(const QString& message)
    : Validator(message)
    , m_unapproved_message(QStringLiteral("Unapproved IP address, approved ranges are:\n"
                                          "(10.0.0.0 - 10.255.255.255),\n"
                                          "(172.16.0.0 - 172.31.255.255),\n"
                                          "(192.168.0.0 - 192.168.255.255)"))
{
}

// Always returns true, so each classification branch can end in one return.
bool IpValidator::accept(bool approved, bool preferred) const
{
    m_approved = approved;
    m_preferred = preferred;
    return true;
}

bool IpValidator::validate(const QString& text) const
{
    // KeepEmptyParts keeps the count honest: "1..2.3" gives four fields, and readField then
    // refuses the empty one.
    const QStringList fields = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (fields.size() != 4) {
        m_approved = false;
        return false;
    }
    int v[4];
    for (int i = 0; i < 4; ++i) {
        if (!readField(fields.at(i), &v[i]))
            return false;
    }
    const int a = v[0], b = v[1], c = v[2], d = v[3];
    if (a > 255 || b > 255 || c > 255 || d < 1 || d > 254) {
        m_approved = false;
        return false;
    }
    if (a == 239) {
        // The IEC 61162-450 multicast groups.
        if (b == 192 && c == 0 && d <= 64) {
            m_approved = false;
            return false;
        }
        return accept(false, false);
    }
    if (a == 10)
        return accept(true, false);
    if (a == 172)
        return b >= 16 && b <= 31 ? accept(true, true) : accept(false, false);
    if (a == 192)
        return b == 168 ? accept(true, true) : accept(false, false);
    return accept(false, false);
}
