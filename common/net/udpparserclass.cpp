/*
 * Builds and reads the TAG blocks of datagrams: the parts between backslashes that hold
 * "key:value" fields such as s:, d:, n:, g:, x:, z: and t:. Readers first turn the datagram into
 * text with datagramBytes. The is...Formatted methods check the last block and return 0 when it is
 * good or a negative code for each fault, and faults are reported through one throttled log. Each
 * getter returns a value only after its check passes, and removeDestinationSfiTag edits blocks in
 * place and repairs their checksums.
 */
#include "udpparserclass.h"

#include "nmea/crc8.h"
#include "throttledlog.h"

#include <QDebug>

namespace {

// One line per malformed TAG block would let any sender fill the log.
void complain(const char* what, const QString& tag)
{
    // One log is shared by every complaint in this file, so a flood of mixed faults still writes
    // at most one line per interval, and the log counts the rest.
    static ThrottledLog log;
    log.write(QLatin1String(what) + tag);
}

// Reads one field of a TAG block; a missing field or a field without end is
// reported with its own text.
int tagFieldValue(const QString& tag, const QString& key, const char* notFound, QString* value)
{
    // Passes fieldValue's code through unchanged: 0 when found, -1 when the key is absent, -2 when
    // the value has no end.
    const int found = UdpParserClass::fieldValue(tag, key, value);
    if (found == -1)
        complain(notFound, tag);
    else if (found == -2)
        complain("Missing end of tag: ", tag);
    return found;
}

QString numberText(int value)
{
    return QString::number(value);
}

// The part of every header that all four patterns share: "\g:n-N-id,s:src".
QString headerStart(const QString& source_sfi, int sentence_number, int number_of_sentences, int group_id)
{
    // Sentence 1 of 2 in group 7 from XX0001 gives \g:1-2-7,s:XX0001; no closing backslash or
    // checksum is added here.
    return QStringLiteral("\\g:") + numberText(sentence_number) + QLatin1Char('-') + numberText(number_of_sentences)
           + QLatin1Char('-') + numberText(group_id) + QStringLiteral(",s:") + source_sfi;
}

QString destinationFields(const QStringList& destination_sfis)
{
    // AA0001 and BB0002 give ,d:AA0001,d:BB0002; an empty list would still give a lone ,d:, which
    // is why callers test for emptiness first.
    return QStringLiteral(",d:") + destination_sfis.join(QStringLiteral(",d:"));
}

int clusterCheck(const QString& tag, const QString& key, const char* wrong_format)
{
    QString value;
    const int found = UdpParserClass::fieldValue(tag, key, &value);
    // A cluster is optional, so an absent key returns -1 without a complaint; -3 means the value
    // is longer than 15 characters.
    if (found == -1)
        return -1;
    if (found == -2) {
        complain("Missing end of cluster: ", tag);
        return -2;
    }
    if (value.size() > 15) {
        complain(wrong_format, tag);
        return -3;
    }
    return 0;
}

// Text after "<key>:" up to the comma in front of the next field's key.
QString clusterValue(const QByteArray& datagram, const char* key)
{
    const QString text = UdpParserClass::datagramText(datagram);
    // The value ends two characters before the next colon, so ...,x:ABC,z:DEF gives ABC; a cluster
    // with no later field gives an empty string.
    const int start = text.indexOf(QLatin1String(key)) + 2;
    const int colon = text.indexOf(QLatin1Char(':'), start);
    if (colon < 0 || colon - 2 < start)
        return QString();
    return text.mid(start, colon - 2 - start);
}

} // namespace

QString UdpParserClass::createMessageHeader(const QString& source_sfi, const QStringList& destination_sfis,
                                            int sentence_number, int number_of_sentences, const QString& text_tag,
                                            int group_id, int line_number)
{
    QString header = headerStart(source_sfi, sentence_number, number_of_sentences, group_id);
    if (!destination_sfis.isEmpty())
        header += destinationFields(destination_sfis);
    header += QStringLiteral(",n:") + numberText(line_number);
    // An empty text tag or noTag leaves out t:, e.g. \g:1-1-5,s:XX0001,d:AA0001,n:3.
    if (!text_tag.isEmpty() && text_tag != QLatin1String("noTag"))
        header += QStringLiteral(",t:") + text_tag;
    return header;
}

