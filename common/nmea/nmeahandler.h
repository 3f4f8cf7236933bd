#pragma once

#include "port.h"
#include "signalemitter.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class NmeaMessage;
class QTimer;
class TmpPortsSetupAdapter;

// Base of the sentence handlers: one handler per sentence type binds that
// type to a data object. On receipt it copies the sentence's valid fields into
// the object (by field name, the type-prefixed name first); on sending it
// fills its sentence from the output object, or reuses the body it received
// last, and emits the complete sentences on the shared send hub once per port
// that takes them.
class NmeaHandler : public QObject
{
    Q_OBJECT
public:
    NmeaHandler(QObject* object, const QString& mnemonic, bool periodic, QObject* parent, bool proprietary,
                bool forwardToAndFromCu, bool noTalker);
    ~NmeaHandler() override;

    // The hub on which every handler emits its send requests; the system core
    // connects it to its NMEA controller.
    static SignalEmitter* emitter();
    // One timer shared by all handlers that age a kept body (never deleted).
    static QTimer* validityTimer();

    // The ports adapter shared by all handlers; set at start-up, not owned.
    static void setPortsSetupAdapter(TmpPortsSetupAdapter* adapter);
    static TmpPortsSetupAdapter* getPortsSetupAdapter();

    // From now on received bodies of this type are kept and sent verbatim.
    // The junction box also ages the kept body on the shared validity timer.
    void setSentAsReceived();

    QObject* getObject() const { return m_object; }
    void setObject(QObject* object) { m_object = object; }
    QObject* getOutput_object() const { return m_output_object; }
    void setOutput_object(QObject* object) { m_output_object = object; }

    QString getType() const { return m_type; }

    bool getIs_sent_periodically() const { return m_is_sent_periodically; }
    void setIs_sent_periodically(bool periodic) { m_is_sent_periodically = periodic; }
    int getSendingIntervalFactor() const { return m_sending_interval_factor; }
    void setSendingIntervalFactor(int factor) { m_sending_interval_factor = factor; }
    int getSendingIntervalCounter() const { return m_sending_interval_counter; }
    void increaseSendingIntervalCounter() { ++m_sending_interval_counter; }
    void resetSendingIntervalCounter() { m_sending_interval_counter = 0; }

    bool isProprietary() const { return m_is_proprietary; }
    bool isJustForwarded() const { return m_is_just_forwarded; }
    void setIsJustForwarded(bool justForwarded) { m_is_just_forwarded = justForwarded; }

    QString mnemonic_code() const { return m_mnemonic_code; }
    // Replaces the talker, except for a handler whose sentences carry none.
    void setMnemonic_code(const QString& talker);

    bool getIs_multi_sentence() const { return m_is_multi_sentence; }

    // Ports on which the sentence always goes, whatever the port setup says.
    QList<Port> getListOfPorts() const { return m_sending_ports; }
    QList<Port> getConst_sending_ports_list() const { return m_sending_ports; }
    void addPort(Port port);
    void removePort(Port port);
    void setListOfPorts(const QList<Port>& ports);

    bool forwardToAndFromCu() const { return m_forward_to_and_from_cu; }
    void setForwardToAndFromCu(bool forward) { m_forward_to_and_from_cu = forward; }

    bool isDataValid() const { return m_data_valid; }

    void sendMessage();
    void sendPreparedMessage(const QString& complete);
    void forwardMessageToExternalInterfaces(const QString& complete);
    void forwardMessageToConnectedDevices(const QString& complete);
    void sendListOfPreparedMessages(const QStringList& completes);

    // Copy rules between a sentence and the bound objects.
    void writeObjectProperties(NmeaMessage* message);
    void readObjectProperties(NmeaMessage* message);

public slots:
    virtual void handleReceivedMessage(NmeaMessage* message);
    virtual void prepareMessageForSending(NmeaMessage* message);
    virtual QList<QString> getMultisentenceMessageStringList();
    virtual QList<QString> getMessageStringsList();

    void sendAlertMessageContents(QList<QString> messages_contents, QString alert_sfi);

signals:
    void forwardMessage(QString message, QString source);
    void validMessageReceived();

protected:
    void setIs_multi_sentence(bool multi) { m_is_multi_sentence = multi; }
    void setDataValid(bool valid) { m_data_valid = valid; }

    // The ports, in ascending order, that take this handler's sentence: those
    // whose setup enables it and those of the handler's own list.
    QList<Port> portsTakingSentence() const;
    // The name under which the port setups switch this handler's sentence.
    QString portSetupKey() const;

    bool m_sent_as_received = false;
    QObject* m_object = nullptr;
    QObject* m_output_object = nullptr;
    QString m_type;
    bool m_no_talker = false;
    bool m_is_sent_periodically = false;
    int m_sending_interval_factor = 1;
    int m_sending_interval_counter = 0;
    bool m_is_proprietary = false;
    bool m_is_just_forwarded = false;
    int m_validity_counter = 0;
    int m_validity_limit = 10;
    QString m_mnemonic_code;
    QString m_kept_body;
    NmeaMessage* m_message = nullptr;
    bool m_is_multi_sentence = false;
    QList<Port> m_sending_ports;
    bool m_forward_to_and_from_cu = false;
    bool m_data_valid = true;

private slots:
    void validityTimerTimeout();

private:
    // Copies the valid fields of message into the plain data object m_object.
    void writeToPlainObject(NmeaMessage* message);
    // Per field of message, the property index of m_object that takes it
    // (type-prefixed name first), or -1; worked out once per pair of classes
    // and sentence type.
    const std::vector<int>& plainTargets(const NmeaMessage* message);

    static TmpPortsSetupAdapter* m_portsSetupAdapter;

    const QMetaObject* m_targets_message_class = nullptr;
    const QMetaObject* m_targets_object_class = nullptr;
    QString m_targets_type;
    std::vector<int> m_targets;
};
