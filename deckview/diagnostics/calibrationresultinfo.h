#pragma once

#include <QString>

// One calibrated channel and frequency: where it is, the old and the new
// minimum SNR and how good the new one is.
struct CalibrationResultInfo
{
    enum Quality { Good = 0, Decent = 1, Poor = 2, Unacceptable = 3, NotAvailable = 4 };

    CalibrationResultInfo(const QString& frequencyText, const QString& positionText, const QString& result);

    // Takes "old_new_letter_comment" (further parts ignored); fewer than four
    // parts change nothing.
    void setResult(const QString& result);

    QString frequency;
    QString position;
    QString oldSnr;
    QString newSnr;
    QString quality = QStringLiteral("NA");
    QString comment;
    // Until a full result arrives the record has no quality.
    int qualityCode = NotAvailable;
};
