/*
 * Checks typed maintenance passwords against a PBKDF2-SHA256 hash and makes new hashes in the same
 * colon-separated form. The hash comes from the junction-box setup, or from the built-in default
 * when there is no setup. check counts wrong entries in a row and keeps a lock-out deadline on the
 * injected clock or the steady clock. While that deadline lies ahead, it answers LockedOut without
 * deriving anything. A stored text that fails isHashText never matches, so a malformed setting
 * refuses every password.
 */
#include "maintenancepassword.h"

#include "eskx40setup.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

const QString MaintenancePassword::DefaultHash = QStringLiteral(
    "pbkdf2sha256:10000:6b3f1e9a27c4d05812ae7b90f3c6d241:"
    "ba173908a69b13e7746095be50926662b3baa1af973c52947f250e3023133d20");

namespace {
const QString kScheme = QStringLiteral("pbkdf2sha256");
constexpr int kIterations = 10000;
// A stored count outside this range would make one check take too long (or
// say too little): such a text is no valid hash.
constexpr int kFewestIterations = 1000;
constexpr int kMostIterations = 100000;
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
constexpr qint64 kFirstLockOutMs = 1000;
constexpr qint64 kLongestLockOutMs = 60000;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kKeyBytes);
}

// Compares in a time that does not depend on where the texts differ.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    // Texts of different lengths return at once; only equal lengths reach the loop.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    // OR-ing every XOR means the loop runs past the first difference, so it always walks the full
    // length.
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

qint64 steadyMs()
{
    // The timer starts at the first call, so times count from then; the lock-out only uses
    // differences between them.
    static QElapsedTimer started;
    if (!started.isValid())
        started.start();
    return started.elapsed();
}
} // namespace

MaintenancePassword::MaintenancePassword(const ESKX40Setup* setup, Clock clock)
    : m_setup(setup)
    , m_clock(std::move(clock))
{
}

qint64 MaintenancePassword::now() const
{
    return m_clock ? m_clock() : steadyMs();
}

bool MaintenancePassword::verify(const QString& typed)
{
    return check(typed) == Outcome::Accepted;
}

MaintenancePassword::Outcome MaintenancePassword::check(const QString& typed)
{
    // Attempts are refused before any hashing, so an attempt during the lock-out costs no
    // derivation and does not count as wrong.
    if (lockOutRemainingMs() > 0)
        return Outcome::LockedOut;
    const QString stored = m_setup ? m_setup->getMaintenancePasswordHash() : DefaultHash;
    // A right entry clears both the count and the deadline.
    if (matches(stored, typed)) {
        m_wrong_in_a_row = 0;
        m_locked_until = 0;
        return Outcome::Accepted;
    }
    ++m_wrong_in_a_row;
    // The lock-out is 1 s shifted left by the number of wrong entries minus one, capped at 60 s.
    // The 1st wrong entry gives 1 s, the 2nd 2 s and the 6th 32 s. The 7th and later give 64 s,
    // cut to 60 s, and capping the shift at 6 keeps it bounded.
    const int doublings = std::min(m_wrong_in_a_row - 1, 6);
    m_locked_until = now() + std::min(kFirstLockOutMs << doublings, kLongestLockOutMs);
    return Outcome::Wrong;
}

qint64 MaintenancePassword::lockOutRemainingMs() const
{
    return std::max<qint64>(0, m_locked_until - now());
}

QString MaintenancePassword::hashed(const QString& password)
{
    QByteArray salt(kSaltBytes, '\0');
    // The 16 salt bytes are filled as four 32-bit words from the system generator.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    return hashed(password, salt, kIterations);
}

QString MaintenancePassword::hashed(const QString& password, const QByteArray& salt, int iterations)
{
    // With 10000 iterations and a 16-byte salt, this joins the scheme, "10000", 32 hex digits of
    // salt and 64 of key with colons.
    return QStringList{kScheme, QString::number(iterations), QString::fromLatin1(salt.toHex()),
                       QString::fromLatin1(derive(password, salt, iterations).toHex())}
        .join(QLatin1Char(':'));
}

bool MaintenancePassword::isHashText(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral("^pbkdf2sha256:([1-9][0-9]{3,5}):(?:[0-9a-f]{2}){8,64}:(?:[0-9a-f]{2}){32}$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    const int iterations = match.captured(1).toInt();
    return iterations >= kFewestIterations && iterations <= kMostIterations;
}

bool MaintenancePassword::matches(const QString& storedHash, const QString& typed)
{
    if (!isHashText(storedHash))
        return false;
    // Once isHashText has passed, the split always gives four parts of valid hex, so these indexes
    // are in range.
    const QStringList parts = storedHash.split(QLatin1Char(':'));
    const QByteArray salt = QByteArray::fromHex(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts.at(3).toLatin1());
    return sameBytes(derive(typed, salt, parts.at(1).toInt()), expected);
}
