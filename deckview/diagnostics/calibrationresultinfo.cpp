/*
 * Fills a calibration record from a result string split on underscores, mapping the quality letter
 * to a code and a name.
 */
#include "calibrationresultinfo.h"

#include <QStringList>

CalibrationResultInfo::CalibrationResultInfo(const QString& frequencyText, const QString& positionText,
                                             const QString& result)
    : frequency(frequencyText)
    , position(positionText)
{
    setResult(result);
}

void CalibrationResultInfo::setResult(const QString& result)
{
    const QStringList parts = result.split(QLatin1Char('_'));
    if (parts.size() < 4)
        return;
    static const QStringList letters{QStringLiteral("G"), QStringLiteral("D"), QStringLiteral("P"),
                                     QStringLiteral("U")};
    static const QStringList names{QStringLiteral("Good"), QStringLiteral("Decent"), QStringLiteral("Poor"),
                                   QStringLiteral("Unacceptable"), QStringLiteral("NA")};
    oldSnr = parts.at(0);
    newSnr = parts.at(1);
    // A letter other than G, D, P or U gives NotAvailable, named NA. "12_15_D_ok.now" gives SNRs
    // 12 and 15, Decent, comment "ok now".
    const int code = letters.indexOf(parts.at(2));
    qualityCode = code < 0 ? NotAvailable : code;
    quality = names.at(qualityCode);
    comment = parts.at(3);
    comment.replace(QLatin1Char('.'), QLatin1Char(' '));
}
