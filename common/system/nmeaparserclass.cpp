/*
 * Turns a settings text into a group of checksummed sentences and back. Sending escapes every byte
 * of the UTF-8 text that is not printable ASCII, or is an NMEA delimiter, as ^ and two uppercase
 * hex digits, then cuts the result into pieces that fit one sentence beside the address. Receiving
 * validates each sentence, strips address and checksum, joins the payloads in order and unescapes
 * them; one faulty sentence or bad escape drops the whole group. The latest sent and received
 * texts, sentence lists and addresses stay in members.
 */
#include "nmeaparserclass.h"

#include "net/errorlogger.h"
#include "nmea/crc8.h"
#include "nmea/nmeamessage.h"

#include <QDebug>

namespace {
// One sentence of 82 characters: "$", address, ",", text, "*hh", CR LF.
constexpr int kCharactersBesideAddress = 75;
const QLatin1Char kEscape('^');
const QLatin1String kLineEnd("\r\n");

bool travelsAsItIs(unsigned char byte)
{
    // Control bytes, DEL and every byte of a multi-byte UTF-8 character are escaped, as are the
    // delimiters below, ^ included so that it can mark escapes.
    if (byte < 0x20 || byte > 0x7E)
        return false;
    switch (byte) {
    case '$':
    case '!':
    case '*':
    case '\\':
    case '^':
    case '~':
        return false;
    default:
        return true;
    }
}

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The length of the next piece: never cuts an escape apart, so that every
// sentence holds whole characters.
int pieceLength(const QString& rest, int maximum)
{
    if (rest.length() <= maximum)
        return rest.length();
    // An escape takes three characters; if ^ falls in the last one or two places, the piece ends
    // before it. Example: maximum 10 with ^ at index 8 gives 8.
    if (rest.at(maximum - 1) == kEscape)
        return maximum - 1;
    if (maximum >= 2 && rest.at(maximum - 2) == kEscape)
        return maximum - 2;
    return maximum;
}
} // namespace

NmeaParserClass::NmeaParserClass(QObject* parent)
    : QObject(parent)
{
}

QString NmeaParserClass::escaped(const QString& line)
{
    static const char digits[] = "0123456789ABCDEF";
    const QByteArray bytes = line.toUtf8();
    QString text;
    // One character per byte, the size when nothing needs escaping.
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (travelsAsItIs(byte)) {
            text.append(QLatin1Char(c));
            continue;
        }
        text.append(kEscape);
        // E.g. a comma stays as it is, while '*' (0x2A) becomes ^2A.
        text.append(QLatin1Char(digits[byte >> 4]));
        text.append(QLatin1Char(digits[byte & 0x0F]));
    }
    return text;
}

QString NmeaParserClass::unescaped(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.length());
    for (int i = 0; i < text.length(); ++i) {
        const QChar c = text.at(i);
        if (c != kEscape) {
            // A raw character that would have been escaped, or any above 0x7E whose cast to a byte
            // would wrap, refuses the whole text.
            if (!travelsAsItIs(static_cast<unsigned char>(c.unicode())) || c.unicode() > 0x7E)
                return QString();
            bytes.append(char(c.unicode()));
            continue;
        }
        // Only uppercase hex digits are taken, as escaped writes them; an escape cut short at the
        // end of the text also refuses it.
        const int high = i + 1 < text.length() ? hexDigit(text.at(i + 1)) : -1;
        const int low = i + 2 < text.length() ? hexDigit(text.at(i + 2)) : -1;
        if (high < 0 || low < 0)
            return QString();
        // Bytes are collected first and decoded once, so a character escaped as several ^hh groups
        // joins up again.
        bytes.append(char(high * 16 + low));
        i += 2;
    }
    QString line = QString::fromUtf8(bytes.constData(), bytes.size());
    // An empty line still differs from a refused one.
    if (line.isNull())
        line = QLatin1String("");
    return line;
}

NmeaGroupInfo NmeaParserClass::dataToNmeaList(QString data, QString address)
{
    // Overwritten on each call, so these members describe only the latest send.
    m_local_formatter = address;
    m_sending_data_list.clear();
    m_sending_data = data;
    // Example: a 10-character address leaves 65 characters of escaped text per sentence.
    const int maximum = kCharactersBesideAddress - address.length();
    // Below 3 not even one whole escape would fit.
    if (maximum < 3) {
        qDebug().noquote() << "Address too long for a settings sentence: " + address;
        return NmeaGroupInfo(QString(), QStringList(), QStringList(), UDP, Internal_Message);
    }
    QString rest = escaped(data);
    while (!rest.isEmpty()) {
        const int length = pieceLength(rest, maximum);
        m_sending_data_list.append(QLatin1Char('$') + CRC8::addChecksumAndEndCharacters(address + QLatin1Char(',') + rest.left(length)));
        rest.remove(0, length);
    }
    return NmeaGroupInfo(QString(), QStringList(), m_sending_data_list, UDP, Internal_Message);
}

QString NmeaParserClass::payloadOf(const QString& sentence)
{
    // A faulty sentence is counted as an error of its type on the network port.
    const int error = NmeaMessage::validateMessage(sentence);
    if (error != NmeaNoError) {
        ErrorLogger::instance()->increaseNmeaTotalOfTypeOverPort(NmeaErrorType(error), UDP);
        qDebug().noquote() << "Faulty settings sentence, its group is dropped: " + sentence;
        return QString();
    }
    // A valid sentence ends in "*hh" CR LF and has an address field.
    const QString covered = sentence.mid(1, sentence.length() - 1 - kLineEnd.size() - 3);
    // Example: "$PXYZ,abc*hh" CR LF gives covered "PXYZ,abc"; the part before the first comma is
    // kept as the received address.
    const int comma = covered.indexOf(QLatin1Char(','));
    if (comma < 0)
        return QString();
    m_external_formatter = covered.left(comma);
    QString payload = covered.mid(comma + 1);
    // Nothing after the comma gives an empty, not null, payload, so it is not taken as a refusal.
    if (payload.isNull())
        payload = QLatin1String("");
    return payload;
}

QString NmeaParserClass::nmeaListToData(NmeaGroupInfo group)
{
    // The received text is cleared first, so a dropped group leaves m_received_data empty.
    m_received_data_list = group.getNmeaMessages();
    m_received_data.clear();
    QString joined;
    for (const QString& sentence : qAsConst(m_received_data_list)) {
        const QString payload = payloadOf(sentence);
        if (payload.isNull())
            return QString();
        joined += payload;
    }
    const QString line = unescaped(joined);
    if (line.isNull()) {
        qDebug().noquote() << "Wrongly escaped settings text, its group is dropped: " + joined;
        return QString();
    }
    m_received_data = line;
    // An empty settings text is returned but not announced.
    if (!m_received_data.isEmpty())
        emit dataReceived(m_received_data);
    return m_received_data;
}
