/*
 * Feeds XDR sentences through an UnthrottledSentenceFeed bound to a test-owned ESSetup, then
 * checks which transducer setups take the draft, what is sent and what is written to each setup
 * file. The feed reaches the setup only through the DataRootObjects lambda, so m_setup must
 * outlive m_feed. Each case resets both transducers' positions and drafts and deletes their files
 * first. A QSignalSpy on the serializable emitter counts the sent texts, and the XDR handler's
 * draftSaveSpacing timer is driven by hand to flush a waiting save.
 */
#include "nmea/handlers/handlerxdr.h"
#include "nmea/signalemitter.h"
#include "sentencefeed.h"
#include "settings/essetup.h"
#include "settings/serializableclass.h"
#include "system/rootpath.h"
#include "testhelpers.h"
#include "net/throttledlog.h"
#include "testregistry.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Positions of the transducer setups' Position enumeration.
enum Mounting { MountFwd = 0, MountAft = 1, MountPort = 2, MountStrb = 3, NotConnected = 4 };

// Every case sets each draft to this value first, and drafts() reads an expected draft equal to it
// as untouched: no signal, no sent text, no file. A row therefore cannot expect a taken draft of
// exactly 2.0.
const double FactoryDraft = 2.0;

// Files are removed through RootPath::resolve and read through EsTest::readBoardFile, so an empty
// read after removal means nothing was written since.
QString setupFile(int transducer)
{
    return QStringLiteral("/opt/Setup_Files/TKA100/JB_TransducerSetup%1.txt").arg(transducer);
}

} // namespace

// A draft received in XDR reaches the transducer setups mounted where its
// identifier says, is sent to the peer and saved; anything else is refused.
class XdrSentenceTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<ESSetup> m_setup;
    std::unique_ptr<UnthrottledSentenceFeed> m_feed;

    // Any number other than 1 gives the second setup; callers pass only 1 or 2.
    EsTransducerSetup* transducer(int number) const
    {
        ESTransducerSelectSetup* selection = m_setup->getSetupSetup()->getTransducerSelectSetup();
        return number == 1 ? selection->getTransducerSetup1() : selection->getTransducerSetup2();
    }

    // Looked up anew on each call by object name under the II/XDR handler; findChild gives null
    // when no such timer exists, which endSaveSpacing checks before use.
    QTimer* spacing() const
    {
        return m_feed->registry().getHandler("II", "XDR")->findChild<QTimer*>("draftSaveSpacing");
    }
    // Ends the spacings until no file waits.
    void endSaveSpacing()
    {
        // Stopping the timer and emitting timeout directly runs the waiting save now instead of
        // after the interval; the loop goes on while the timer is active, so a timeout that
        // restarts it is drained too.
        while (spacing() && spacing()->isActive()) {
            spacing()->stop();
            QMetaObject::invokeMethod(spacing(), "timeout", Qt::DirectConnection);
        }
    }