QString UdpParserClass::createAlertMessageHeader(const QString& source_sfi, const QStringList& destination_sfis,
                                                 int sentence_number, int number_of_sentences,
                                                 const QString& /*text_tag*/, int group_id, int line_number,
                                                 const QString& destination_cluster, const QString& source_cluster)
{
    QString header = headerStart(source_sfi, sentence_number, number_of_sentences, group_id);
    if (!destination_sfis.isEmpty())
        header += destinationFields(destination_sfis) + QStringLiteral(",x:") + destination_cluster
                  + QStringLiteral(",z:") + source_cluster;
    return header + QStringLiteral(",n:") + numberText(line_number);
}

int UdpParserClass::fieldValue(const QString& text, const QString& key, QString* value)
{
    // The value is cut at the next comma, or at the next '*' when there is no comma or it sits
    // right after the colon; -2 when that '*' is missing or also right after the colon. For n in
    // s:AB1234,n:5*3F the value is 5.
    const int position = text.indexOf(key + QLatin1Char(':'));
    if (position < 0)
        return -1;
    const int start = position + key.size() + 1;
    int end = text.indexOf(QLatin1Char(','), start);
    if (end == start || end < 0) {
        end = text.indexOf(QLatin1Char('*'), start);
        if (end == start || end < 0)
            return -2;
    }
    *value = text.mid(start, end - start);
    return 0;
}

int UdpParserClass::isSourceTagCorrectlyFormatted_Argument_Is_Tag_Only(const QString& tag)
{
    QString value;
    if (const int found = tagFieldValue(tag, QStringLiteral("s"), "Source tag not found: ", &value))
        return found;
    if (value.size() != 6) {
        complain("Wrong format of source tag: ", tag);
        return -3;
    }
    return 0;
}

int UdpParserClass::isLineTagCorrectlyFormatted_Argument_Is_Tag_Only(const QString& tag)
{
    QString value;
    if (const int found = tagFieldValue(tag, QStringLiteral("n"), "Line tag not found: ", &value))
        return found;
    bool ok = false;
    const int line = value.toInt(&ok, 10);
    if (!ok) {
        complain("Line number inside tag is not an integer: ", tag);
        return -3;
    }
    if (line < 1 || line > 999) {
        complain("Line number inside tag is out of range (1 - 999): ", tag);
        return -4;
    }
    return 0;
}

int UdpParserClass::isDestinationTagCorrectlyFormatted_Argument_Is_Tag_Only(const QString& tag)
{
    QString rest = tag;
    // No d: at all returns 1, not 0, so callers testing < 0 accept it.
    if (!rest.contains(QLatin1String("d:")))
        return 1;
    for (;;) {
        QString value;
        const int found = fieldValue(rest, QStringLiteral("d"), &value);
        if (found == -1)
            return 0;
        if (found == -2) {
            complain("Missing end of tag: ", tag);
            return -2;
        }
        if (value.size() != 6) {
            complain("Wrong format of destination tag: ", tag);
            return -3;
        }
        // Removes d: and its six characters, the entry just checked, so the next pass reaches the
        // following destination; the loop ends with 0 when no d: is left.
        rest.remove(rest.indexOf(QLatin1String("d:")), 8);
    }
}

int UdpParserClass::isDestinationClusterCorrectlyFormatted_Argument_Is_Tag_Only(const QString& tag)
{
    return clusterCheck(tag, QStringLiteral("x"), "Wrong format of destination cluster: ");
}

int UdpParserClass::isSourceClusterCorrectlyFormatted_Argument_Is_Tag_Only(const QString& tag)
{
    return clusterCheck(tag, QStringLiteral("z"), "Wrong format of source cluster: ");
}

QByteArray UdpParserClass::datagramBytes(const QByteArray& datagram)
{
    QByteArray bytes = datagram;
    // A NUL at index 5 is removed so the five bytes before it join the text; the next NUL ends the
    // text, so bytes after it are never parsed.
    if (bytes.size() > 5 && bytes.at(5) == '\0')
        bytes.remove(5, 1);
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return bytes;
}

QString UdpParserClass::datagramText(const QByteArray& datagram)
{
    return QString::fromUtf8(datagramBytes(datagram));
}

