/*
 * Feeds single NMEA and binary datagrams into socketInterface and checks what is handed on through
 * recievedMessage or recievedBinaryMessage, which ErrorLogger counters rise, what the
 * InputErrorLogger records and what debug text appears. init builds a fresh controller, interface
 * and logger before every test and row, and cleanup destroys them and restores the always-accepted
 * SFI setting, so no row sees another's state. ErrorLogger is a singleton whose counts carry over
 * between rows, so every check compares a counter after the call with its value read just before
 * it.
 */
#include "logging/inputerrorlogger.h"
#include "net/binaryimageheader.h"
#include "net/datagram.h"
#include "net/errorlogger.h"
#include "net/nmeaoverudpcontroller.h"
#include "net/socketinterface.h"
#include "net/udpparserclass.h"
#include "settings/escommunicationinformation.h"
#include "settings/esdataclass.h"
#include "settings/eskx40setup.h"
#include "settings/essetup.h"
#include "settings/listofsfisonnetwork.h"
#include "system/communicationforwardingcontroller.h"
#include "system/systeminformation.h"
#include "system/udp61162450controller.h"
#include "net/throttledlog.h"
#include "testregistry.h"
#include "udptestsupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace UdpTest;

namespace {

// TAG fields with a source and a line number, used as the ordinary sender in rows that do not test
// the source filter.
const QString kForeign = QStringLiteral("s:AB1234,n:1");

QByteArray ggaDatagramOfSize(int size)
{
    // Measures the framing of a GGA datagram with an empty body, then pads the sentence with '0'
    // characters so the whole datagram is exactly size bytes; if the empty one were 40 bytes, size
    // 1460 would add 1420 zeros. size must be at least that base.
    const int base = datagram(kForeign, "$GPGGA,\r\n").size();
    return datagram(kForeign, "$GPGGA," + QString(size - base, '0') + "\r\n");
}

QByteArray withByte(QByteArray data, int at, char value)
{
    // data is taken by value, so the caller's array stays unchanged; at must index an existing
    // byte.
    data[at] = value;
    return data;
}

QString ownSfi(bool internal_interface)
{
    const ListOfSfisOnNetwork* sfis = ListOfSfisOnNetwork::instance();
    // The unit has a different own SFI on each link, so the caller says which interface it is
    // testing.
    return internal_interface ? sfis->getInternalLocalSfi() : sfis->getExternalLocalSfi();
}

// The other program of the unit, always connected.
QString partnerSfi()
{
    return SystemInformation::instance().isSoftwareJB() ? QStringLiteral("XX9998") : QStringLiteral("KV9998");
}

QByteArray binaryFrom(const QString& source, int size)
{
    // Fills size bytes with 'x' and puts the source over bytes 10 to 15; a six-character source
    // keeps the size unchanged, so binaryFrom("KV9998", 1460) is still 1460 bytes.
    QByteArray data(size, 'x');
    data.replace(10, 6, source.toLatin1());
    return data;
}

} // namespace

// What the socket interface does with one received datagram: the size,
// header and TAG checks with their error counts, and the filter that decides
// whether this unit takes it.
class SocketInterfaceChecksTest : public QObject
{
    Q_OBJECT
private:
    // Built before the interface, which is given its pointer, and destroyed after it in cleanup.
    std::unique_ptr<Udp61162450Controller> m_controller;
    std::unique_ptr<socketInterface> m_interface;
    // A folder of its own per row: the logger loads what an earlier one wrote.
    std::unique_ptr<QTemporaryDir> m_log_dir;
    // Collects the refused datagrams that the interface reports; tests read them back through
    // udpNmeaDatagramRecords.
    std::unique_ptr<InputErrorLogger> m_log;

    // Holds the always-accepted SFI, which one test changes and cleanup restores.
    ESKX40Setup* unitSetup() const { return ESDataClass::instance()->getESSetup()->getKX40Setup(); }

private slots:
    // Every line is checked here: none is held back.
    void initTestCase() { ThrottledLog::setIntervalOverride(0); }
    // Hands the override back with -1 once the last test of this class has run.
    void cleanupTestCase() { ThrottledLog::setIntervalOverride(-1); }