private slots:
    void initTestCase()
    {
        m_setup = std::make_unique<ESSetup>(nullptr, "ESSetup");
        NmeaHandlerContainer::DataRootObjects objects;
        // Captures this rather than the pointer, so the feed always reads the current m_setup.
        objects.setup = [this] { return m_setup.get(); };
        m_feed = std::make_unique<UnthrottledSentenceFeed>(objects);
    }

    void cleanupTestCase()
    {
        // The feed goes first because its root-objects lambda reads m_setup.
        m_feed.reset();
        m_setup.reset();
    }

    // Each case starts with no save waiting for its spacing.
    void init() { endSaveSpacing(); }

    // A sensor sending its draft a thousand times a second: only a changed
    // draft is taken and sent, and each file is written at most once a
    // spacing, the last draft at its end.
    void floodOfDraftsSavesSpaced()
    {
        // Only transducer 1 is connected, so a Draft_Fwd group reaches one setup and one file.
        transducer(1)->setPosition(MountFwd);
        transducer(2)->setPosition(NotConnected);
        transducer(1)->setDraft(FactoryDraft);
        QFile::remove(RootPath::resolve(setupFile(1)));
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        // Of these 200 identical lines only the first changes the draft, so exactly one text may
        // be sent.
        for (int i = 0; i < 200; ++i)
            QVERIFY(m_feed->feed("$IIXDR,D,1.85,M,Draft_Fwd*1A", "UDP"));
        QCOMPARE(sent.size(), 1);
        // The first change is saved at once; the spacing timer then runs to hold back further
        // writes.
        QVERIFY(EsTest::readBoardFile(setupFile(1)).contains("Draft=1.85,"));
        QVERIFY(spacing()->isActive());

        QFile::remove(RootPath::resolve(setupFile(1)));
        QVERIFY(m_feed->feed("$IIXDR,D,1.90,M,Draft_Fwd*1E", "UDP"));
        QVERIFY(m_feed->feed("$IIXDR,D,1.95,M,Draft_Fwd*1B", "UDP"));
        // Both changed drafts are sent (1 + 2 = 3 texts) and the setup holds the last one, yet the
        // file stays empty while the spacing runs.
        QCOMPARE(sent.size(), 3);
        QCOMPARE(transducer(1)->getDraft(), 1.95);
        QVERIFY(EsTest::readBoardFile(setupFile(1)).isEmpty());
        endSaveSpacing();
        // Flushing writes only the latest value, 1.95; 1.90 never reaches the file.
        QVERIFY(EsTest::readBoardFile(setupFile(1)).contains("Draft=1.95,"));
    }

    void drafts_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("position1");
        QTest::addColumn<int>("position2");
        QTest::addColumn<double>("draft1"); // expected; the factory draft when untouched
        QTest::addColumn<double>("draft2");

        const double f = FactoryDraft;
        QTest::newRow("forward, one transducer there")
            << "$IIXDR,D,1.85,M,Draft_Fwd*1A" << int(MountFwd) << int(NotConnected) << 1.85 << f;
        QTest::newRow("forward, both there") << "$IIXDR,D,1.85,M,Draft_Fwd*1A" << int(MountFwd) << int(MountFwd) << 1.85 << 1.85;
        // Only transducer 2 is mounted starboard, so it alone takes 2.4; transducer 1, aft, keeps
        // the factory draft.
        QTest::newRow("STARBOARD") << "$IIXDR,D,2.40,M,STARBOARD*11" << int(MountAft) << int(MountStrb) << f << 2.4;
        // An identifier naming both port and forward goes to forward, so transducer 2, mounted
        // port, is left untouched.
        QTest::newRow("PortFwd is forward") << "$IIXDR,D,3.10,M,PortFwd*37" << int(MountFwd) << int(MountPort) << 3.1 << f;
        // The letters "aft" inside "Draft" must not count as the aft position.
        QTest::newRow("Draft_Port is port, not aft")
            << "$IIXDR,D,2.20,M,Draft_Port*7A" << int(MountAft) << int(MountPort) << f << 2.2;
        // An incomplete group after the draft group does not stop the draft from being taken.
        QTest::newRow("six parts") << "$IIXDR,D,2.50,M,Draft_Aft,C,12.0*49" << int(MountAft) << int(MountFwd) << 2.5 << f;
        // Groups are read one by one: the temperature group is skipped and each draft goes to its
        // own position.
        QTest::newRow("among other measurements")
            << "$IIXDR,C,12.5,C,WaterTemp,D,3.35,M,Draft_Aft,D,3.10,M,Draft_Fwd*2E" << int(MountFwd) << int(MountAft) << 3.1
            << 3.35;
        // 50.0 is taken while 80.0 and 99.0 are refused, so the accepted range ends at or above 50
        // and below 80.
        QTest::newRow("upper bound") << "$IIXDR,D,50.0,M,Draft_Fwd*13" << int(MountFwd) << int(MountAft) << 50.0 << f;
        // A refused group does not take down the valid group beside it in the same sentence.
        QTest::newRow("one of two refused")
            << "$IIXDR,D,1.85,M,Draft_Fwd,D,99.0,M,Draft_Aft*44" << int(MountFwd) << int(MountAft) << 1.85 << f;
        // Refused groups: nothing changes.
        QTest::newRow("feet") << "$IIXDR,D,1.85,F,Draft_Fwd*11" << int(MountFwd) << int(MountFwd) << f << f;
        // Only type D with unit M is taken; P here, or F in the row above, leaves both drafts at
        // the factory value.
        QTest::newRow("pressure") << "$IIXDR,P,1.85,M,Draft_Fwd*0E" << int(MountFwd) << int(MountFwd) << f << f;
        QTest::newRow("negative") << "$IIXDR,D,-1.85,M,Draft_Fwd*37" << int(MountFwd) << int(MountFwd) << f << f;
        QTest::newRow("empty value") << "$IIXDR,D,,M,Draft_Fwd*08" << int(MountFwd) << int(MountFwd) << f << f;
        QTest::newRow("empty identifier") << "$IIXDR,D,1.85,M,*55" << int(MountFwd) << int(MountFwd) << f << f;
        // Keel names no position, so no setup takes it.
        QTest::newRow("no mounting position") << "$IIXDR,D,1.20,M,Keel*7D" << int(MountFwd) << int(MountAft) << f << f;
        // A setup marked NotConnected takes no draft even when the identifier matches its old
        // position.
        QTest::newRow("not connected") << "$IIXDR,D,1.85,M,Draft_Fwd*1A" << int(NotConnected) << int(MountAft) << f << f;
        QTest::newRow("above the setting's range") << "$IIXDR,D,80.0,M,Draft_Fwd*1E" << int(MountFwd) << int(MountFwd) << f << f;
        // nan and inf can parse as numbers but must still be refused.
        QTest::newRow("nan") << "$IIXDR,D,nan,M,Draft_Fwd*69" << int(MountFwd) << int(MountFwd) << f << f;
        QTest::newRow("inf") << "$IIXDR,D,inf,M,Draft_Fwd*69" << int(MountFwd) << int(MountFwd) << f << f;
    }

    // Each changed draft is announced, sent as a single property and saved;
    // an unchanged one is neither sent nor saved.
    void drafts()
    {
        QFETCH(QString, line);
        QFETCH(int, position1);
        QFETCH(int, position2);
        QFETCH(double, draft1);
        QFETCH(double, draft2);
        const int positions[] = {position1, position2};
        const double drafts[] = {draft1, draft2};
        for (int number : {1, 2}) {
            transducer(number)->setPosition(positions[number - 1]);
            transducer(number)->setDraft(FactoryDraft);
            QFile::remove(RootPath::resolve(setupFile(number)));
        }
        // Spies are made after the reset, so only changes caused by the fed line are counted.
        QSignalSpy changed1(transducer(1), &EsTransducerSetup::DraftChanged);
        QSignalSpy changed2(transducer(2), &EsTransducerSetup::DraftChanged);
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);

        // Every row expects feed to succeed, refused groups included: a refused draft is dropped,
        // not reported as a failed sentence.
        QVERIFY2(m_feed->feed(line, "UDP"), qPrintable(m_feed->failure()));

        QStringList sentTexts;
        for (const QList<QVariant>& emission : sent)
            sentTexts.append(emission.at(0).toString());
        // Counts one expected text per transducer whose draft changed; compared with all texts at
        // the end, so nothing else may be sent.
        int expectedTexts = 0;
        QSignalSpy* changed[] = {&changed1, &changed2};
        for (int number : {1, 2}) {
            const double expected = drafts[number - 1];
            QCOMPARE(transducer(number)->getDraft(), expected);
            const QByteArray file = EsTest::readBoardFile(setupFile(number));
            // Exact comparison holds because an untouched draft keeps the very value set above.
            if (expected == FactoryDraft) {
                QCOMPARE(changed[number - 1]->count(), 0);
                QVERIFY(file.isEmpty());
                continue;
            }
            ++expectedTexts;
            QCOMPARE(changed[number - 1]->count(), 1);
            QCOMPARE(changed[number - 1]->at(0).at(0).toDouble(), expected);
            // The junction box stamps the property name: "Draft(1234)=1.85".
            const QRegularExpression single(
                QStringLiteral("^Type_Setup,SingleProperty,ESSetup,SetupSetup,TransducerSelectSetup,"
                               "TransducerSetup%1,Draft(\\(\\d+\\))?=%2$")
                    .arg(number)
                    .arg(expected));
            // QString::arg(double) uses the shortest form, so 2.4 is expected as Draft=2.4 or
            // Draft(n)=2.4, while the file check below uses two decimals, Draft=2.40.
            QVERIFY2(sentTexts.filter(single).size() == 1, qPrintable(sentTexts.join(" | ")));
            QVERIFY2(file.contains(QStringLiteral("Draft=%1").arg(expected, 0, 'f', 2).toLatin1()), file.constData());
        }
        QCOMPARE(sentTexts.size(), expectedTexts);
    }

    void mountingPositions_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<int>("position");
        // Matching ignores case, and short forms such as PRT and Str are accepted.
        QTest::newRow("forward") << "FORWARD" << int(MountFwd);
        QTest::newRow("after") << "after_draft" << int(MountAft);
        QTest::newRow("prt") << "DRAFT_PRT" << int(MountPort);
        QTest::newRow("str") << "Draft_Str" << int(MountStrb);
        // -1 means no position; the word draft alone names none.
        QTest::newRow("draft alone") << "DRAFT" << -1;
        // Forward wins over starboard, as it does over port in drafts_data.
        QTest::newRow("starboard forward") << "StarboardFwd" << int(MountFwd);
    }

    void mountingPositions()
    {
        QFETCH(QString, identifier);
        QFETCH(int, position);
        QCOMPARE(HandlerXdr::mountingPosition(identifier), position);
    }

    // Without the root setup a received draft is dropped.
    void withoutSetups()
    {
        // Built without root objects, this feed has no setup to reach, unlike m_feed.
        SentenceFeed unbound;
        transducer(1)->setPosition(MountFwd);
        transducer(1)->setDraft(FactoryDraft);
        // The case expects this debug line word for word as the handler's report of the dropped
        // draft.
        QTest::ignoreMessage(QtDebugMsg, "XDR: no transducer setups, draft not taken");
        // The sentence is still accepted as a whole; only the draft is dropped.
        QVERIFY2(unbound.feed("$IIXDR,D,1.85,M,Draft_Fwd*1A"), qPrintable(unbound.failure()));
        // The shared setup was primed forward at the factory draft, so an unchanged value shows
        // the unbound feed never reached it.
        QCOMPARE(transducer(1)->getDraft(), FactoryDraft);
    }
};

ES_TEST(XdrSentenceTest)
#include "xdrsentencetest.moc"
