#include "keelboxrun.h"
#include "nmea/crc8.h"
#include "testregistry.h"

#include <QElapsedTimer>

#include <functional>

using namespace KeelboxRun;

namespace {

// Another unit on the ship's network: sends from the ship's side of the test
// network, one line count per source SFI, as any unit there may.
class ShipUnit
{
public:
    ShipUnit()
    {
        m_socket.bind(QHostAddress(QStringLiteral("172.16.1.1")), 0);
        m_socket.setMulticastInterface(QNetworkInterface::interfaceFromName(QStringLiteral("eth1peer")));
    }
    void send(const QString& sourceSfi, const QString& body)
    {
        int& line = m_lines[sourceSfi];
        line = line % 999 + 1;
        const QString tag = QStringLiteral("s:%1,n:%2").arg(sourceSfi).arg(line);
        const QString text = QLatin1Char('\\') + tag + QLatin1Char('*') + CRC8::calculateChecksum(tag)
                             + QLatin1Char('\\') + QLatin1Char('$') + CRC8::addChecksumAndEndCharacters(body);
        m_socket.writeDatagram(QByteArray("UdPbC", 5) + '\0' + text.toLatin1(), kShipGroup, kShipPort);
    }

private:
    QUdpSocket m_socket;
    QHash<QString, int> m_lines;
};

// Collects what the unit sends on the ship's group while the test waits.
class ShipTraffic
{
public:
    explicit ShipTraffic(GroupListener& listener)
        : m_listener(listener)
    {
    }
    // Listens for ms, or until done() holds for what came so far.
    bool listen(int ms, const std::function<bool()>& done = nullptr)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            QTest::qWait(100);
            m_heard << m_listener.take();
            if (done && done())
                return true;
        }
        return false;
    }
    void forget()
    {
        m_listener.take();
        m_heard.clear();
    }
    int sentencesStartingWith(const QString& start) const
    {
        return sentencesOf(m_heard).filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(start))).size();
    }
    int datagramsContaining(const QByteArray& text) const
    {
        int count = 0;
        for (const QByteArray& datagram : m_heard)
            count += datagram.contains(text) ? 1 : 0;
        return count;
    }

private:
    GroupListener& m_listener;
    QList<QByteArray> m_heard;
};

bool waitForDepthOnTheShipsGroup(GroupListener& ship)
{
    return qAbs(waitForDepth(ship, 35.0, 0.1001, 30000) - 35.0) <= 0.1001;
}

} // namespace

// Pairing from the ship's network with the junction box running: a request
// is answered once, however the datagram reaches the unit's machine, and a
// request in the name of the unit's own SFI is no pairing at all.
class KeelboxShipPairingTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ES_REQUIRE_PRIVATE_NETWORK(prepareNetwork());
    }

    void eachRequestOnceAndNeverInTheUnitsName()
    {
        // The listener is a member of the group on the ship's side, where the
        // sender's own copy of each datagram is looped back too.
        GroupListener ship(kShipGroup, kShipPort, QStringLiteral("eth1peer"));
        Programs programs(35.0);
        QVERIFY2(waitForDepthOnTheShipsGroup(ship), programs.log().right(3000).constData());
        ShipTraffic traffic(ship);
        ShipUnit unit;

        traffic.forget();
        unit.send(QStringLiteral("AB1234"), QStringLiteral("PZRWPAIR,AB1234,SD0105,P"));
        const QString acknowledgement = QStringLiteral("$PZRWSFIACK,SD0105,AB1234,PAIR,P");
        QVERIFY2(traffic.listen(5000, [&] { return traffic.sentencesStartingWith(acknowledgement) > 0; }),
                 programs.log().right(3000).constData());
        traffic.listen(2000);
        QCOMPARE(traffic.sentencesStartingWith(acknowledgement), 1);

        // In the name of the unit's internal SFI: no answer, and nothing goes
        // to that SFI, neither the setup nor anything later.
        traffic.forget();
        unit.send(QStringLiteral("KV9998"), QStringLiteral("PZRWPAIR,KV9998,SD0105,P"));
        traffic.listen(12000);
        QCOMPARE(traffic.sentencesStartingWith(QStringLiteral("$PZRWSFIACK,SD0105,KV9998")), 0);
        QCOMPARE(traffic.datagramsContaining("d:KV9998"), 0);
        QVERIFY(programs.stopKeelbox());
    }
};

