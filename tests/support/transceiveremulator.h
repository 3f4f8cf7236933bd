#pragma once

#include <QByteArray>
#include <QObject>
#include <QRandomGenerator>

class QSocketNotifier;

// Plays the echo sounder's transceiver board on a serial line (the master
// side of a pseudo-terminal, or any descriptor): takes parameter sentences,
// answers commands as the board does and sends a measurement record after
// each ping. The samples hold surface ringing, noise and a bottom echo at a
// depth that can be fixed or drift slowly, scaled by the gain and power it
// was sent; the same seed gives the same samples.
class TransceiverEmulator : public QObject
{
    Q_OBJECT
public:
    struct Parameters
    {
        int frequency = 0;
        int pulseWidth = 200;
        int outputPower = 1000;
        int gain = 0;
        int numberOfSamplingPoints = 2500;
        int samplingResolution = 1;
        int ultrasonicSpeed = 1500;
    };

    TransceiverEmulator(int fd, quint32 seed, QObject* parent = nullptr);

    // Depth of the bottom in metres, and how fast it drifts (metres per ping).
    void setDepth(double metres, double metresPerPing = 0.0);
    // Time between a ping's confirmation and its record.
    void setRecordDelay(int milliseconds) { m_recordDelayMs = milliseconds; }
    // Stops answering (a board that went silent) or answers again.
    void setSilent(bool silent) { m_silent = silent; }

    Parameters parameters() const { return m_parameters; }
    int pings() const { return m_pings; }
    // One record as the board sends it with the parameters it holds.
    QByteArray measurementRecord();

    static QByteArray sentence(const QByteArray& body);

Q_SIGNALS:
    void commandReceived(QByteArray command);

private:
    void readCommands();
    void handle(const QByteArray& command);
    void takeParameters(const QList<QByteArray>& fields);
    void ping();
    void send(const QByteArray& bytes);

    int m_fd;
    QSocketNotifier* m_notifier;
    QByteArray m_pending;
    QRandomGenerator m_random;
    // The board holds one set: the parameters sent last.
    Parameters m_parameters;
    double m_depth = 20.0;
    double m_drift = 0.0;
    int m_recordDelayMs = 20;
    bool m_silent = false;
    int m_pings = 0;
};
