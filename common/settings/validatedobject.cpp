/*
 * Keeps, per property name of a QObject record, a validity flag, an integrity flag and an age
 * counter, and lets the record expire values that nobody refreshes. The constructor refuses the
 * reserved name and, for a supervised object when SystemInformation reports the junction-box
 * program, connects to one process-wide timer ticking every 1000 ms. Each tick ages every counted
 * property, and one older than the limit is made invalid and written back so listeners see it. The
 * populate methods fill the hashes from the meta-object's properties, but only on objects with no
 * ValidatedObject descendants.
 */
#include "validatedobject.h"

#include "settingserror.h"
#include "system/systeminformation.h"

#include <QDebug>
#include <QMetaProperty>
#include <QTimer>

namespace {
const char* const kReservedName = "UNINITIALIZED";
}

ValidatedObject::ValidatedObject(QObject* parent, const QString& name, bool superviseValidity)
    : QObject(parent)
{
    // The check runs before setObjectName, so a refused object never carries the reserved name;
    // the exception ends construction.
    if (name == QLatin1String(kReservedName)) {
        qDebug().noquote() << "ValidatedObject::ValidatedObject - Object name not set for serializable class. Parent is: "
                                  + (parent ? parent->objectName() : QString());
        throw SettingsError(QStringLiteral("Object name not set for serializable class"));
    }
    setObjectName(name);
    // Without both conditions the counters are never advanced here, so properties of this object
    // never expire.
    if (superviseValidity && SystemInformation::instance().isSoftwareJB()) {
        QTimer* timer = validityTimer();
        connect(timer, &QTimer::timeout, this, &ValidatedObject::increaseValidityCounters);
        // Only the first supervised object starts the shared timer; later ones just add their own
        // connection.
        if (!timer->isActive())
            timer->start(1000);
    }
}

QTimer* ValidatedObject::validityTimer()
{
    // Built on first call, without a parent, in the calling thread; every later call returns the
    // same timer.
    static QTimer* timer = new QTimer;
    return timer;
}

bool ValidatedObject::propertyIsValid(const QString& name) const
{
    // An unknown name counts as invalid.
    return m_validity.value(name, false);
}

void ValidatedObject::setPropertyValid(const QString& name, const bool& valid)
{
    m_validity.insert(name, valid);
    // Every report, valid or not, restarts the property's age and adds the name to the counted
    // set.
    m_counters.insert(name, 0);
}

void ValidatedObject::setAllPropertiesValid(bool valid)
{
    // Only names already in the hashes change; none are added.
    for (auto it = m_validity.begin(); it != m_validity.end(); ++it)
        it.value() = valid;
    for (auto it = m_counters.begin(); it != m_counters.end(); ++it)
        it.value() = 0;
}

bool ValidatedObject::propertyIntegrityIsOk(const QString& name) const
{
    // An unknown name counts as intact.
    return m_integrity.value(name, true);
}

void ValidatedObject::setPropertyIntegrityOk(const QString& name, bool ok)
{
    m_integrity.insert(name, ok);
}

QList<ValidatedObject*> ValidatedObject::validatedDescendants() const
{
    return findChildren<ValidatedObject*>(QString(), Qt::FindChildrenRecursively);
}

void ValidatedObject::populateValidityHash(const bool& valid)
{
    const QList<ValidatedObject*> descendants = validatedDescendants();
    // A record with validated descendants passes the call down and leaves its own hashes
    // untouched.
    if (!descendants.isEmpty()) {
        for (ValidatedObject* child : descendants)
            child->populateValidityHash(valid);
        return;
    }
    const QMetaObject* meta = metaObject();
    // Index 0 is the objectName property inherited from QObject, so it is skipped.
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        m_validity.insert(name, valid);
        m_counters.insert(name, 0);
    }
}

void ValidatedObject::populateIntegrityHash(const bool& ok)
{
    const QList<ValidatedObject*> descendants = validatedDescendants();
    if (!descendants.isEmpty()) {
        for (ValidatedObject* child : descendants)
            child->populateIntegrityHash(ok);
        return;
    }
    const QMetaObject* meta = metaObject();
    for (int i = 1; i < meta->propertyCount(); ++i)
        m_integrity.insert(QString::fromLatin1(meta->property(i).name()), ok);
}

void ValidatedObject::setValidityCounterLimit(int limit)
{
    m_counter_limit = limit;
}

void ValidatedObject::increaseValidityCounters()
{
    // Expired names are gathered first and handled after the loop, so the hash is not changed
    // while it is walked.
    QStringList expired;
    for (auto it = m_counters.begin(); it != m_counters.end(); ++it) {
        ++it.value();
        // With the default limit of 10, a counter reaches 11 on the eleventh tick after its last
        // reset and expires; setPropertyValid then resets it, so it expires again after another
        // eleven ticks.
        if (it.value() > m_counter_limit)
            expired.append(it.key());
    }
    for (const QString& name : expired) {
        setPropertyValid(name, false);
        // Re-write the unchanged value so every listener re-reads it as invalid.
        const QByteArray latin = name.toLatin1();
        setProperty(latin.constData(), property(latin.constData()));
    }
}
