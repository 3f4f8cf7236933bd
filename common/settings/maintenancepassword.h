#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class ESKX40Setup;

// The maintenance password, kept in the junction-box setup as a salted hash
// ("pbkdf2sha256:<iterations>:<salt hex>:<key hex>"), never as text. Wrong
// entries lock further attempts out for a growing time (1 s, doubling up to
// 60 s); attempts within that time are refused unchecked, so guessing is slow
// and nothing ever waits. Neither the typed text nor the stored hash is logged.
class MaintenancePassword
{
public:
    // Milliseconds on a steady clock; tests pass their own.
    using Clock = std::function<qint64()>;

    enum class Outcome { Accepted, Wrong, LockedOut };

    // The hash of the factory password "quintal".
    static const QString DefaultHash;

    // The setup is not owned and is read at every check, so a changed
    // setting counts at once. Without a clock a steady clock is used.
    explicit MaintenancePassword(const ESKX40Setup* setup, Clock clock = Clock());

    // True only for the right password outside a lock-out.
    bool verify(const QString& typed);
    Outcome check(const QString& typed);

    // What is left of the lock-out, 0 when attempts are taken.
    qint64 lockOutRemainingMs() const;
    int wrongEntriesInARow() const { return m_wrong_in_a_row; }

    // The stored form of a password, with a new random salt.
    static QString hashed(const QString& password);
    static QString hashed(const QString& password, const QByteArray& salt, int iterations);
    // True when the text has the stored form (what the setting accepts).
    static bool isHashText(const QString& text);
    // True when the password gives the stored hash.
    static bool matches(const QString& storedHash, const QString& typed);

private:
    qint64 now() const;

    const ESKX40Setup* m_setup;
    Clock m_clock;
    int m_wrong_in_a_row = 0;
    qint64 m_locked_until = 0;
};
