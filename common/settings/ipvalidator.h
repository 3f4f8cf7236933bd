#pragma once

#include "validator.h"

// Accepts a unicast IPv4 address in dotted decimal form and tells whether it
// lies in an approved private range (10/8, 172.16/12, 192.168/16) and whether
// it is a preferred one (172.16/12, 192.168/16). The flags describe the last
// text checked; read them right after validate().
class IpValidator : public Validator
{
public:
    explicit IpValidator(const QString& message);

    bool validate(const QString& text) const override;

    bool isApproved() const { return m_approved; }
    bool isPreferred() const { return m_preferred; }
    QString getUnapprovedValueMessage() const { return m_unapproved_message; }

private:
    bool accept(bool approved, bool preferred) const;

    mutable bool m_approved = true;
    mutable bool m_preferred = true;
    QString m_unapproved_message;
};
