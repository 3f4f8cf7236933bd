#pragma once

#include <QByteArray>
#include <QRandomGenerator>

// The samples a transceiver board measures after one ping, as its receiver
// gives them: what reaches the transducer (the transmission's ringing, the
// bottom echo, the noise of the water and of the receiver's input) times the
// board's amplification; the samples saturate at the board's full scale:
// 65278 where the receiver saturates (the board the junction box was made
// with), or the converter's 65535.
//
// Both echo models follow the board's settings as a board does: the gain
// amplifies echo and noise alike, the output power raises the echoes (not
// the noise), a longer pulse makes a longer transmission and a longer echo,
// and a flat floor's echo falls as one over its depth, with the water's
// absorption on top.
// - clean: a sharp echo over uniform noise of a few counts;
// - sea: Rayleigh noise, an echo at a chosen SNR that fades from ping to
//   ping, its multiples and a scattering layer.
class EmulatedEcho
{
public:
    // The parameters the board holds: the parameter sentence sent last.
    struct Parameters
    {
        int frequency = 0; // 0: 200 kHz, 1: 50 kHz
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
        bool realistic = false;    // false: the clean echo
        double snrDb = 20.0;       // bottom echo over the noise RMS at snrDepth, at full power
        double snrDepth = 35.0;    // m; a flat floor's echo falls as one over its depth (two-way spreading)
        double fadingDb = 3.0;     // spread of the echo strength from ping to ping
        double multipleDb = 0.0;   // the echo at twice the depth is this much weaker (0: none); thrice, twice that
        double layerDepth = 0.0;   // top of a scattering layer in metres (0: none)
        double layerThickness = 2.0;
        double layerDb = 6.0;      // the layer's mean return under the bottom echo
    };

    // The output power word at which the board transmits its full power;
    // the top of the scale (40000) asks for no more.
    static constexpr int kFullPowerWord = 1500;
    // Where the receiver saturates, and where a 16-bit converter does.
    static constexpr int kReceiverFullScale = 65278;
    static constexpr int kConverterFullScale = 65535;

    explicit EmulatedEcho(quint32 seed);

    void setSea(const Sea& sea) { m_sea = sea; }
    const Sea& sea() const { return m_sea; }
    // The largest sample the board gives (1 to 65535).
    void setFullScale(int top) { m_fullScale = qBound(1, top, kConverterFullScale); }
    int fullScale() const { return m_fullScale; }

    // The samples of one ping, 16-bit little-endian words, with the floor at
    // that depth (metres); without a bottom echo when it is lost.
    QByteArray samples(const Parameters& p, double depth, bool echoLost);

    // The board's amplification and its echoes' amplitude factor for the
    // output power it was sent.
    static double gainFactor(const Parameters& p);
    static double powerFactor(const Parameters& p);

    QRandomGenerator& random() { return m_random; }
    double gauss();

private:
    // How strong the bottom echo is at that depth, against its strength at
    // the reference depth (spreading and two-way absorption).
    double distanceFactor(const Parameters& p, double depth, double referenceDepth) const;
    double ringing(const Parameters& p, int i) const;
    double pulseSamples(const Parameters& p) const;
    void addClean(QByteArray& data, const Parameters& p, double depth, bool echoLost);
    void addSea(QByteArray& data, const Parameters& p, double depth, bool echoLost);

    void putSample(QByteArray& data, double value) const;

    QRandomGenerator m_random;
    Sea m_sea;
    int m_fullScale = kReceiverFullScale;
};
