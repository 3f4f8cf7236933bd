#pragma once

#include <QString>

// The exact text forms of the unit's network identity. Addresses go on to
// interface commands and the interface file, so only these forms are taken.
class NetworkAddressText
{
public:
    // Dotted IPv4, four decimal parts 0-255 without sign, blank or leading zero.
    static bool isIpAddress(const QString& text);
    // Six two-digit hexadecimal groups separated by ":".
    static bool isMacAddress(const QString& text);
    // The factory value of an address that was never set.
    static QString notDefined() { return QStringLiteral("-/-"); }
    // An address setter takes the exact form or the never-set marker; a
    // refusal is logged as "Refused text for <field>: <text>".
    static bool acceptedIp(const QString& field, const QString& text);
    static bool acceptedMac(const QString& field, const QString& text);
};
