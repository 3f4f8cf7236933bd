/*
 * Stores the three depths, the validity and the quality exactly as passed, without checks.
 */
#include "settings/depthvalues.h"

DepthValues::DepthValues(float transducerDepth, float keelDepth, float surfaceDepth, bool valid, int quality)
    : m_transducerDepth(transducerDepth)
    , m_keelDepth(keelDepth)
    , m_surfaceDepth(surfaceDepth)
    , m_valid(valid)
    , m_quality(quality)
{
}
