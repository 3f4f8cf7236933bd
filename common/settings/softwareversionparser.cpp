/*
 * Derives the version number and its shortened form from a full version text, cutting at the first
 * underscore and at the dots.
 */
#include "softwareversionparser.h"

namespace {
const int kMaxDottedParts = 4;
}

SoftwareVersionParser::SoftwareVersionParser(const QString& fullVersion)
{
    setFullVersion(fullVersion);
}

void SoftwareVersionParser::setFullVersion(const QString& fullVersion)
{
    m_full_version = fullVersion;
    const int underscore = fullVersion.indexOf(QLatin1Char('_'));
    // Without an underscore, the whole text serves as both numbers.
    if (underscore < 0) {
        m_version_number = fullVersion;
        m_shortened_version_number = fullVersion;
        return;
    }
    m_version_number = fullVersion.mid(underscore + 1);
    // Build counters beyond the fourth part play no part in the version.
    if (m_version_number.count(QLatin1Char('.')) >= kMaxDottedParts)
        m_version_number = m_version_number.section(QLatin1Char('.'), 0, kMaxDottedParts - 1);
    if (m_version_number.count(QLatin1Char('.')) == kMaxDottedParts - 1)
        m_shortened_version_number = m_version_number.left(m_version_number.lastIndexOf(QLatin1Char('.')));
    else
        m_shortened_version_number = m_version_number;
}