bool UdpParserClass::isTagText(const QString& part)
{
    // A part counts as a TAG block when it holds n: and does not begin like a sentence with '$' or
    // '!'.
    return part.contains(QLatin1String("n:")) && !part.startsWith(QLatin1Char('$'))
           && !part.startsWith(QLatin1Char('!'));
}

QString UdpParserClass::getLastUdpTag(const QByteArray& datagram)
{
    const QStringList parts = datagramText(datagram).split(QLatin1Char('\\'));
    // Text before the first backslash, a block and a sentence make at least three parts; the part
    // before the last one is the block that precedes the final sentence.
    if (parts.size() <= 2)
        return QString();
    const QString& tag = parts.at(parts.size() - 2);
    if (tag.contains(QLatin1String("s:")) && tag.contains(QLatin1String("n:")))
        return tag;
    return QString();
}

int UdpParserClass::isSourceTagCorrectlyFormatted(const QByteArray& datagram)
{
    return isSourceTagCorrectlyFormatted_Argument_Is_Tag_Only(getLastUdpTag(datagram));
}

int UdpParserClass::isLineTagCorrectlyFormatted(const QByteArray& datagram)
{
    return isLineTagCorrectlyFormatted_Argument_Is_Tag_Only(getLastUdpTag(datagram));
}

int UdpParserClass::isDestinationTagCorrectlyFormatted(const QByteArray& datagram)
{
    return isDestinationTagCorrectlyFormatted_Argument_Is_Tag_Only(getLastUdpTag(datagram));
}

int UdpParserClass::isDestinationClusterCorrectlyFormatted(const QByteArray& datagram)
{
    return isDestinationClusterCorrectlyFormatted_Argument_Is_Tag_Only(getLastUdpTag(datagram));
}

int UdpParserClass::isSourceClusterCorrectlyFormatted(const QByteArray& datagram)
{
    return isSourceClusterCorrectlyFormatted_Argument_Is_Tag_Only(getLastUdpTag(datagram));
}

QString UdpParserClass::getSourceSFITag(const QByteArray& datagram)
{
    if (isSourceTagCorrectlyFormatted(datagram) < 0)
        return QString();
    const QString text = datagramText(datagram);
    return text.mid(text.indexOf(QLatin1String("s:")) + 2, 6);
}

QStringList UdpParserClass::getDestinationSFITag(const QByteArray& datagram)
{
    if (isDestinationTagCorrectlyFormatted(datagram) < 0)
        return QStringList();
    // Only the first TAG block: a sentence text may contain "d:" as well.
    const QString text = datagramText(datagram).section(QLatin1Char('\\'), 1, 1);
    QStringList destinations;
    // Collects the six characters after each d: of that block, in order.
    for (int at = text.indexOf(QLatin1String("d:")); at >= 0; at = text.indexOf(QLatin1String("d:"), at + 2))
        destinations << text.mid(at + 2, 6);
    return destinations;
}

QString UdpParserClass::getLineTag(const QByteArray& datagram)
{
    if (isLineTagCorrectlyFormatted(datagram) < 0)
        return QString();
    const QStringList parts = datagramText(datagram).split(QLatin1Char('\\'));
    // The check covers the last block, but the value comes from the first part that is TAG text; a
    // failed read leaves the result empty.
    for (int i = 1; i < parts.size(); ++i) {
        if (!isTagText(parts.at(i)))
            continue;
        QString line;
        fieldValue(parts.at(i), QStringLiteral("n"), &line);
        return line;
    }
    return QString();
}

QString UdpParserClass::getDestinationCluster(const QByteArray& datagram)
{
    if (isDestinationClusterCorrectlyFormatted(datagram) < 0)
        return QString();
    return clusterValue(datagram, "x:");
}

QString UdpParserClass::getSourceCluster(const QByteArray& datagram)
{
    if (isSourceClusterCorrectlyFormatted(datagram) < 0)
        return QString();
    return clusterValue(datagram, "z:");
}

QString UdpParserClass::getDatagramTag(const QByteArray& datagram)
{
    const QString last = getLastUdpTag(datagram);
    if (last.isEmpty())
        return QString();
    const QString line = getLineTag(datagram);
    if (line.isEmpty())
        return QString();
    if (!last.contains(QLatin1String("g:")))
        return QStringLiteral("1-1-1-") + line;
    QString group;
    if (fieldValue(last, QStringLiteral("g"), &group) != 0)
        return QString();
    return group + QLatin1Char('-') + line;
}

