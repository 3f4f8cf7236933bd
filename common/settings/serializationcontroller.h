#pragma once

#include "nmea/port.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;
class TimeoutConditionEvaluator;

// Hands every serialized settings text received from the peer program to
// the record it belongs to. The display also supervises its link to the
// junction box: it knows whether it is (re)connecting, whether a complete
// setup has been applied, and asks for a new pairing when a complete setup is
// refused or nothing has come for eleven seconds. The junction box keeps its
// application clock from the received NMEA time.
//
// Texts reach deserializeData only from the transport, which takes settings
// traffic from the paired program over the internal link alone; nothing here
// can tell where a text came from.
class SerializationController : public QObject
{
    Q_OBJECT
public:
    // Created on first use with no parent; the data root must exist by then.
    static SerializationController* instance();

    // Behaviour of the program's role, chosen here once.
    explicit SerializationController(QObject* parent = nullptr);

    // Starts the one-second timer of the role.
    void startSerialization();
    // Display: every pairing request marks the display as connecting.
    void createConnectionToPairMsg();

    bool isConnectingToJb() const;
    bool isCommunicationOk() const { return m_communication_ok; }
    bool isCompleteSetupAccepted() const { return m_complete_setup_accepted; }
    int silenceCounter() const { return m_silence_counter; }
    // Junction box: the supervisor of the unsynchronized-clock alert.
    TimeoutConditionEvaluator* unsynchronizedClockEvaluator() const { return m_clock_evaluator; }

    // The date on which a received time of day lies nearest to the reference
    // time (the day before, the same day or the day after), so that a time
    // received just across midnight keeps its own date.
    static QDateTime nearestDateTimeForTimeOfDay(const QDateTime& reference, const QTime& time_of_day);

public slots:
    void deserializeData(QString data);

signals:
    void refreasAll(qlonglong time_stamp);
    void nmeaMessageReadyForSending(QString message, Port port, QString id);
    void sendDataForMark(QString data, QStringList destiantion_sfis);
    // Display: false when the link to the junction box is declared lost,
    // true when a complete setup has been applied again.
    void commsToKX40StateChanged(bool comms_ok);
    void aboutToDeserializeCompleteSetup();
    void finishedDeserializingCompleteSetup(bool new_connection);

private slots:
    void timerTimeout();
    void setConnectingToJb();
    void utcAndLocaDatelTimeUpdated();
    void utcTimeUpdated();
    void updateRuntimeInfoTime();
    void utcTimeReceivedFromNmea();

private:
    void dispatch(const QString& data, const QStringList& fields);
    void deserializeCompleteSetup(QString data);
    void publishUtcDateTime(const QString& iso_text);
    void sendDateTimeReceivedCounter();
    void sendTimeReceived();

    bool m_junction_box = false;
    bool m_connecting_to_jb = true;
    bool m_communication_ok = true;
    bool m_complete_setup_accepted = false;
    int m_silence_counter = 0;
    QTimer* m_timer = nullptr;
    // The first valid time of each kind is published even when the clock
    // did not move.
    bool m_first_received_loc_time = true;
    bool m_first_received_utc_time = true;
    TimeoutConditionEvaluator* m_clock_evaluator = nullptr;
};