    void init()
    {
        // Construction output is captured and dropped so it does not reach the test log; the
        // controller must exist first because the interface takes its pointer.
        captureDebug([this] {
            m_controller = std::make_unique<Udp61162450Controller>(nullptr);
            m_interface = std::make_unique<socketInterface>(m_controller.get());
        });
        m_log_dir = std::make_unique<QTemporaryDir>();
        m_log = std::make_unique<InputErrorLogger>(m_log_dir->path(), 100);
        // The interface gets a raw pointer to the logger, so the logger must outlive it.
        m_interface->setInputErrorLogger(m_log.get());
    }

    void cleanup()
    {
        // Torn down in reverse of construction: the interface goes before the controller and the
        // logger it points to.
        m_interface.reset();
        m_controller.reset();
        m_log.reset();
        // Undoes alwaysAcceptedSourceFollowsTheSetting, which the filter rows with KV1111 depend
        // on.
        unitSetup()->setAlwaysAcceptedSFI(ListOfSfisOnNetwork::DefaultAlwaysAcceptedSfi);
    }

    void datagramChecks_data()
    {
        // Each row gives the raw bytes, whether the datagram should be handed on, and the expected
        // error type, with 0 meaning none.
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("handedOn");
        QTest::addColumn<int>("error");

        const QByteArray good = datagram(kForeign, kGga);
        // The fields are 15 + 62 = 77 characters; this is the 80-character case, and one more '1'
        // makes the 81-character case that is refused.
        const QString tag80 = "s:AB1234,n:1,c:" + QString(77 - 15, '1');
        // The size limit is inclusive: 1460 bytes pass, and one byte more is refused as too long.
        QTest::newRow("exactly 1460 bytes") << ggaDatagramOfSize(1460) << true << 0;
        QTest::newRow("1461 bytes") << ggaDatagramOfSize(1461) << false << int(UdpDatagramTooLongError);
        // withByte changes one header byte: byte 5 from NUL to a blank, byte 1 to another case,
        // byte 4 to another letter; every change refuses the datagram, so the header is matched
        // exactly and case-sensitively.
        QTest::newRow("blank instead of NUL") << withByte(good, 5, ' ') << false << int(UdpDatagramHeaderError);
        QTest::newRow("token in other case") << withByte(good, 1, 'D') << false << int(UdpDatagramHeaderError);
        QTest::newRow("other token") << withByte(good, 4, 'X') << false << int(UdpDatagramHeaderError);
        QTest::newRow("shorter than the header") << QByteArray("UdPb") << false << int(UdpDatagramHeaderError);
        // The sentence follows the header straight away, with no backslash-framed block.
        QTest::newRow("no TAG block") << header() + kGga.toLatin1() << false << int(UdpTagBlockFramingError);
        QTest::newRow("TAG block not closed") << header() + "\\s:AB1234,n:1*00$GPGGA,1\r\n" << false
                                              << int(UdpTagBlockFramingError);
        QTest::newRow("TAG block of 80 characters") << datagram(tag80, kGga) << true << 0;
        QTest::newRow("TAG block of 81 characters") << datagram(tag80 + "1", kGga) << false
                                                    << int(UdpTagBlockFramingError);
        // The block carries "*00", which these rows treat as a wrong checksum; the next row leaves
        // the checksum out entirely.
        QTest::newRow("TAG checksum wrong") << header() + "\\s:AB1234,n:1*00\\" + kGga.toLatin1() << false
                                            << int(UdpTagBlockChecksumError);
        QTest::newRow("TAG checksum missing") << header() + "\\s:AB1234,n:1\\" + kGga.toLatin1() << false
                                              << int(UdpTagBlockChecksumError);
        // Each parameter row breaks one field: a four-character source, no source, line number
        // 1000, no line number, or a seven-character destination.
        QTest::newRow("source malformed") << datagram("s:AB12,n:1", kGga) << false << int(UdpTagBlockParameterError);
        QTest::newRow("no source") << datagram("n:1", kGga) << false << int(UdpTagBlockParameterError);
        QTest::newRow("line number out of range") << datagram("s:AB1234,n:1000", kGga) << false
                                                  << int(UdpTagBlockParameterError);
        QTest::newRow("no line number") << datagram("s:AB1234", kGga) << false << int(UdpTagBlockParameterError);
        QTest::newRow("destination malformed") << datagram("s:AB1234,d:CD12345,n:1", kGga) << false
                                               << int(UdpTagBlockParameterError);
        // The first unit has a bad checksum and the second is good: the datagram is still handed
        // on, yet one checksum error is counted, so handedOn and error are both set.
        QTest::newRow("bad line before a good one")
            << header() + "\\s:AB1234,n:1*00\\" + kGga.toLatin1() + unit("s:AB1234,n:2", kGga) << true
            << int(UdpTagBlockChecksumError);
    }