QString UdpParserClass::tagChecksum(const QByteArray& tag)
{
    return CRC8::calculateChecksum(tag.constData(), tag.size());
}

int UdpParserClass::validateTagChecksum(const QByteArray& tag)
{
    // Latin-1 keeps every byte as the one character of its value.
    return CRC8::validateCrc(QString::fromLatin1(tag));
}

QByteArray UdpParserClass::firstTagBlockWithWrongChecksum(const QByteArray& datagram)
{
    const QList<QByteArray> parts = datagramBytes(datagram).split('\\');
    for (int i = 1; i < parts.size(); ++i) {
        // Index 0, the text before the first backslash, is never checked, and neither are the
        // sentences.
        if (isTagText(QString::fromLatin1(parts.at(i))) && validateTagChecksum(parts.at(i)) < 0)
            return parts.at(i);
    }
    return QByteArray();
}

bool UdpParserClass::checkDatagramChecksums(const QByteArray& datagram)
{
    // A TAG block holds "n:", so a wrong one is never empty.
    return firstTagBlockWithWrongChecksum(datagram).isEmpty();
}

bool UdpParserClass::isDatagramAnAcknowledgement(const QByteArray& datagram)
{
    // Searches the raw bytes, including any past the NUL; because t:pzrwack contains t:pzrw, every
    // acknowledgement also counts as internal.
    return datagram.contains("t:pzrwack");
}

bool UdpParserClass::isDatagramAnInternalKorvaneMessage(const QByteArray& datagram)
{
    return datagram.contains("t:pzrw");
}

QString UdpParserClass::getAcknowledgeTag(const QByteArray& datagram)
{
    const QString text = datagramText(datagram);
    const int at = text.indexOf(QLatin1String("t:pzrwack"));
    if (at < 0)
        return QString();
    // Nine is the length of t:pzrwack, so t:pzrwack1-2-3-4*5A gives 1-2-3-4.
    const int start = at + 9;
    const int star = text.indexOf(QLatin1Char('*'), start);
    if (star < 0)
        return QString();
    return text.mid(start, star - start);
}

// Strikes the destination from the TAG blocks only, never from a sentence or
// from bytes after the text's NUL, and repairs the checksums of the blocks it
// changed.
void UdpParserClass::removeDestinationSfiTag(QByteArray& datagram, const QString& sfi)
{
    if (sfi.isEmpty())
        return;
    // Only the text up to the first NUL after the header is read by
    // receivers; sentences and what follows that NUL stay as they are.
    const int start = datagram.size() > 5 && datagram.at(5) == '\0' ? 6 : 0;
    // With the NUL at index 5 the edit starts at 6, so the five bytes and the NUL stay in place.
    int end = datagram.indexOf('\0', start);
    if (end < 0)
        end = datagram.size();
    const QByteArray entry = QByteArrayLiteral("d:") + sfi.toUtf8();
    QList<QByteArray> parts = datagram.mid(start, end - start).split('\\');
    bool changed = false;
    for (QByteArray& part : parts) {
        if (!isTagText(QString::fromUtf8(part)))
            continue;
        const int star = part.lastIndexOf('*');
        // A checksum counts only when exactly two characters follow the last '*'; it is then
        // recomputed, and otherwise the tail from '*' is kept as it was.
        const bool has_checksum = star >= 0 && part.size() == star + 3;
        QList<QByteArray> fields = (star >= 0 ? part.left(star) : part).split(',');
        // Each field equal to d:<sfi> is removed, so s:AA0001,d:BB0002,d:CC0003,n:4*5A with CC0003
        // struck becomes s:AA0001,d:BB0002,n:4 with a fresh checksum.
        if (fields.removeAll(entry) == 0)
            continue;
        QByteArray rebuilt = fields.join(',');
        if (has_checksum)
            rebuilt += '*' + tagChecksum(rebuilt).toLatin1();
        else if (star >= 0)
            rebuilt += part.mid(star);
        part = rebuilt;
        changed = true;
    }
    if (changed)
        datagram.replace(start, end - start, parts.join('\\'));
}
