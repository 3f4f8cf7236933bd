#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

// Builds, reads and checks the TAG blocks of IEC 61162-450 datagrams:
// "UdPbC", NUL, then per sentence "\<fields>*hh\" followed by the sentence.
// Every operation is static and takes any bytes: malformed input gives empty
// results or negative check codes, never more.
class UdpParserClass : public QObject
{
    Q_OBJECT
public:
    // TAG fields with the leading backslash, without "*" and checksum.
    static QString createMessageHeader(const QString& source_sfi, const QStringList& destination_sfis,
                                       int sentence_number, int number_of_sentences, const QString& text_tag,
                                       int group_id, int line_number);
    // The same for alert groups: never a text tag; clusters only with destinations.
    static QString createAlertMessageHeader(const QString& source_sfi, const QStringList& destination_sfis,
                                            int sentence_number, int number_of_sentences, const QString& text_tag,
                                            int group_id, int line_number, const QString& destination_cluster,
                                            const QString& source_cluster);

    // Checks of one TAG text (between the backslashes): 0 good, negative for the
    // kind of fault (-1 missing, -2 no end, -3 wrong form, -4 out of range);
    // the destination check gives 1 when there is no destination at all.
    static int isSourceTagCorrectlyFormatted_Argument_Is_Tag_Only(const QString& tag);
    static int isLineTagCorrectlyFormatted_Argument_Is_Tag_Only(const QString& tag);
    static int isDestinationTagCorrectlyFormatted_Argument_Is_Tag_Only(const QString& tag);
    static int isDestinationClusterCorrectlyFormatted_Argument_Is_Tag_Only(const QString& tag);
    static int isSourceClusterCorrectlyFormatted_Argument_Is_Tag_Only(const QString& tag);

    // Whole datagrams. The checks look at the last TAG block.
    static QString getLastUdpTag(const QByteArray& datagram);
    static int isSourceTagCorrectlyFormatted(const QByteArray& datagram);
    static int isLineTagCorrectlyFormatted(const QByteArray& datagram);
    static int isDestinationTagCorrectlyFormatted(const QByteArray& datagram);
    static int isDestinationClusterCorrectlyFormatted(const QByteArray& datagram);
    static int isSourceClusterCorrectlyFormatted(const QByteArray& datagram);
    static QString getSourceSFITag(const QByteArray& datagram);
    static QStringList getDestinationSFITag(const QByteArray& datagram);
    static QString getLineTag(const QByteArray& datagram);
    static QString getDestinationCluster(const QByteArray& datagram);
    static QString getSourceCluster(const QByteArray& datagram);
    // "<sentence>-<sentences>-<group id>-<line>", the identity of a datagram in its group.
    static QString getDatagramTag(const QByteArray& datagram);
    static bool checkDatagramChecksums(const QByteArray& datagram);
    // The first TAG block whose checksum is present and wrong; empty when none.
    static QByteArray firstTagBlockWithWrongChecksum(const QByteArray& datagram);
    // The checksum of a TAG block is that of its bytes as they travel,
    // whatever they are: writers, the socket's check and the parser all
    // count them so.
    static QString tagChecksum(const QByteArray& tag);
    // For a TAG block ending in "*hh": as CRC8::validateCrc, over the bytes.
    static int validateTagChecksum(const QByteArray& tag);
    static bool isDatagramAnAcknowledgement(const QByteArray& datagram);
    static bool isDatagramAnInternalKorvaneMessage(const QByteArray& datagram);
    static QString getAcknowledgeTag(const QByteArray& datagram);
    // Strikes one destination from every TAG block and repairs the checksums.
    static void removeDestinationSfiTag(QByteArray& datagram, const QString& sfi);

    // A part between backslashes that is a TAG block: it has a line number and
    // is no sentence (a sentence text may well contain "n:").
    static bool isTagText(const QString& part);
    // The datagram's bytes: header NUL taken out, cut at the next NUL.
    static QByteArray datagramBytes(const QByteArray& datagram);
    // The same as text.
    static QString datagramText(const QByteArray& datagram);
    // Value of "<key>:" in a text by the TAG field rule: 0 found, -1 no such
    // key, -2 the value has no end.
    static int fieldValue(const QString& text, const QString& key, QString* value);
};
