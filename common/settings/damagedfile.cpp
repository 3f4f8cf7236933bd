/*
 * Moves a damaged stored file aside under a UTC-stamped name, or only logs it. Either way it
 * writes one warning naming the path, the problem and what is used instead.
 */
#include "damagedfile.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

QString DamagedFile::setAside(const QString& path, const QString& problem, const QString& used)
{
    const QString stem = path + QStringLiteral(".damaged-")
                         + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString aside = stem;
    // Tries the stamp alone, then the stamp with -2 up to -99. If every one of those names is
    // taken, nothing is renamed and the result is empty.
    for (int n = 2; QFileInfo::exists(aside) && n < 100; ++n)
        aside = stem + QLatin1Char('-') + QString::number(n);
    // A folder moves as a whole like a file.
    const bool moved = !QFileInfo::exists(aside) && QDir().rename(path, aside);
    qWarning().noquote() << "Stored file " + path + " " + problem + "; " + used + "; "
                                + (moved ? "the file is kept as " + aside : QStringLiteral("it could not be moved aside"));
    return moved ? aside : QString();
}

void DamagedFile::report(const QString& path, const QString& problem, const QString& used)
{
    qWarning().noquote() << "Stored file " + path + " " + problem + "; " + used;
}