// The junction box's clock with position sentences on the ship's network:
// a unit that is not the configured time source moves it no more than with
// ZDA; the trusted unit does.
class KeelboxForeignClockTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ES_REQUIRE_PRIVATE_NETWORK(prepareNetwork());
    }

    void positionTimeOnlyFromTheTimeSource()
    {
        GroupListener ship(kShipGroup, kShipPort, QStringLiteral("eth1peer"));
        Programs programs(35.0);
        QVERIFY2(waitForDepthOnTheShipsGroup(ship), programs.log().right(3000).constData());
        ShipUnit unit;
        const auto positionsFrom = [&](const QString& sfi) {
            for (int i = 0; i < 3; ++i) {
                unit.send(sfi, QStringLiteral("GPGGA,030405,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
                unit.send(sfi, QStringLiteral("GPRMC,030405,A,4807.038,N,01131.000,E,0.1,77.5,091202,,,A"));
                QTest::qWait(1000);
            }
        };
        // The clock's new time as the log tells it.
        const QRegularExpression moved(QStringLiteral("time changed: \\S*T03:04:05Z"));
        const auto clockMoved = [&] { return moved.match(QString::fromLatin1(programs.log())).hasMatch(); };

        positionsFrom(QStringLiteral("GP7777"));
        QTest::qWait(1000);
        QVERIFY2(!clockMoved(), programs.log().right(3000).constData());

        positionsFrom(QStringLiteral("KV1111"));
        QElapsedTimer clock;
        clock.start();
        while (!clockMoved() && clock.elapsed() < 5000)
            QTest::qWait(100);
        QVERIFY2(clockMoved(), programs.log().right(3000).constData());
        QVERIFY(programs.stopKeelbox());
    }
};

// The lines of a stretch of the log, time stamps left out and every number
// (of SFIs, values, counts) taken out: one line per place in the code.
QStringList logLinesOf(const QByteArray& stretch)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    QStringList lines;
    for (const QByteArray& line : stretch.split('\n')) {
        const QString text = QString::fromLatin1(line).section(QLatin1Char(' '), 1).trimmed();
        if (!text.isEmpty())
            lines << QString(text).replace(digits, QStringLiteral("N"));
    }
    return lines;
}

// The log of the junction box while units on the ship's network send what
// it refuses, as fast as they like: commands of strangers, positions
// without a fix, alert commands, pairings of many units that never answer
// and requests in another's name. Each place in the code writes a line now
// and then, not a line per datagram.
class KeelboxLogFloodTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ES_REQUIRE_PRIVATE_NETWORK(prepareNetwork());
    }

    void refusedInputIsLoggedBounded()
    {
        GroupListener ship(kShipGroup, kShipPort, QStringLiteral("eth1peer"));
        Programs programs(35.0);
        QVERIFY2(waitForDepthOnTheShipsGroup(ship), programs.log().right(3000).constData());
        // What the unit writes without any of it.
        const int quietStart = programs.log().size();
        QTest::qWait(5000);
        const QStringList quiet = logLinesOf(programs.log().mid(quietStart));

        const int floodStart = programs.log().size();
        ShipUnit unit;
        const QStringList bodies{
            QStringLiteral("PZRWSLP,SD0105,1"),
            QStringLiteral("IIEPV,C,SD,0105,2,1"),
            QStringLiteral("GPRMC,030405,V,4807.038,N,01131.000,E,0.1,77.5,091202,,,N"),
            QStringLiteral("IIACN,120000,ZRW,230,1,A,C"),
            QStringLiteral("IIACN,120000,ZRW,,1,A,C"),
            QStringLiteral("PZRWSFICHANGE,AB0001,CD0002"),
            QStringLiteral("PZRWPAIR,%1,SD0105,P"),
        };
        // 200 units, 5 s, some 700 datagrams a second.
        for (int round = 0; round < 25; ++round) {
            for (int i = 0; i < 20; ++i) {
                const QString sfi = QStringLiteral("EF%1").arg(round % 10 * 20 + i, 4, 10, QLatin1Char('0'));
                for (const QString& body : bodies)
                    unit.send(sfi, QString(body).replace(QStringLiteral("%1"), sfi));
            }
            QTest::qWait(200);
        }
        // The pairs that never answer are given up 11 to 12 s after their setup.
        QTest::qWait(13000);
        const QStringList flood = logLinesOf(programs.log().mid(floodStart));
        QVERIFY(programs.stopKeelbox());

        // A place writes its first line at once and then one per 10 s: in the
        // 18 s watched, at most three.
        bool floodSeen = false;
        for (const QString& line : flood) {
            if (quiet.contains(line))
                continue;
            floodSeen = true;
            QVERIFY2(flood.count(line) <= 3, qPrintable(QStringLiteral("%1 times: %2").arg(flood.count(line)).arg(line)));
        }
        QVERIFY2(floodSeen, programs.log().right(3000).constData());
        // The flood ended 13 s ago, with lines held and none of their kind
        // since: the refusals held were told when their interval ended.
        const QStringList heldPlaces{
            QStringLiteral("refused from \"EFN\": neither the paired program nor a trusted SFI"),
            QStringLiteral("SFICHANGE refused: it names CDN but came from \"EFN\" over UDP"),
            QStringLiteral("RMC NOT valid!"),
            QStringLiteral("Wrong ACM format!"),
        };
        for (const QString& place : heldPlaces) {
            QVERIFY2(!flood.filter(place + QStringLiteral(" (N more like it since the last line)")).isEmpty(),
                     qPrintable(place + QLatin1Char('\n') + flood.join(QLatin1Char('\n'))));
        }
    }
};

ES_TEST_JUNCTIONBOX(KeelboxShipPairingTest)
ES_TEST_JUNCTIONBOX(KeelboxForeignClockTest)
ES_TEST_JUNCTIONBOX(KeelboxLogFloodTest)
#include "keelboxnetworkfloodtest.moc"
