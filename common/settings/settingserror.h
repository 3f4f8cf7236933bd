#pragma once

#include <stdexcept>
#include <QString>

// A programming error in a fixed definition or record class (a default that
// does not convert, a field that does not exist, the reserved object name).
// It ends the construction or operation that met it.
class SettingsError : public std::runtime_error
{
public:
    explicit SettingsError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromStdString(what()); }
};
