#pragma once

#include <QString>

// Texts that reach a setting from outside (a system name from a configuration
// sentence, a version from the transceiver, a setup-set name) end up inside
// setup lines and files, where "," "=" ";" and blanks separate fields, lists
// and words and cannot be escaped. Settings texts also travel between the
// programs inside NMEA sentences, where "$" and "!" start a sentence, "*"
// starts its checksum, "\" delimits a TAG block and "~" is reserved; nothing
// on that path escapes them either. Such texts are refused, never stored.
class LineSafeText
{
public:
    // True when the text holds no field, value or list separator, no
    // sentence delimiter or reserved character, no blank or other white
    // space and no control character.
    static bool isSafe(const QString& text);
    // isSafe(), logging "Refused text for <field>: <text>" when it is not.
    static bool accepted(const QString& field, const QString& text);
};
