/*
 * Tests how MarkClass receives and sends marks. On the display build (isSoftwareCU), a received
 * whole-object mark line is parsed into a label and announced once through markReceived, with
 * channel, label, local date-time and depth. On the same build, malformed marks are logged,
 * dropped and not announced; on the junction box build, received marks are ignored. init pins
 * ApplicationDateTime to a fixed instant with a 3600 s offset, so stamped and announced times are
 * predictable, and cleanup drops that clock. Sending goes out through
 * SerializableClass::emitter(), and marks never reach the setup files.
 */
#include "nmea/signalemitter.h"
#include "recordingcommandrunner.h"
#include "settings/applicationdatetime.h"
#include "settings/estransducersetup.h"
#include "settings/markclass.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace
{
// The pinned UTC instant. With the 3600 s offset set in init, it reads as 15:07:09 local, the time
// the expected texts below use.
QDateTime fixedSystemNow()
{
    return QDateTime(QDate(2023, 3, 5), QTime(14, 7, 9), Qt::UTC);
}

// A mark as the junction box sends it: the mark text inside a whole-object line.
QString markLine(const QString& markData, const QString& depth = "12.3")
{
    // The Time field here, 14-07-09, is one hour behind the 15-07-09 that labels() expects in the
    // announced date-time.
    return "Type_Mark,Date=05-03-2023,Time=14-07-09,Depth=" + depth + ",MarkData=" + markData;
}

// The junction box escapes a setting's single-property text before it sends it as a mark.
QString escaped(QString text)
{
    // "=" becomes "//" and "," becomes "##", the forms the paths and rows below are written in.
    return text.replace("=", "//").replace(",", "##");
}

// Ends in TransducerSetup1; rows built on it expect channel 0.
const QString kGainPath = "Type_Setup##SingleProperty##ESSetup##SetupSetup##TransducerSelectSetup##TransducerSetup1##";
// Ends in TransducerSetup2; rows built on it expect channel 1, as the round trip from a real
// TransducerSetup2 does.
const QString kRangePath = "Type_Setup##SingleProperty##ESSetup##SetupSetup##TransducerSelectSetup##TransducerSetup2##";
} // namespace

class MarkTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Pin the application clock: system "now" fixed, no offset to it, local
        // time one hour ahead of UTC; no command reaches the machine.
        m_commands = std::make_unique<RecordingCommandRunner>();
        // Every ApplicationDateTime call below reads this function instead of the machine clock.
        ApplicationDateTime::setSystemClock(&fixedSystemNow);
        ApplicationDateTime::setCurrentDateTimeUtc(fixedSystemNow().addSecs(100000), false);
        // The last set uses the pinned instant itself, so the application time lands on 14:07:09
        // UTC after the detour through a time 100000 s later.
        ApplicationDateTime::setCurrentDateTimeUtc(fixedSystemNow(), false);
        ApplicationDateTime::setLocTimeValid(false);
        // 14:07:09 UTC plus 3600 s gives 15:07:09 local, the time in sendingStampsDateAndTime and
        // labels.
        ApplicationDateTime::setUtcToLocOffset(3600);
    }
    void cleanup()
    {
        // Drops the pinned clock function and local-time validity, so no later test sees this
        // test's instant.
        ApplicationDateTime::setSystemClock(nullptr);
        ApplicationDateTime::setLocTimeValid(false);
        m_commands.reset();
    }

    // Each row gives the mark text, the depth unit index returned by the source lambda (0 metres,
    // 1 feet, 2 fathoms, going by the rows), the label, and the channel announced with it.
    void labels_data()
    {
        QTest::addColumn<QString>("markData");
        QTest::addColumn<int>("depthUnit");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("channel");
        // Gain index 5 is labelled 6; the parenthesised part is skipped and "_auto" adds " auto".
        QTest::newRow("automatic gain, channel 1")
            << kGainPath + "CombinedGain(123456)//5_auto" << 0 << "Gain=6 auto" << 0;
        // Range index 3 in feet gives 150ft; index 27, the last item, is used below in fathoms and
        // 28 is rejected further down.
        QTest::newRow("range in feet, channel 2") << kRangePath + "Range//3" << 1 << "Range=150ft" << 1;
        QTest::newRow("range in metres") << kRangePath + "Range(7)//6" << 0 << "Range=200m" << 1;
        QTest::newRow("range in fathoms, last item") << kRangePath + "Range//27" << 2 << "Range=3250fm" << 1;
        QTest::newRow("TVG") << kGainPath + "TvgPercentage//65" << 0 << "TVG=65%" << 0;
        QTest::newRow("automatic power") << kGainPath + "PowerPercentage//50_auto" << 0 << "Power=50% auto" << 0;
        // "_auto" is not added to a transducer label; index 12 falls outside the table and gives
        // NA.
        QTest::newRow("transducer, never auto") << kRangePath + "PartNumber//3_auto" << 0 << "Transducer=TDA050" << 1;
        QTest::newRow("transducer outside the table") << kRangePath + "PartNumber//12" << 0 << "Transducer=NA" << 1;
        // A value that splits into three parts on "_" keeps only the number, so no " auto".
        QTest::newRow("value split in three: no suffix") << kGainPath + "CombinedGain//5_auto_x" << 0 << "Gain=6" << 0;
        // Without a TransducerSetup digit in the path, the channel is -1; alarm and manual marks
        // have none either.
        QTest::newRow("no channel digit") << "Type_Setup##ESSetup##Range//4" << 0 << "Range=100m" << -1;
        QTest::newRow("manual") << "ManualMark" << 0 << "Manual Mark" << -1;
        // Underscores in the alarm text turn into spaces in the label.
        QTest::newRow("alarm raised") << "AlarmMark//WarningDeep_Water-Depth_Below_Keel_>" << 0
                                      << "WarningDeep Water-Depth Below Keel >" << -1;
        QTest::newRow("alarm acknowledged") << "AlarmMark//AlarmAcked" << 0 << "AlarmAcked" << -1;
    }
    void labels()
    {
        QFETCH(QString, markData);
        QFETCH(int, depthUnit);
        QFETCH(QString, label);
        QFETCH(int, channel);
        if (!SystemInformation::instance().isSoftwareCU())
            QSKIP("the junction box ignores received marks");
        MarkClass mark(nullptr, "MarkObject");
        // The lambda captures the row's unit by value, so it outlives the QFETCH locals.
        mark.setDepthUnitSource([depthUnit] { return depthUnit; });
        QSignalSpy received(&mark, &MarkClass::markReceived);
        QString text = markLine(markData);
        QVERIFY(mark.deserializePropertiesFromCommunication(text));
        QCOMPARE(mark.getMarkData(), label);
        QCOMPARE(received.count(), 1);
        // Argument 0 is the channel, 1 the label, 2 the date-time, 3 the depth text.
        QCOMPARE(received.at(0).at(0).toInt(), channel);
        QCOMPARE(received.at(0).at(1).toString(), label);
        // The announced time is the application's local-preferred now, 15-07-09, not the line's
        // 14-07-09.
        QCOMPARE(received.at(0).at(2).toDateTime(), ApplicationDateTime::currentDateTime_LocPreffered());
        QCOMPARE(received.at(0).at(2).toDateTime().toString("hh-mm-ss"), QString("15-07-09"));
        // The depth text passes through unchanged from markLine's default.
        QCOMPARE(received.at(0).at(3).toString(), QString("12.3"));
    }

    // A mark the display cannot label is logged and dropped: nothing is
    // thrown out of the reception, nothing is announced.
    void malformedMarksAreDropped_data()
    {
        QTest::addColumn<QString>("markData");
        QTest::addColumn<int>("depthUnit");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown property")
            << kGainPath + "Draft//2.5" << 0 << "Wrong property name passed to MarkParser::parseProperty()!";
        QTest::newRow("gain not a number")
            << kGainPath + "CombinedGain//x" << 0 << "Wrong format of gain passed to MarkParser::parseGainValue()!";
        QTest::newRow("depth unit out of range")
            << kRangePath + "Range//3" << 3 << "Depth unit not handled in MarkParser::parseRangeValue()!";
        QTest::newRow("range index past the list")
            << kRangePath + "Range//28" << 0 << "Wrong range index passed to MarkParser::parseRangeValue()!";
        QTest::newRow("negative range index")
            << kRangePath + "Range//-1" << 1 << "Wrong range index passed to MarkParser::parseRangeValue()!";
        QTest::newRow("range not a number")
            << kRangePath + "Range//far" << 0 << "Wrong range index passed to MarkParser::parseRangeValue()!";
        QTest::newRow("part number not a number") << kRangePath
                + "PartNumber//TDA050" << 0 << "Wrong format of part number passed to MarkParser::parsePartNumber()!";
        QTest::newRow("setting without value") << kGainPath + "CombinedGain" << 0 << "Setting mark without its value";
        // An empty mark is reported as a setting without a value, not as a manual or alarm mark.
        QTest::newRow("empty mark") << "" << 0 << "Setting mark without its value";
        QTest::newRow("alarm without text") << "AlarmMark" << 0 << "Alarm mark without its text";
        // This index does not fit in an int, so it fails as a format error; gainLabelAtTheLimit
        // shows the int maximum still passes.
        QTest::newRow("huge gain index") << kGainPath + "CombinedGain//99999999999" << 0
                                         << "Wrong format of gain passed to MarkParser::parseGainValue()!";
    }
    void malformedMarksAreDropped()
    {
        QFETCH(QString, markData);
        QFETCH(int, depthUnit);
        QFETCH(QString, reason);
        if (!SystemInformation::instance().isSoftwareCU())
            QSKIP("the junction box ignores received marks");
        MarkClass mark(nullptr, "MarkObject");
        mark.setDepthUnitSource([depthUnit] { return depthUnit; });
        QSignalSpy received(&mark, &MarkClass::markReceived);
        QString text = markLine(markData);
        // ignoreMessage makes the test fail unless this exact debug message appears, so the drop
        // must be logged with the raw mark text.
        QTest::ignoreMessage(QtDebugMsg, qPrintable("Received mark dropped: " + reason + " Mark: " + markData));
        bool result = false;
        // Any exception escaping the reception fails the row instead of aborting the run.
        try {
            result = mark.deserializePropertiesFromCommunication(text);
        } catch (...) {
            QFAIL("an error left the mark reception");
        }
        // Reception still reports success for a dropped mark.
        QVERIFY(result);
        QCOMPARE(received.count(), 0);
        // The stored mark data stays the raw received text, not a label.
        QCOMPARE(mark.getMarkData(), markData);
        // Preset to 7 so that the -1 checked below proves deserializeMark wrote the channel.
        int channel = 7;
        // The second call logs the drop message again, so a second expectation is needed.
        QTest::ignoreMessage(QtDebugMsg, qPrintable("Received mark dropped: " + reason + " Mark: " + markData));
        mark.deserializeMark(markLine(markData), channel);
        QCOMPARE(channel, -1);
    }

    // The largest gain index still gets a label.
    void gainLabelAtTheLimit()
    {
        MarkParser parser([] { return 0; });
        // INT_MAX as index gives a label of INT_MAX plus one, so adding one to the index does not
        // wrap to a negative number.
        QCOMPARE(parser.parseGainValue("2147483647"), QString("2147483648"));
    }

    // A real transducer change, as the junction box turns it into a mark,
    // comes out labelled on the display.
    void transducerChangeRoundTrip()
    {
        if (!SystemInformation::instance().isSoftwareCU())
            QSKIP("the junction box ignores received marks");
        EsTransducerSetup transducer(nullptr, "TransducerSetup2");
        // The transducer setup reports its change as a mark text on the shared emitter, not on the
        // object itself.
        QSignalSpy markTexts(SerializableClass::emitter(), &SignalEmitter::signalMarkString);
        // Gain 4 set by the automatic function produces exactly one mark text, checked next.
        transducer.setCombinedGainFromAutoFunction(4);
        QCOMPARE(markTexts.count(), 1);

        MarkClass sender(nullptr, "MarkObject");
        sender.setDepth("-/-");
        // The text is escaped before it goes into MarkData, as the junction box does, so its "="
        // and "," do not split the outer line.
        sender.setMarkData(escaped(markTexts.at(0).at(0).toString()));
        // No destinations are given; only the serialized text is needed here.
        QString text = sender.serializePropertiesForCommunication({});

        MarkClass receiver(nullptr, "MarkObject");
        QSignalSpy received(&receiver, &MarkClass::markReceived);
        QVERIFY(receiver.deserializePropertiesFromCommunication(text));
        QCOMPARE(received.count(), 1);
        // Channel 1 comes from TransducerSetup2 in the escaped path; gain 4 is labelled 5, with "
        // auto" added.
        QCOMPARE(received.at(0).at(0).toInt(), 1);
        QCOMPARE(received.at(0).at(1).toString(), QString("Gain=5 auto"));
        QCOMPARE(received.at(0).at(3).toString(), QString("-/-"));
    }

    // Sending stamps the mark with the local date and time, without change
    // signals, and hands the whole line to the hub with its destinations.
    void sendingStampsDateAndTime()
    {
        MarkClass mark(nullptr, "MarkObject");
        mark.setDepth("10.5");
        mark.setMarkData("ManualMark");
        QSignalSpy dateSpy(&mark, &MarkClass::DateChanged);
        QSignalSpy timeSpy(&mark, &MarkClass::TimeChanged);
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalSerializedSetupAndDestinationSfis);
        // Serializing both stamps the mark and hands the line to the emitter together with this
        // destination list.
        const QString text = mark.serializePropertiesForCommunication({ "SD1235" });
        // Date and Time are the pinned instant in local time: 14:07:09 UTC plus 3600 s.
        QCOMPARE(text, QString("Type_Mark,Date=05-03-2023,Time=15-07-09,Depth=10.5,MarkData=ManualMark"));
        QCOMPARE(mark.getDate(), QString("05-03-2023"));
        // The stamp is written without DateChanged or TimeChanged, which the spies would count.
        QCOMPARE(dateSpy.count(), 0);
        QCOMPARE(timeSpy.count(), 0);
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.at(0).at(0).toString(), text);
        QCOMPARE(sent.at(0).at(1).toStringList(), QStringList { "SD1235" });
    }

    void junctionBoxIgnoresReceivedMarks()
    {
        // Runs only on the junction box build, the counterpart of the display-only tests above.
        if (!SystemInformation::instance().isSoftwareJB())
            QSKIP("the display shows received marks");
        MarkClass mark(nullptr, "MarkObject");
        mark.setMarkData("before");
        QSignalSpy received(&mark, &MarkClass::markReceived);
        QSignalSpy changed(&mark, &MarkClass::MarkDataChanged);
        QString text = markLine("ManualMark");
        // Reception reports success even though the mark is neither stored nor announced.
        QVERIFY(mark.deserializePropertiesFromCommunication(text));
        QCOMPARE(mark.getMarkData(), QString("before"));
        QCOMPARE(received.count(), 0);
        QCOMPARE(changed.count(), 0);
    }

    void neverStored()
    {
        MarkClass mark(nullptr, "MarkObject");
        mark.setMarkData("ManualMark");
        const QStringList before = QDir(mark.directory()).entryList(QDir::Files);
        // Neither write call adds, removes or renames a file in the mark's directory; the listing
        // before and after must match.
        mark.writeToFile();
        mark.writeAllChildrenToFiles();
        QCOMPARE(QDir(mark.directory()).entryList(QDir::Files), before);
        // A copy keeps both the mark data and the object name.
        MarkClass copy(mark);
        QCOMPARE(copy.getMarkData(), QString("ManualMark"));
        QCOMPARE(copy.objectName(), QString("MarkObject"));
    }

private:
    // Created in init and destroyed in cleanup; no test here reads it.
    std::unique_ptr<RecordingCommandRunner> m_commands;
};

ES_TEST(MarkTest)
#include "marktest.moc"
