#pragma once

#include <QList>

// The largest range scale of one channel over the last 900 seconds, fed once
// a second. A second without a bottom counts as 0; once no bottom has been
// seen for the whole window the window is in its no-bottom state, which the
// first bottom found ends.
class MaxRange15min
{
public:
    static constexpr int WindowSeconds = 900;

    // One second of the window: the range in metres and whether a bottom was found.
    void addSecond(float range, bool bottomDetected);

    const QList<float>& values() const { return m_values; }
    float maximum() const { return m_maximum; }
    int indexOfMaximum() const { return m_index_of_maximum; }
    bool isNoBottom() const { return m_no_bottom; }

private:
    void recomputeMaximum();

    // Newest first.
    QList<float> m_values;
    float m_maximum = 0.0f;
    int m_index_of_maximum = 0;
    bool m_no_bottom = false;
};
