#include "crc8.h"

QString CRC8::calculateChecksum(const char* data, int length)
{
    unsigned char x = 0;
    for (int i = 0; data && i < length; ++i)
        x ^= static_cast<unsigned char>(data[i]);
    return QString::number(x, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

QString CRC8::calculateChecksum(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return calculateChecksum(bytes.constData(), bytes.size());
}

QString CRC8::addChecksumAndEndCharacters(const QString& text)
{
    return text + QLatin1Char('*') + calculateChecksum(text) + QStringLiteral("\r\n");
}

int CRC8::validateCrc(const QString& text)
{
    const int star = text.indexOf(QLatin1Char('*'));
    if (star < 0)
        return 1;
    if (text.length() != star + 3)
        return -2;
    const QString computed = calculateChecksum(text.left(text.length() - 3));
    return computed.compare(text.right(2), Qt::CaseInsensitive) == 0 ? 0 : -1;
}
