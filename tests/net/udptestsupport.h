#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// Datagram building and debug-output capture for the NMEA-over-UDP tests.
namespace UdpTest {

inline QString xorHex(const QString& text)
{
    int value = 0;
    for (const char c : text.toLatin1())
        value ^= static_cast<unsigned char>(c);
    return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// One TAG block (fields without backslashes) with a valid checksum, then the sentence.
inline QByteArray unit(const QString& fields, const QString& sentence)
{
    return (QLatin1Char('\\') + fields + QLatin1Char('*') + xorHex(fields) + QLatin1Char('\\') + sentence).toUtf8();
}

inline QByteArray header()
{
    return QByteArray("UdPbC", 5) + '\0';
}

inline QByteArray datagram(const QList<QPair<QString, QString>>& units)
{
    QByteArray data = header();
    for (const auto& one : units)
        data += unit(one.first, one.second);
    return data;
}

inline QByteArray datagram(const QString& fields, const QString& sentence)
{
    return datagram({{fields, sentence}});
}

inline const QString kGga = QStringLiteral("$GPGGA,120000,5500.000,N,01000.000,E,1,08,1.0,10.0,M,40.0,M,,*7C\r\n");

// The debug lines written while fn runs; nothing reaches the test log.
QStringList captureDebug(const std::function<void()>& fn);

} // namespace UdpTest
