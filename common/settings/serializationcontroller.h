#pragma once

#include "nmea/port.h"
#include "settings/depthvalues.h"
#include "settings/maxrange15min.h"

#include <QDateTime>
#include <QList>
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
// application clock from the received NMEA time and is the publishing point
// of the depths: once a second it takes the depths of the active channel,
// fills the navigation store and the proprietary depth data from them, and
// its own one-second refresh sends the runtime values (depths, position,
// speeds, time) and the alerts to the display and keeps the system clock in
// step with the received date and time. It also turns setting-change texts
// into echogram marks.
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

    // Junction box: the mounting position text ("FWD", "AFT", "PORT", "STRB"
    // or empty) and the frequency code of transducer 1 or 2, as the
    // proprietary depth data carries them. Other transducer numbers are ignored.
    void setTransducerPosition(int transducer, const QString& text);
    void setTransducerFrequency(int transducer, int code);
    QString transducerPosition(int transducer) const;
    int transducerFrequency(int transducer) const;

    // Junction box: what the depth capture and the refresh keep.
    DepthValues channelDepths(int channel) const;
    DepthValues combinedDepths() const { return m_combined_depths; }
    const MaxRange15min& maxRangeWindow(int channel) const;
    int refreshCounter() const { return m_refresh_counter; }
    QStringList pendingMarks() const { return m_pending_marks; }

    // Serializes the whole setup without sending it and hands it, marked as
    // a mark text, to every connected SFI (sendDataForMark).
    void serializeAllESSetupPropertiesForMark();

    // The date on which a received time of day lies nearest to the reference
    // time (the day before, the same day or the day after), so that a time
    // received just across midnight keeps its own date.
    static QDateTime nearestDateTimeForTimeOfDay(const QDateTime& reference, const QTime& time_of_day);

public slots:
    void deserializeData(QString data);

    // Junction box: the depths of a channel, once a second. Transducer id 0
    // is transducer 1, any other value transducer 2.
    void captureDepths(DepthValues depthValues, int transducerId);
    // The bottom of the published channel was lost at a ping: the next
    // sentences and the next refresh go out without a depth.
    void captureLostDepth(int transducerId);
    // One second of the 15-minute window of channel index 0 or 1.
    void calculateMaxRangeIn15min(float currentRange, int channel, bool bottomDetected);
    // The one-second refresh of the junction box.
    void refreshInfo();
    // The time part of the refresh.
    void updateRuntimeInfoTime();
    // A setting-change text becomes an echogram mark one second later.
    void sendMarkWithOneSecondDelay(QString text);
    // Sends the oldest pending mark.
    void sendMark();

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
    void utcTimeReceivedFromNmea();

private:
    void dispatch(const QString& data, const QStringList& fields);
    void deserializeCompleteSetup(QString data);
    void publishUtcDateTime(const QString& iso_text);
    void sendDateTimeReceivedCounter();
    void sendTimeReceived();
    void storeDepths(const DepthValues& depthValues, int transducerId, bool newSecond);
    float publishedRangeScale(int channel, bool valid, float currentRange, float maxRange) const;
    void fillProprietaryDepthData(const DepthValues& depths, int channel, float rangeScale, double offset);
    void fillNavigationDepths(const DepthValues& depths, double offset);
    void refreshRuntimeDepths();
    void refreshRuntimeNavigation();
    void superviseUnsynchronizedClock();
    void sendPeriodicTexts();
    void invalidateLocalTime();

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

    // Junction box.
    bool m_clock_start_handled = false;
    DepthValues m_channel_depths[2];
    DepthValues m_combined_depths;
    QStringList m_transducer_positions{QStringLiteral("FWD"), QString()};
    QList<int> m_transducer_frequencies{1, 1};
    MaxRange15min m_max_range_windows[2];
    int m_refresh_counter = 0;
    int m_clock_counter = 0;
    QStringList m_pending_marks;
};
