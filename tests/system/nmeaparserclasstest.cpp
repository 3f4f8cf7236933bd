/*
 * Checks that NmeaParserClass carries text through groups of proprietary sentences. dataToNmeaList
 * splits a line into checksummed sentences of at most 82 characters, and nmeaListToData on a
 * second parser rebuilds the exact line and emits dataReceived once. No special character in the
 * text may appear raw in any sentence, and one faulty sentence drops the whole group. init clears
 * the ErrorLogger instance, so each test counts only its own NMEA errors.
 */
#include "net/errorlogger.h"
#include "nmea/crc8.h"
#include "nmea/nmeamessage.h"
#include "system/nmeaparserclass.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {
const QString kAddress = QStringLiteral("PZRWAVG");

// Returns the text between the first comma and the last '*', that is, the payload without the
// address and checksum.
QString payloadOf(const QString& sentence)
{
    const int comma = sentence.indexOf(',');
    return sentence.mid(comma + 1, sentence.lastIndexOf('*') - comma - 1);
}

// Builds a complete sentence from the part the checksum covers.
QString sentence(const QString& covered)
{
    return '$' + CRC8::addChecksumAndEndCharacters(covered);
}
} // namespace

// Settings lines travel between the programs as groups of "$PZRWAVG"
// sentences and come back exactly as they were sent.
class NmeaParserClassTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { ErrorLogger::instance()->resetAll(); }

    // From 100 repeating letters a..z, the first sentence is full at 82 characters: '$' + PZRWAVG
    // + ',' (9) + 68 payload + '*' and two checksum characters (3) + CR LF (2). The remaining 32
    // letters go into the second sentence.
    void aLongLineIsCutInto82CharacterSentences()
    {
        NmeaParserClass parser;
        QString line;
        for (int i = 0; i < 100; ++i)
            line += QChar('a' + i % 26);
        const NmeaGroupInfo group = parser.dataToNmeaList(line, kAddress);
        QCOMPARE(group.getPort(), UDP);
        QCOMPARE(group.getMessageType(), Internal_Message);
        QVERIFY(group.getSource_sfi().isEmpty() && group.getDestination_sfis().isEmpty());
        const QStringList sentences = group.getNmeaMessages();
        QCOMPARE(sentences.size(), 2);
        QCOMPARE(sentences.at(0).length(), 82);
        QVERIFY(sentences.at(0).startsWith("$PZRWAVG,abc"));
        QCOMPARE(payloadOf(sentences.at(0)), line.left(68));
        QCOMPARE(payloadOf(sentences.at(1)), line.mid(68));
        for (const QString& s : sentences)
            QCOMPARE(NmeaMessage::validateMessage(s), int(NmeaNoError));
        // The sender keeps its last sentences, address and input line, and exposes them through
        // its getters.
        QCOMPARE(parser.getSendingDataList(), sentences);
        QCOMPARE(parser.getLocalFormatter(), kAddress);
        QCOMPARE(parser.getSendingData(), line);
    }

    void everyTextComesBackExactly_data()
    {
        QTest::addColumn<QString>("line");
        const QString setup = QStringLiteral("Type_Setup,ESSetup,Name=");
        QTest::newRow("plain settings") << QStringLiteral("Type_Setup,ESSetup,Range=3,Gain=12,");
        QTest::newRow("backslash") << setup + "C:\\dir\\x,";
        QTest::newRow("star") << setup + "a*b*,";
        QTest::newRow("dollar") << setup + "$GPGGA,";
        QTest::newRow("exclamation mark") << setup + "!AIVDM,";
        QTest::newRow("caret and tilde") << setup + "^41~,";
        QTest::newRow("CR LF") << setup + "two\r\nlines,";
        QTest::newRow("lone LF and CR") << setup + "a\nb\rc,";
        QTest::newRow("tab and NUL") << setup + QString("a\tb") + QChar(0) + "c,";
        QTest::newRow("own address") << setup + "PZRWAVG,PZRWAVGx,";
        QTest::newRow("non-ASCII") << setup + QString::fromUtf8("20 °C µs € Ø,");
        // The '*' lands as the 68th character, the last of the first piece, so its escape falls on
        // the cut between sentences; the next row puts it one place earlier.
        QTest::newRow("escape at a piece end") << QString(67, 'a') + "*" + QString(66, 'b') + "$\\";
        QTest::newRow("escape one before a piece end") << QString(66, 'a') + "*" + QString(40, 'b');
        QString mixed;
        for (int i = 0; i < 400; ++i)
            mixed += QString("x$*\\!^~\r\n,PZRWAVG").at(i % 16);
        QTest::newRow("many specials over many sentences") << mixed;
        QTest::newRow("single character") << QStringLiteral("*");
    }

    void everyTextComesBackExactly()
    {
        QFETCH(QString, line);
        NmeaParserClass sender;
        const NmeaGroupInfo group = sender.dataToNmeaList(line, kAddress);
        for (const QString& s : group.getNmeaMessages()) {
            // Each sentence is valid and at most 82 long. It has exactly one '$' and one '*', no
            // raw backslash or '!', and its only CR LF is at the end, so no special from the text
            // leaks out unescaped.
            QVERIFY2(s.length() <= 82, qPrintable(s));
            QCOMPARE(NmeaMessage::validateMessage(s), int(NmeaNoError));
            QCOMPARE(s.count('$'), 1);
            QCOMPARE(s.count('*'), 1);
            QVERIFY(!s.contains('\\') && !s.contains('!'));
            QCOMPARE(s.indexOf("\r\n"), s.length() - 2);
        }
        NmeaParserClass receiver;
        QSignalSpy received(&receiver, &NmeaParserClass::dataReceived);
        QCOMPARE(receiver.nmeaListToData(group), line);
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), line);
        QCOMPARE(receiver.getExternalFormatter(), kAddress);
    }

    void aFaultySentenceDropsItsGroup_data()
    {
        QTest::addColumn<QStringList>("sentences");
        QTest::addColumn<int>("countedErrors");
        const QString first = sentence("PZRWAVG,Type_Setup,ESSetup,");
        QString wrong = sentence("PZRWAVG,Range=3,");
        // Changes the last checksum digit, which sits just before CR LF: to 'B' if it was 'A',
        // otherwise to 'A'.
        wrong[wrong.length() - 3] = wrong.at(wrong.length() - 3) == 'A' ? 'B' : 'A';
        QTest::newRow("wrong checksum in the second") << QStringList{first, wrong} << 1;
        QTest::newRow("no checksum") << QStringList{first, "$PZRWAVG,Range=3,\r\n"} << 1;
        QTest::newRow("no line end") << QStringList{first, sentence("PZRWAVG,Range=3,").chopped(2)} << 1;
        QTest::newRow("no start") << QStringList{sentence("PZRWAVG,Range=3,").mid(1), first} << 1;
        // Framing faults add one NMEA error for UDP; escape faults drop the group without counting
        // an error.
        QTest::newRow("broken escape") << QStringList{first, sentence("PZRWAVG,Range=^4")} << 0;
        QTest::newRow("escape of no hex digits") << QStringList{sentence("PZRWAVG,a^g1,")} << 0;
    }

    void aFaultySentenceDropsItsGroup()
    {
        QFETCH(QStringList, sentences);
        QFETCH(int, countedErrors);
        NmeaParserClass parser;
        QSignalSpy received(&parser, &NmeaParserClass::dataReceived);
        const NmeaGroupInfo group(QString(), {}, sentences, UDP, Internal_Message);
        QVERIFY(parser.nmeaListToData(group).isEmpty());
        QCOMPARE(received.count(), 0);
        QCOMPARE(ErrorLogger::instance()->getNmeaTotalOverPort(UDP), countedErrors);
        // Even a rejected group leaves the raw sentences stored exactly as received.
        QCOMPARE(parser.getReceivedDataList(), sentences);
    }

    void nothingToSendOrReceive()
    {
        NmeaParserClass parser;
        QSignalSpy received(&parser, &NmeaParserClass::dataReceived);
        QCOMPARE(parser.dataToNmeaList(QString(), kAddress).size(), 0);
        // Empty text yields no sentences, and so does a 73-character address.
        QCOMPARE(parser.dataToNmeaList("text", QString(73, 'P')).size(), 0);
        QVERIFY(parser.nmeaListToData(NmeaGroupInfo(QString(), {}, {}, UDP, Internal_Message)).isEmpty());
        QCOMPARE(received.count(), 0);
    }
};

ES_TEST(NmeaParserClassTest)
#include "nmeaparserclasstest.moc"
