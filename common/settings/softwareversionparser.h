#pragma once

#include <QString>

// Splits a full software version text ("SW-Q442_1.1.0.9") into its version
// number (at most four dotted parts after the first "_": "1.1.0.9") and the
// shortened number without the fourth part ("1.1.0"). The two programs are
// compatible when their shortened numbers are equal.
class SoftwareVersionParser
{
public:
    explicit SoftwareVersionParser(const QString& fullVersion);

    void setFullVersion(const QString& fullVersion);

    QString getFullVersion() const { return m_full_version; }
    QString getVersionNumber() const { return m_version_number; }
    QString getShortenedVersionNumber() const { return m_shortened_version_number; }

private:
    QString m_full_version;
    QString m_version_number;
    QString m_shortened_version_number;
};
