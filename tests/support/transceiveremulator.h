#pragma once

#include "emulatedecho.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>

class QSocketNotifier;

// Plays the echo sounder's transceiver board on a serial line (the master
// side of a pseudo-terminal, or any descriptor): takes parameter sentences,
// answers commands as the board does and sends a measurement record after
// each ping. The samples (EmulatedEcho) hold the transmission, noise and a
// bottom echo at a depth that can be fixed, drift per ping or move at a
// speed; the same seed gives the same samples.
// A fault can be set to play a board or a line that goes wrong: corrupt
// samples, garbage around the answers, records cut short or too long, a
// wrong resolution field, FAIL answers, or silence.
class TransceiverEmulator : public QObject
{
    Q_OBJECT
public:
    using Parameters = EmulatedEcho::Parameters;
    using Sea = EmulatedEcho::Sea;

    enum class Fault {
        None,
        CorruptSamples,  // records whose samples are random 16-bit words
        RandomSamples,   // records of random samples, each up to the board's full scale
        Garbage,         // random bytes before and after every answer and record
        Truncated,       // records cut short
        WrongResolution, // records whose resolution field is not the one sent
        LongRecords,     // records with more samples than asked for
        Fail,            // "$NLCC,FAIL" to every command, no records
        Silence,         // no answer at all
        Mixed,           // one of the above, drawn for every command
    };
    // The fault of a name ("none", "corrupt", "random", "garbage", "truncated",
    // "resolution", "long", "fail", "silence", "mixed"); false for another.
    static bool faultFromName(const QString& name, Fault* fault);

    TransceiverEmulator(int fd, quint32 seed, QObject* parent = nullptr);

    void setSea(const Sea& sea) { m_echo.setSea(sea); }
    // The largest sample the board gives: where its receiver saturates
    // (65278, the default) or its converter's full scale (65535).
    void setFullScale(int top) { m_echo.setFullScale(top); }
    // The floor moves on at that speed from its depth now (metres per second).
    void setSpeed(double metresPerSecond);
    // No bottom echo at all (aerated water, a lost echo) or the echo back.
    void setEchoLost(bool lost) { m_echoLost = lost; }
    // Depth of the floor now, with its speed.
    double depth() const;

    // Depth of the bottom in metres, and how fast it drifts (metres per ping).
    void setDepth(double metres, double metresPerPing = 0.0);
    // Time between a ping's confirmation and its record.
    void setRecordDelay(int milliseconds) { m_recordDelayMs = milliseconds; }
    // Stops answering (a board that went silent) or answers again.
    void setSilent(bool silent) { setFault(silent ? Fault::Silence : Fault::None); }
    void setFault(Fault fault) { m_fault = fault; }
    Fault fault() const { return m_fault; }

    Parameters parameters() const { return m_parameters; }
    // As a parameter sentence from the junction box would set them.
    void setParameters(const Parameters& parameters) { m_parameters = parameters; }
    int pings() const { return m_pings; }
    // One record as the board sends it with the parameters it holds.
    QByteArray measurementRecord();

    static QByteArray sentence(const QByteArray& body);

Q_SIGNALS:
    void commandReceived(QByteArray command);

private:
    void readCommands();
    void handle(const QByteArray& command);
    void answer(const QByteArray& command, Fault fault);
    void takeParameters(const QList<QByteArray>& fields);
    void ping(Fault fault);
    QByteArray faultyRecord(Fault fault);
    QByteArray garbage();
    void send(const QByteArray& bytes);

    int m_fd;
    QSocketNotifier* m_notifier;
    QByteArray m_pending;
    EmulatedEcho m_echo;
    // The board holds one set: the parameters sent last.
    Parameters m_parameters;
    double m_depth = 20.0;
    double m_drift = 0.0;
    double m_speed = 0.0;
    qint64 m_depthSetAt = 0;
    bool m_echoLost = false;
    int m_recordDelayMs = 20;
    Fault m_fault = Fault::None;
    int m_pings = 0;
    QElapsedTimer m_clock;
};
