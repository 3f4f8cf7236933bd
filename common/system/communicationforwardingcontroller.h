#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class ESCommunicationInformation;
class ESCommunicationsSetup;

// Carries serial-port traffic between the two programs in run-time settings:
// the traffic monitor's lines ("CommsData") and the display's own serial
// ports ("CuPortsIn" in, "CuPort1Out"/"CuPort3Out" out). The junction box
// builds and sends these texts; the display decodes them. Also keeps the
// table of port reflections.
class CommunicationForwardingController : public QObject
{
    Q_OBJECT
public:
    explicit CommunicationForwardingController(QObject* parent = nullptr);

    void setCommunicationInformation(ESCommunicationInformation* information);
    void setCommunicationSetup(ESCommunicationsSetup* setup);

    bool sendOutputInformation(int port) const;
    bool sendInputInformation(int port) const;

    void addCommunicationInformation(QString text, int code, bool flush);
    void addCommunicationInformation(QList<QString> texts, int code, bool flush);

    void addCuPortMessage(QString sentence, int port, bool flush);
    void addCuPortMessages(QStringList sentences, int port, bool flush);
    void flushCuPortBuffer(int port);

    void setReflectPort(int source, int target, bool on);
    bool reflectPort(int port) const;
    int reflectToPort(int port) const;

    bool forwardingEnabled(int) const { return false; }
    bool additionalPortInputEnabled(int kind) const;

    // The relay form of one sentence: no "$", "*" or line end, "<" for ",".
    static QString relayEncoded(const QString& sentence);
    // The sentence again from its relay form, ending in CR LF.
    static QString relayDecoded(const QString& entry);

public Q_SLOTS:
    void flushInformationBuffer();
    void comsInformationChanged(QString text);
    void processReceivedCuPortData(QString text, int port);

Q_SIGNALS:
    void comsInformationReceived(QList<QString> lines, QList<int> codes);
    void cuPortOutMessagesToSend(QStringList sentences, int port);
    void cuPortInMessagesReceived(QStringList sentences);

private:
    bool monitors(int port, int excluded_direction) const;
    bool wholeSentences() const;
    void sendProperty(const QString& name, const QString& value);
    QString* cuPortOutBuffer(int port);

    bool m_junction_box;
    bool m_combined_unit;
    QString m_pending_monitor_text;
    QList<QString> m_pending_monitor_lines;
    QList<int> m_pending_monitor_codes;
    QString m_display_port_buffer;
    QString m_cu_port1_buffer;
    QString m_cu_port3_buffer;
    ESCommunicationInformation* m_information = nullptr;
    ESCommunicationsSetup* m_setup = nullptr;
    QList<int> m_reflection_sources;
    QList<int> m_reflection_targets;
};
