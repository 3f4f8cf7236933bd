#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QTimer;

// Base of every serializable record. Beside the record's properties it keeps,
// per property name, a validity flag (the value is current), an integrity
// flag (the sender vouches for it) and a counter that lets a value expire
// when nobody refreshes it (junction-box program only).
class ValidatedObject : public QObject
{
    Q_OBJECT
public:
    // Refuses the reserved name "UNINITIALIZED" with SettingsError. With
    // superviseValidity in the junction-box program the shared 1000 ms
    // validity timer advances this object's counters.
    ValidatedObject(QObject* parent, const QString& name, bool superviseValidity);

    bool propertyIsValid(const QString& name) const;
    void setPropertyValid(const QString& name, const bool& valid);
    void setAllPropertiesValid(bool valid);

    bool propertyIntegrityIsOk(const QString& name) const;
    void setPropertyIntegrityOk(const QString& name, bool ok);

    void populateValidityHash(const bool& valid);
    void populateIntegrityHash(const bool& ok);

    void setValidityCounterLimit(int limit);
    int validityCounterLimit() const { return m_counter_limit; }

    // The timer shared by all supervised objects (created on first use).
    static QTimer* validityTimer();

protected slots:
    void increaseValidityCounters();

private:
    QList<ValidatedObject*> validatedDescendants() const;

    QHash<QString, bool> m_validity;
    QHash<QString, bool> m_integrity;
    QHash<QString, int> m_counters;
    int m_counter_limit = 10;
};