    void datagramChecks()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, handedOn);
        QFETCH(int, error);
        ErrorLogger* errors = ErrorLogger::instance();
        const int total_before = errors->getNmeaOverUdpTotal();
        // 0 marks a row without an error, so no per-type counter is read for it.
        const int before = error ? errors->getUdpTotalOfType(NmeaOverUdpErrorType(error)) : 0;
        QSignalSpy handed(m_interface.get(), &socketInterface::recievedMessage);

        // The debug lines are kept because the too-long case is only visible there.
        const QStringList debug = captureDebug([&] { m_interface->handleNmeaDatagram(datagram, false); });

        QCOMPARE(handed.count(), handedOn ? 1 : 0);
        if (handedOn)
            QCOMPARE(handed.first().at(0).toByteArray(), datagram);
        // Each datagram, fully or partly refused, adds exactly one to the total.
        QCOMPARE(errors->getNmeaOverUdpTotal() - total_before, error ? 1 : 0);
        if (!error)
            return;
        QCOMPARE(errors->getUdpTotalOfType(NmeaOverUdpErrorType(error)) - before, 1);
        QCOMPARE(m_interface->lastError(), error);
        // A refused size is only shown; every other refusal is recorded with its text.
        const QStringList records = m_log->udpNmeaDatagramRecords();
        if (error == UdpDatagramTooLongError) {
            QVERIFY(records.isEmpty());
            // The expected text comes from the 1461-byte row and the 1460-byte limit.
            QVERIFY(debug.contains("UDP datagram size: 1461 is greater than MAX_UDP_SIZE (1460)!"));
        } else {
            QCOMPARE(records.size(), 1);
            // Every other refusal is recorded with its numeric error type in front, followed by ":
            // ".
            QVERIFY(records.first().startsWith(QString::number(error) + ": "));
        }
    }

    // Cut short anywhere or with a separator in any place, a datagram is
    // refused or taken, never read beyond its end.
    void anyBytesAreSafe()
    {
        // Two grouped units with a destination of the own external SFI and a text field, so cut or
        // changed bytes reach the group, destination and text parsing as well as the header and
        // checksum checks.
        const QByteArray good = datagram("g:1-2-7,s:AB1234,d:" + ownSfi(false) + ",n:12,t:pzrwsetup", kGga)
            + unit("g:2-2-7,s:AB1234,n:13", kGga);
        captureDebug([&] {
            // Lengths run from 0 up to the full size inclusive, and each prefix also goes through
            // the binary handler.
            for (int length = 0; length <= good.size(); ++length) {
                m_interface->handleNmeaDatagram(good.left(length), false);
                m_interface->handleBinaryDatagram(good.left(length));
            }
            // Every position is overwritten in turn with each framing character, sent as if from
            // the internal link.
            for (int at = 0; at < good.size(); ++at) {
                for (const char c : {'\\', '*', ',', ':', '$', '\0', '\r'})
                    m_interface->handleNmeaDatagram(withByte(good, at, c), true);
            }
        });
        QVERIFY(ErrorLogger::instance()->getNmeaOverUdpTotal() > 0);
    }

    void destinationAndSourceFilter_data()
    {
        // In the fields, %OWN and %PARTNER are replaced at run time, so rows hold for either
        // program of the unit.
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("internalInterface");
        QTest::addColumn<bool>("handedOn");
        QTest::addColumn<int>("framingErrors");

        const QString gsv = "$GPGSV,3,1,11,03,03,111,00*74\r\n";
        const QString setup = "$PZRWAVG,Type_Setup,DisplaySetup,Group=3,*00\r\n";
        const QString ais = "!AIVDM,1,1,,A,13aG?P0P00PD;88MD5MTDww@2<0L,0*23\r\n";
        // A datagram with the unit's own source is dropped on either link, without an error.
        QTest::newRow("own datagram coming back") << "s:%OWN,n:1" << kGga << false << false << 0;
        QTest::newRow("own datagram on the internal link") << "s:%OWN,n:1" << kGga << true << false << 0;
        // Rows up to "address shorter than five" test the type filter on a stranger: GGA of any
        // talker, DPT only from talker II, the PZRWPAIR proprietary type; GSV and settings
        // sentences are dropped silently, a sentence without '$' counts one error, and a short
        // address is dropped without one.
        QTest::newRow("GGA of any talker") << kForeign << "$GNGGA,1,2*00\r\n" << false << true << 0;
        QTest::newRow("GSV") << kForeign << gsv << false << false << 0;
        QTest::newRow("DPT of talker II") << kForeign << "$IIDPT,10.0,0.5*00\r\n" << false << true << 0;
        QTest::newRow("DPT of talker SD") << kForeign << "$SDDPT,10.0,0.5*00\r\n" << false << false << 0;
        QTest::newRow("accepted proprietary type") << kForeign << "$PZRWPAIR,AB1234*00\r\n" << false << true << 0;
        QTest::newRow("settings sentence of a stranger") << kForeign << setup << false << false << 0;
        QTest::newRow("no $ sentence") << kForeign << ais << false << false << 1;
        QTest::newRow("address shorter than five") << kForeign << "$GPGG,1*00\r\n" << false << false << 0;
        // A destination naming another unit drops even a type the filter would take.
        QTest::newRow("for another unit") << "s:AB1234,d:CD5678,n:1" << kGga << false << false << 0;
        // Naming this unit as destination does not lift the type filter.
        QTest::newRow("for this unit, type refused") << "s:AB1234,d:%OWN,n:1" << gsv << false << false << 0;
        // Sources that are the partner or the always-accepted SFI skip the type filter and the '$'
        // check; the KV1111 rows rely on the default that cleanup restores.
        QTest::newRow("connected SFI, any type") << "s:%PARTNER,n:1" << gsv << true << true << 0;
        QTest::newRow("always-accepted SFI, any type") << "s:KV1111,n:1" << gsv << false << true << 0;
        QTest::newRow("always-accepted SFI, no $") << "s:KV1111,n:1" << ais << false << true << 0;
        // Settings from the partner, marked with t:pzrwsetup, are taken only when a destination
        // names this unit.
        QTest::newRow("settings without destination")
            << "s:%PARTNER,n:1,t:pzrwsetup" << setup << true << false << 0;
        QTest::newRow("settings naming this unit")
            << "s:%PARTNER,d:%OWN,n:1,t:pzrwsetup" << setup << true << true << 0;
        QTest::newRow("settings naming another unit")
            << "s:%PARTNER,d:CD5678,n:1,t:pzrwsetup" << setup << true << false << 0;
    }

    void destinationAndSourceFilter()
    {
        QFETCH(QString, fields);
        QFETCH(QString, sentence);
        QFETCH(bool, internalInterface);
        QFETCH(bool, handedOn);
        QFETCH(int, framingErrors);
        // replace returns the string itself, so both placeholders are filled in place before the
        // datagram is built.
        fields.replace("%OWN", ownSfi(internalInterface)).replace("%PARTNER", partnerSfi());
        ErrorLogger* errors = ErrorLogger::instance();
        const int before = errors->getUdpTotalOfType(UdpOtherSentenceError);
        QSignalSpy handed(m_interface.get(), &socketInterface::recievedMessage);

        m_interface->handleNmeaDatagram(datagram(fields, sentence), internalInterface);

        QCOMPARE(handed.count(), handedOn ? 1 : 0);
        QCOMPARE(errors->getUdpTotalOfType(UdpOtherSentenceError) - before, framingErrors);
        if (framingErrors)
            QVERIFY(m_log->udpNmeaDatagramRecords().last().startsWith("76: "));
        if (handedOn) {
            // The second signal argument is true exactly when the TAG carries the t:pzrw text, and
            // the third repeats the interface the datagram came in on.
            QCOMPARE(handed.first().at(1).toBool(), fields.contains("t:pzrw"));
            QCOMPARE(handed.first().at(2).toBool(), internalInterface);
        }
    }

    // Every sentence of a datagram from a sender that is neither connected
    // nor trusted passes the type filter, not only the first: the refused
    // ones are taken out before the datagram goes on to the handlers.
    void everySentenceOfAStrangerIsFiltered_data()
    {
        QTest::addColumn<QStringList>("sentences");
        QTest::addColumn<QStringList>("handedOn");
        const QString gsv = "$GPGSV,3,1,11,03,03,111,00*74\r\n";
        const QString slp = "$PZRWSLP,SD0105,1*00\r\n";
        QTest::newRow("refused type after a taken one") << QStringList{kGga, gsv} << QStringList{kGga};
        QTest::newRow("taken type after a refused one") << QStringList{gsv, slp} << QStringList{slp};
        QTest::newRow("every type taken") << QStringList{kGga, slp} << QStringList{kGga, slp};
        QTest::newRow("no type taken") << QStringList{gsv, gsv} << QStringList();
    }
    void everySentenceOfAStrangerIsFiltered()
    {
        QFETCH(QStringList, sentences);
        QFETCH(QStringList, handedOn);
        // One unit per sentence, all from AB1234, numbered as a group of n; two sentences give
        // "g:1-2-7,s:AB1234,n:1" and "g:2-2-7,s:AB1234,n:2".
        QList<QPair<QString, QString>> units;
        for (int i = 0; i < sentences.size(); ++i)
            units.append({QStringLiteral("g:%1-%2-7,s:AB1234,n:%1").arg(i + 1).arg(sentences.size()), sentences.at(i)});
        QSignalSpy handed(m_interface.get(), &socketInterface::recievedMessage);

        m_interface->handleNmeaDatagram(datagram(units), false);

        QCOMPARE(handed.count(), handedOn.isEmpty() ? 0 : 1);
        // The datagram handed on is parsed again with Datagram and its sentence list compared,
        // showing which units were taken out.
        if (!handedOn.isEmpty())
            QCOMPARE(Datagram(handed.first().at(0).toByteArray(), {}).getList(), handedOn);
    }

    // A TAG block's checksum is that of its bytes on every path: the
    // socket's check, the parser's, and the block rewritten when a
    // destination has acknowledged. Bytes beyond ASCII show whether two of
    // them count differently.
    void tagChecksumOfEveryByte_data()
    {
        QTest::addColumn<QByteArray>("fields");
        QTest::newRow("a byte that is no UTF-8") << QByteArray("s:AB1234,d:CD0001,d:EF0002,n:1,t:caf\xe9");
        QTest::newRow("a UTF-8 character") << QByteArray("s:AB1234,d:CD0001,d:EF0002,n:1,t:caf\xc3\xa9");
    }
    void tagChecksumOfEveryByte()
    {
        QFETCH(QByteArray, fields);
        // XORs every byte as an unsigned 8-bit value, so bytes above 0x7F count by their byte
        // value, then writes the sum as two upper-case hex digits: a sum of 0x0A gives "0A".
        const auto withChecksum = [](const QByteArray& block) {
            quint8 sum = 0;
            for (const char c : block)
                sum ^= quint8(c);
            return header() + '\\' + block + '*' + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0')
                   + '\\' + kGga.toLatin1();
        };
        ErrorLogger* errors = ErrorLogger::instance();
        const int before = errors->getUdpTotalOfType(UdpTagBlockChecksumError);
        const QByteArray sent = withChecksum(fields);

        m_interface->handleNmeaDatagram(sent, false);
        QCOMPARE(errors->getUdpTotalOfType(UdpTagBlockChecksumError), before);
        QVERIFY(UdpParserClass::checkDatagramChecksums(sent));
        // The datagram's own parser also accepts it for processing.
        QVERIFY(Datagram(sent, {}).getToBeProcessed());

        QByteArray resent = sent;
        // Removing the destination must rewrite the checksum; the expected block is the fields
        // without "d:CD0001," summed afresh.
        UdpParserClass::removeDestinationSfiTag(resent, "CD0001");
        QCOMPARE(resent, withChecksum(QByteArray(fields).replace("d:CD0001,", "")));
        m_interface->handleNmeaDatagram(resent, false);
        QCOMPARE(errors->getUdpTotalOfType(UdpTagBlockChecksumError), before);
        QVERIFY(UdpParserClass::checkDatagramChecksums(resent));

        // Written by the unit's own packer.
        NmeaOverUdpController packer(56, 5, 10);
        QList<QByteArray> packed;
        connect(&packer, &NmeaOverUdpController::sendDatagrams, this,
                [&packed](const QList<QByteArray>& datagrams, bool) { packed += datagrams; });
        // The packer takes text, so the field bytes after "t:" are decoded as UTF-8, and the
        // checksum checked is the one over the bytes the packer writes.
        const QString text_tag = QString::fromUtf8(fields.mid(fields.indexOf("t:") + 2));
        packer.packUdp({kGga}, Other_Message, false, text_tag, {"CD0001"}, "AB1234");
        QCOMPARE(packed.size(), 1);
        m_interface->handleNmeaDatagram(packed.first(), false);
        QCOMPARE(errors->getUdpTotalOfType(UdpTagBlockChecksumError), before);
        QVERIFY(UdpParserClass::checkDatagramChecksums(packed.first()));
    }

    // The always-accepted source is the unit's setting, not a fixed text.
    void alwaysAcceptedSourceFollowsTheSetting()
    {
        const QString gsv = "$GPGSV,3,1,11,03,03,111,00*74\r\n";
        QSignalSpy handed(m_interface.get(), &socketInterface::recievedMessage);
        // With the setting changed, KV1111 is a stranger whose GSV is dropped, while AB9999 passes
        // with any type.
        unitSetup()->setAlwaysAcceptedSFI("AB9999");

        m_interface->handleNmeaDatagram(datagram("s:KV1111,n:1", gsv), false);
        QCOMPARE(handed.count(), 0);
        m_interface->handleNmeaDatagram(datagram("s:AB9999,n:1", gsv), false);
        QCOMPARE(handed.count(), 1);
        // The accepted-SFI list holds only the setting, with no fixed source beside it.
        QCOMPARE(m_interface->getOkay_sfis(), QStringList{"AB9999"});
    }

    void binaryDatagrams_data()
    {
        // tooLong is the expected rise in the binary error total, kept apart from the NMEA
        // counters.
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("handedOn");
        QTest::addColumn<int>("tooLong");

        QTest::newRow("from the junction box") << binaryFrom("KV9998", 1460) << true << 0;
        QTest::newRow("1461 bytes") << binaryFrom("KV9998", 1461) << false << 1;
        // A source other than KV9998 is dropped without counting an error.
        QTest::newRow("from another unit") << binaryFrom("AB1234", 200) << false << 0;
        // The length is given explicitly because the literal holds a NUL; ten bytes end before the
        // source would start at byte 10, so nothing is handed on and nothing is counted.
        QTest::newRow("shorter than its source") << QByteArray("RaUdP\0KV99", 10) << false << 0;
    }

    void binaryDatagrams()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, handedOn);
        QFETCH(int, tooLong);
        ErrorLogger* errors = ErrorLogger::instance();
        const int before = errors->getBinaryOverUdpTotal();
        QSignalSpy handed(m_interface.get(), &socketInterface::recievedBinaryMessage);

        const QStringList debug = captureDebug([&] { m_interface->handleBinaryDatagram(datagram); });

        QCOMPARE(handed.count(), handedOn ? 1 : 0);
        QCOMPARE(errors->getBinaryOverUdpTotal() - before, tooLong);
        if (tooLong)
            QVERIFY(debug.contains("UDP datagram (binary) size: 1461 is greater than MAX_UDP_SIZE (1460)!"));
    }

    // A dropped datagram is shown on the traffic monitor while UDP input is
    // watched (the junction box only: the display never watches UDP).
    void droppedDatagramOnTheMonitor()
    {
        ESCommunicationInformation* information = ESDataClass::instance()->getCommunicationInformation();
        // The forwarding controller lives on the stack, so it must stay alive while the two
        // datagrams are handled.
        CommunicationForwardingController forwarding;
        forwarding.setCommunicationInformation(information);
        m_interface->setComsForwardingController(&forwarding);
        information->setDataFormat(0);
        information->setChannelNumber(3);
        information->setDataDirection(2);
        information->setCommsInfoOn(1);
        // Monitoring is on with empty text while the datagrams arrive and is switched off before
        // the text is read.
        information->setCommsData(QString());

        // The GSV from a stranger is dropped by the type filter and the GGA is taken, so only the
        // dropped one can appear on the monitor.
        m_interface->handleNmeaDatagram(datagram(kForeign, "$GPGSV,3,1,11*74\r\n"), false);
        m_interface->handleNmeaDatagram(datagram(kForeign, kGga), false);

        information->setCommsInfoOn(0);
        const QString expected = SystemInformation::instance().isSoftwareJB() ? "GPGSV1" : "";
        QCOMPARE(information->getCommsData(), expected);
    }
};

ES_TEST(SocketInterfaceChecksTest)
#include "socketinterfacecheckstest.moc"
