/*
 * Drives HandlerGsv and HandlerGst with text sentences parsed by SentenceFeed and checks how a
 * multi-sentence handler gathers the pieces of a numbered group. Each test feeds parsed sentences
 * to handleReceivedMessage and then reads the collected list, the sentenceComplete signal or the
 * strings to be sent again. A group completes only when it is whole, and a repeated piece is not
 * counted twice. A sentence from a new group drops the old pieces, and validity ticks age
 * collected sentences out. GST keeps one sentence per talker and is seen writing to the shared
 * navigation store.
 */
#include "nmea/handlers/handlergst.h"
#include "nmea/handlers/handlergsv.h"
#include "nmea/messages/msggsv.h"
#include "nmea/sentencetext.h"
#include "sentencefeed.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// A set of three NMEA 3.x sentences (no signal ID) and one of NMEA 4.10.
const char* const kGsv1 = "$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74";
// The second and third pieces of the same group: the leading 3 is the piece count and 11 is the
// number of satellites.
const char* const kGsv2 = "$GPGSV,3,2,11,14,25,170,00,16,57,208,39,18,67,296,40,19,40,246,00*74";
const char* const kGsv3 = "$GPGSV,3,3,11,22,42,067,42,24,14,311,43,27,05,244,00*4D";
} // namespace

// Sentences that arrive as numbered groups: collected, completed, aged out
// and sent again as one group.
class MultiSentenceHandlerTest : public QObject
{
    Q_OBJECT
private slots:
    void satelliteGroupIsAssembled_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("satellites");
        QTest::newRow("in order") << QStringList{kGsv1, kGsv2, kGsv3} << true << 11;
        QTest::newRow("out of order") << QStringList{kGsv3, kGsv1, kGsv2} << true << 11;
        // The repeated first piece counts once, so with piece 2 missing the group never completes
        // and no satellite numbers are kept.
        QTest::newRow("repeated piece counts once") << QStringList{kGsv1, kGsv1, kGsv3} << false << 0;
        QTest::newRow("missing piece") << QStringList{kGsv1, kGsv3} << false << 0;
        // The trailing 1 is the NMEA 4.10 signal ID; a one-piece group listing two satellites must
        // still complete.
        QTest::newRow("NMEA 4.10 with signal ID")
            << QStringList{"$GPGSV,1,1,02,01,40,083,46,02,17,308,41,1*60"} << true << 2;
    }

    void satelliteGroupIsAssembled()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, complete);
        QFETCH(int, satellites);
        SentenceFeed feed;
        HandlerGsv handler(nullptr);
        QSignalSpy completed(&handler, &NmeaMultiSentenceHandler::sentenceComplete);
        for (const QString& line : lines) {
            std::unique_ptr<NmeaMessage> message = feed.parse(line);
            QVERIFY2(message, qPrintable(feed.failure()));
            handler.handleReceivedMessage(message.get());
        }
        QCOMPARE(completed.count() > 0, complete);
        // Five numbers per satellite of the last complete group.
        QCOMPARE(handler.getIntList().size(), satellites * 5);
        // Strings to send again exist only for a complete group, one per collected piece.
        QCOMPARE(handler.getMultisentenceMessageStringList().size(), complete ? lines.size() : 0);
        // Sent again in the order collected.
        if (complete)
            QCOMPARE(handler.getMultisentenceMessageStringList().first().trimmed(), lines.first());
    }

    void newGroupReplacesTheOldOne()
    {
        SentenceFeed feed;
        HandlerGsv handler(nullptr);
        // Two of the three pieces are held; the next sentence belongs to a two-piece group, so it
        // replaces them instead of being added.
        for (const char* line : {kGsv1, kGsv2})
            handler.handleReceivedMessage(feed.parse(line).get());
        QCOMPARE(handler.sentenceCount(), 2);
        handler.handleReceivedMessage(
            feed.parse("$GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45*75").get());
        QCOMPARE(handler.sentenceCount(), 1);
        QCOMPARE(handler.groupIdentifier(), QString("2"));
        // The only kept sentence is the new group's first piece, whose total-messages field is 2.
        QCOMPARE(SentenceText::fieldNumber(handler.messageList().first(), "GSV_TotalMessages"), 2);
    }

    void unrefreshedSentencesAgeOut()
    {
        SentenceFeed feed;
        HandlerGsv handler(nullptr);
        for (const char* line : {kGsv1, kGsv2, kGsv3})
            handler.handleReceivedMessage(feed.parse(line).get());
        // validityLimit minus one ticks leave all three pieces in place; the next tick removes
        // every one of them and empties the resend list.
        for (int tick = 0; tick < handler.validityLimit() - 1; ++tick)
            handler.incrementValidityCounters();
        QCOMPARE(handler.messageList().size(), 3);
        QCOMPARE(handler.getMultisentenceMessageStringList().size(), 3);
        handler.incrementValidityCounters();
        QCOMPARE(handler.sentenceCount(), 0);
        QVERIFY(handler.getMultisentenceMessageStringList().isEmpty());
    }

    void errorStatisticsKeepOneSentencePerTalker()
    {
        SentenceFeed feed;
        HandlerGst handler(nullptr);
        QSignalSpy completed(&handler, &NmeaMultiSentenceHandler::sentenceComplete);
        // GP arrives twice and GN once; the repeat replaces the earlier GP sentence, leaving two,
        // and GST never emits sentenceComplete.
        for (const char* line : {"$GPGST,172814.0,0.006,0.023,0.020,273.6,0.023,0.020,0.031*6A",
                                 "$GNGST,172814.0,0.010,0.023,0.020,273.6,0.023,0.020,0.031*73",
                                 "$GPGST,172814.0,0.006,0.023,0.020,273.6,0.023,0.020,0.031*6A"})
            handler.handleReceivedMessage(feed.parse(line).get());
        QCOMPARE(handler.sentenceCount(), 2);
        QCOMPARE(completed.count(), 0);
        QVERIFY(handler.getGstSentence("GN"));
        // The last sentence received is from GP, so GST_RMS holds its 0.006, not GN's 0.010.
        QVERIFY(StoreAccess::valid(NmeaData::instance(), "GST_RMS"));
        QCOMPARE(StoreAccess::number(NmeaData::instance(), "GST_RMS"), 0.006);
    }
};

ES_TEST(MultiSentenceHandlerTest)

#include "multisentencehandlertest.moc"
