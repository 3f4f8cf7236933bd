#pragma once

#include "net/nmeagroupinfo.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class CommunicationForwardingController;
class ExternalNmeaController;
class NmeaParserClass;

// The hub of NMEA traffic: received groups go by kind to the settings codec
// (internal) or to the external controller (everything else); send requests
// of the sentence handlers and serialized settings become groups for a
// serial port or the network. Every slot that behaves differently in
// standby has a twin ending in "InStandby" that lets only a fixed set of
// sentence types through; which ones are connected decides the mode. The
// junction box also relays the display's serial ports and sends alert
// groups (its build, chosen by role at construction).
class NmeaController : public QObject
{
    Q_OBJECT
public:
    explicit NmeaController(QObject* parent = nullptr);

    static const QStringList m_standby_input_messages;
    static const QStringList m_standby_output_messages;

    void setComsForwardingController(CommunicationForwardingController* controller);
    ExternalNmeaController* getExternalNmeaController() const { return m_external; }
    NmeaParserClass* getInternalNmeaController() const { return m_internal; }

    static bool isNetworkAdministrationMessageType(const QString& type);
    // The sentence type of a sentence for the standby filter, or a null
    // string when its address is of no known form.
    static QString standbyFilterType(const QString& sentence);

public Q_SLOTS:
    void handleReceivedNmeaList(NmeaGroupInfo group);
    void handleReceivedNmeaListInStandby(NmeaGroupInfo group);
    void handleMessagesFromCuPorts(QStringList sentences);

    void sendStandardNmeaMessageOfTypeOverPort(QString type, Port port, QString talker);
    void sendStandardNmeaMessageOfTypeOverPortInStandby(QString type, Port port, QString talker);
    void sendPreparedStandardNmeaMessageOverPort(QString type, QString sentence, Port port, bool to_connected_devices,
                                                 QString talker = QString());
    void sendPreparedStandardNmeaMessageOverPortInStandby(QString type, QString sentence, Port port,
                                                          bool to_connected_devices, QString talker = QString());
    void sendPreparedStandardNmeaListWithCustomDestinationSFI(const QString& type, const QList<QString>& sentences,
                                                              Port port, const QString& talker,
                                                              const QString& destination_sfi);
    void sendPreparedStandardNmeaListWithCustomDestinationSFIInStandby(const QString& type,
                                                                       const QList<QString>& sentences, Port port,
                                                                       const QString& talker,
                                                                       const QString& destination_sfi);
    void sendPreparedAlertMessageOverPort(const QString& type, const QList<QString>& sentences, Port port,
                                          const QString& talker, const QString& destination_sfi);
    void sendPreparedAlertMessageOverPortInStandby(const QString& type, const QList<QString>& sentences, Port port,
                                                   const QString& talker, const QString& destination_sfi);
    // Junction box: the alert sentences as alert groups on the network.
    void sendAlertMessageOverUdp(const QString& type, const QList<QString>& sentences, Port port,
                                 const QString& talker, const QString& destination_sfi);
    void sendAlertMessageOverUdpInStandby(const QString& type, const QList<QString>& sentences, Port port,
                                          const QString& talker, const QString& destination_sfi);
    void sendProprietaryNmeaList(QString data, QString tag, QStringList destination_sfis);
    void sendProprietaryNmeaListInStandby(QString data, QString tag, QStringList destination_sfis);
    void sendMessagesToCuPort(QStringList sentences, int port);

    void logOutputMessageGroup(NmeaGroupInfo group);
    void simDataReceived(QString) {}

Q_SIGNALS:
    void nmeaGroupReadyToBeSentOverSerialPort(NmeaGroupInfo group);
    void nmeaGroupReadyToBeSentOverUdp(NmeaGroupInfo group, bool to_connected_devices, QStringList destination_sfis);

private:
    static bool isStandbyOutput(const QString& type);
    // Junction box: sentences for a display port go into its relay buffer;
    // true when the port is one of them (also when nothing is relayed).
    bool relayedToDisplayPort(const QStringList& sentences, Port port);
    void monitorOutput(const QStringList& sentences, Port port);
    void emitGroup(NmeaGroupInfo group, bool to_connected_devices, const QStringList& destination_sfis);

    ExternalNmeaController* m_external;
    NmeaParserClass* m_internal;
    CommunicationForwardingController* m_forwarding = nullptr;
    bool m_junction_box;
};
