#pragma once

#include <QByteArray>
#include <QObject>
#include <QElapsedTimer>
#include <QRandomGenerator>

class QSocketNotifier;

// Plays the echo sounder's transceiver board on a serial line (the master
// side of a pseudo-terminal, or any descriptor): takes parameter sentences,
// answers commands as the board does and sends a measurement record after
// each ping. The samples hold surface ringing, noise and a bottom echo at a
// depth that can be fixed, drift per ping or move at a speed, scaled by the
// gain and power it was sent; the same seed gives the same samples.
// By default the echo is clean over uniform noise; a sea model makes it what
// a real transducer returns: Rayleigh noise, a bottom echo at a chosen SNR
// that fades from ping to ping, its multiples and a scattering layer.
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

    // The water and the sea floor as the transducer hears them.
    struct Sea
    {
        bool realistic = false;    // false: the clean echo over uniform noise
        double snrDb = 20.0;       // bottom echo over the noise RMS at snrDepth
        double snrDepth = 35.0;    // m; a flat floor's echo falls as one over its depth (two-way spreading)
        double fadingDb = 3.0;     // spread of the echo strength from ping to ping
        double multipleDb = 0.0;   // the echo at twice the depth is this much weaker (0: none); thrice, twice that
        double layerDepth = 0.0;   // top of a scattering layer in metres (0: none)
        double layerThickness = 2.0;
        double layerDb = 6.0;      // the layer's mean return under the bottom echo
    };

    TransceiverEmulator(int fd, quint32 seed, QObject* parent = nullptr);

    void setSea(const Sea& sea) { m_sea = sea; }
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
    void setSilent(bool silent) { m_silent = silent; }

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
    void takeParameters(const QList<QByteArray>& fields);
    void ping();
    void send(const QByteArray& bytes);
    void addSeaSamples(QByteArray& data, double bottomSample, double echoWidth);
    double gauss();

    int m_fd;
    QSocketNotifier* m_notifier;
    QByteArray m_pending;
    QRandomGenerator m_random;
    // The board holds one set: the parameters sent last.
    Parameters m_parameters;
    double m_depth = 20.0;
    double m_drift = 0.0;
    double m_speed = 0.0;
    qint64 m_depthSetAt = 0;
    bool m_echoLost = false;
    Sea m_sea;
    int m_recordDelayMs = 20;
    bool m_silent = false;
    int m_pings = 0;
    QElapsedTimer m_clock;
};
