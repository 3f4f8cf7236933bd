#pragma once

#include <QString>
#include <QStringList>

// The settings that must not leave the unit except to its own display over
// the internal link: the maintenance password's hash and the trusted SFI.
class SecretSettings
{
public:
    static const QStringList& fieldNames();
    // A settings text for other units: a whole-object text without the
    // secret fields' entries, a single-property text of a secret field as
    // nothing; other texts as they are.
    static QString withoutSecrets(const QString& text);
    static bool carriesSecret(const QString& text) { return withoutSecrets(text) != text; }
};
