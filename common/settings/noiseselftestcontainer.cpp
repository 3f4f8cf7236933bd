/*
 * Holds the four noise test results, two channels at low and high frequency, and turns them into
 * one verdict line per channel. calculateNoiseStatus takes the largest of a channel's four
 * external and internal averages and grades it. It then appends the time of the test that average
 * came from, reformatted by shownTestTime.
 */
#include "noiseselftestcontainer.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

NoiseSelfTestContainer::NoiseSelfTestContainer(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
    m_NoiseTestResultsCh1FreqLow = new NoiseSelfTestResults(this, QStringLiteral("NoiseTestResultsCh1FreqLow"));
    m_NoiseTestResultsCh2FreqLow = new NoiseSelfTestResults(this, QStringLiteral("NoiseTestResultsCh2FreqLow"));
    m_NoiseTestResultsCh1FreqHigh = new NoiseSelfTestResults(this, QStringLiteral("NoiseTestResultsCh1FreqHigh"));
    m_NoiseTestResultsCh2FreqHigh = new NoiseSelfTestResults(this, QStringLiteral("NoiseTestResultsCh2FreqHigh"));
    // Only channel 1's verdict is computed here, from the children just built.
    calculateNoiseStatus(1);
}

NoiseSelfTestContainer::NoiseSelfTestContainer()
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

NoiseSelfTestContainer::NoiseSelfTestContainer(const NoiseSelfTestContainer&)
    : SetupSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

namespace {
const QString kNotTested = QStringLiteral("Not_Tested");

// The stored test time "yy_MMM_dd_(HH:mm:ss)" shown as "dd.MMM.yyyy HH:mm:ss";
// a two-digit year is one of this century. Empty when the text does not match.
QString shownTestTime(const QString& stored)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{2})_([A-Za-z]{3})_(\\d{2})_\\((\\d{2}):(\\d{2}):(\\d{2})\\)$"));
    const QRegularExpressionMatch match = form.match(stored);
    if (!match.hasMatch())
        return QString();
    const QLocale c = QLocale::c();
    int month = 0;
    // Month names are matched exactly against the C locale's short names, so Mar matches but MAR
    // or mar leaves month 0, which makes the date invalid and the result empty.
    for (int m = 1; m <= 12; ++m) {
        if (c.monthName(m, QLocale::ShortFormat) == match.captured(2))
            month = m;
    }
    const QDate date(2000 + match.captured(1).toInt(), month, match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return QString();
    return c.toString(QDateTime(date, time), QStringLiteral("dd.MMM.yyyy HH:mm:ss"));
}
}

void NoiseSelfTestContainer::calculateNoiseStatus(int channel)
{
    if (channel != 1 && channel != 2)
        return;
    const NoiseSelfTestResults* low = channel == 1 ? m_NoiseTestResultsCh1FreqLow : m_NoiseTestResultsCh2FreqLow;
    const NoiseSelfTestResults* high = channel == 1 ? m_NoiseTestResultsCh1FreqHigh : m_NoiseTestResultsCh2FreqHigh;
    const double averages[] = {low->getExternalNoiseAvg(), low->getInternalNoiseAvg(), high->getExternalNoiseAvg(),
                               high->getInternalNoiseAvg()};
    double largest = 0.0;
    int position = 0;
    // The strict comparison keeps the first of equal averages. If none is above 0, position and
    // largest both stay 0, so the low-frequency test time is used.
    for (int i = 0; i < 4; ++i) {
        if (averages[i] > largest) {
            largest = averages[i];
            position = i;
        }
    }
    // Positions 2 and 3 hold the high-frequency averages, so the time shown is that of the test
    // holding the largest average.
    const QString testTime = position >= 2 ? high->getTestDateTime() : low->getTestDateTime();

    // A channel without a test time has not been tested (results never
    // received), which must not read as a good result.
    const bool untested = testTime == kNotTested || testTime.isEmpty();
    QString verdict;
    // The largest average is graded in bands: 19.9 gives Good, 20.0 up to 39.9 gives Poor, and
    // 40.0 or above gives Bad.
    if (untested)
        verdict = QStringLiteral("-/-");
    else if (largest < 20.0)
        verdict = QStringLiteral("Good");
    else if (largest < 40.0)
        verdict = QStringLiteral("Poor");
    else
        verdict = QStringLiteral("Bad");
    // An untested channel reads "-/- " with a trailing blank. A tested channel whose time text is
    // not in the stored form reads, for example, "Good " with nothing after the blank.
    const QString result = verdict + QLatin1Char(' ') + (untested ? QString() : shownTestTime(testTime));

    const QString property = channel == 1 ? QStringLiteral("NoiseResultCH1") : QStringLiteral("NoiseResultCH2");
    if (channel == 1)
        setNoiseResultCH1(result);
    else
        setNoiseResultCH2(result);
    setPropertyValid(property, true);
}
