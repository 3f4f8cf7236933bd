/*
 * Turns the compiler's __DATE__ and __TIME__ texts into compact yyMMdd stamps through the C
 * locale, so English month names parse whatever the system locale is.
 */
#include "compilationdatetime.h"

#include <QDateTime>
#include <QLocale>

namespace {
// The compiler pads one-digit days with a blank ("Jun  1 2023").
QString collapsedBlanks(const QString& text)
{
    // simplified() also trims, so "Jun  1 2023" becomes "Jun 1 2023", which the single d in the
    // format reads.
    return text.simplified();
}
}

QString CompilationDateTime::timeStamp()
{
    return timeStampFrom(QStringLiteral(__DATE__), QStringLiteral(__TIME__));
}

QString CompilationDateTime::date()
{
    return dateFrom(QStringLiteral(__DATE__));
}

QString CompilationDateTime::timeStampFrom(const QString& compilerDate, const QString& compilerTime)
{
    // "May 30 2023" and "13:43:14" join as "May 30 202313:43:14", matching the format and giving
    // "230530134314".
    const QDateTime built = QLocale::c().toDateTime(collapsedBlanks(compilerDate) + collapsedBlanks(compilerTime),
                                                    QStringLiteral("MMM d yyyyhh:mm:ss"));
    // An unparsable text gives an invalid date and so an empty string.
    return built.isValid() ? built.toString(QStringLiteral("yyMMddHHmmss")) : QString();
}

QString CompilationDateTime::dateFrom(const QString& compilerDate)
{
    const QDate built = QLocale::c().toDate(collapsedBlanks(compilerDate), QStringLiteral("MMM d yyyy"));
    return built.isValid() ? built.toString(QStringLiteral("yyMMdd")) : QString();
}
