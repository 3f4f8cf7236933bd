/*
 * Both checks match the whole text against a pattern compiled once, on first use. The accepting
 * variants also let the never-set marker through and log each refusal.
 */
#include "networkaddresstext.h"

#include <QDebug>
#include <QRegularExpression>

bool NetworkAddressText::isIpAddress(const QString& text)
{
    // Each part is 250-255, 200-249, 100-199 or 0-99 without a leading zero, so a part 010 or 256
    // makes the whole text fail.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
        "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])(\\.(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])){3}")));
    return pattern.match(text).hasMatch();
}

bool NetworkAddressText::isMacAddress(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}")));
    return pattern.match(text).hasMatch();
}

bool NetworkAddressText::acceptedIp(const QString& field, const QString& text)
{
    if (text == notDefined() || isIpAddress(text))
        return true;
    qDebug().noquote() << "Refused text for " + field + ": " + text;
    return false;
}

bool NetworkAddressText::acceptedMac(const QString& field, const QString& text)
{
    if (text == notDefined() || isMacAddress(text))
        return true;
    qDebug().noquote() << "Refused text for " + field + ": " + text;
    return false;
}
