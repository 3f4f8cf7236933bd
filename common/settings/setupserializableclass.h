#pragma once

#include "serializableclass.h"

#include <QElapsedTimer>
#include <QHash>

// A system setting both programs hold in step ("Type_Setup", "JB_" files).
// Changes go out as single-property texts; the junction box stamps them with
// the record's age so that the display can drop outdated ones.
class SetupSerializableClass : public SerializableClass
{
    Q_OBJECT
public:
    SetupSerializableClass(QObject* parent, const QString& name, bool superviseValidity = false);

    qint64 receivedPropertyTimestamp(const QString& name) const override;
    void setReceivedPropertyTimestamp(const QString& name, qint64 stamp) override;
    QString timestampSerializationAddition() const override;
    bool deserializeSingleProperty(const QString& text) override;
    using SerializableClass::serializeSingleProperty;
    QString serializeSingleProperty(const QString& name, const QVariant& value) override;
    QString serializeSingleProperty(const QString& name) override;
    QString serializePropertiesForCommunication(const QStringList& destinations) override;
    bool deserializePropertiesFromCommunication(QString& text) override;

    QString serializeSinglePropertyWithoutAckRequest(const QString& name);
    QString serializeSinglePropertyWithoutAckRequest(const QString& name, const QVariant& value);
    QString serializePropertiesWithoutSending();
    void serializeAllAsSingleProperties();
    void initReceivedTimestampHash();

    // A field the peer carries out each time its single text arrives (a
    // command, not a setting): restating the record's state leaves it out.
    virtual bool isCommandField(const QString& name) const;

    bool relay() const { return m_relay; }
    void setRelay(bool relay) { m_relay = relay; }

    static int createdCount() { return m_setup_counter; }

Q_SIGNALS:
    // A single-property text of the peer program changed this record's
    // field: the value came as news, not restated by a whole setup text or
    // announced again at start-up. Commands carried in fields act on this.
    void propertyReceived(const QString& name);

private:
    static int m_setup_counter;
    QElapsedTimer m_age;
    bool m_relay = true;
    QHash<QString, qint64> m_stamps;
};

// Inserts "NoAck" directly before the first "," of a single-property text.
QString withoutAckRequest(const QString& text);
