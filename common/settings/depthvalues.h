#pragma once

#include <QMetaType>

// One channel's depths below the transducer, the keel and the surface
// (metres), their validity and the bottom detection's quality.
class DepthValues
{
public:
    DepthValues() = default;
    DepthValues(float transducerDepth, float keelDepth, float surfaceDepth, bool valid, int quality);

    float getTransducerDpt() const { return m_transducerDepth; }
    float getKeelDpt() const { return m_keelDepth; }
    float getSurfaceDpt() const { return m_surfaceDepth; }
    bool isValid() const { return m_valid; }
    int getQuality() const { return m_quality; }

    void setTransducerDepth(float depth) { m_transducerDepth = depth; }
    void setKeelDepth(float depth) { m_keelDepth = depth; }
    void setSurfaceDepth(float depth) { m_surfaceDepth = depth; }
    void setIsValid(bool valid) { m_valid = valid; }

private:
    // Not read while invalid; zero rather than undefined so copies are clean.
    float m_transducerDepth = 0.0f;
    float m_keelDepth = 0.0f;
    float m_surfaceDepth = 0.0f;
    bool m_valid = false;
    int m_quality = 0;
};

Q_DECLARE_METATYPE(DepthValues)
