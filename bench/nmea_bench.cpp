// Time of the receive path over a mixed list of received sentences in the
// forms real equipment sends: check, create and parse alone, and the same
// handed on through the handler registry to the handlers; and of building the
// depth sentences for sending. Each case prints its rate in sentences per
// second (ratesPerSecond) beside the Qt Test figures (time per iteration of
// the whole list, or of one DPT and one DBT).

#include "nmea/crc8.h"
#include "nmea/messages/msgdbt.h"
#include "nmea/messages/msgdpt.h"
#include "nmea/nmeabasefactory.h"
#include "nmea/nmeahandler.h"
#include "nmea/nmeahandlercontainer.h"
#include "nmea/nmeamessage.h"
#include "settings/validatedfloatproperty.h"
#include "system/systeminformation.h"

#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <memory>

namespace {

QString frame(const QString& covered)
{
    return '$' + covered + '*' + CRC8::calculateChecksum(covered) + "\r\n";
}

// Address and body of a checked sentence, as the receiving router cuts them.
struct Cut
{
    QString talker;
    QString type;
    QString body;
};

Cut cut(const QString& sentence)
{
    const int star = sentence.indexOf('*');
    const int comma = sentence.indexOf(',');
    const int addressEnd = comma < 0 || comma > star ? star : comma;
    const QLatin1String proprietary(NmeaMessage::ProprietaryTalker);
    const int talkerLength = QStringView(sentence).mid(1).startsWith(proprietary) ? proprietary.size() : 2;
    Cut result;
    result.talker = sentence.mid(1, talkerLength);
    result.type = sentence.mid(1 + talkerLength, addressEnd - 1 - talkerLength);
    result.body = addressEnd == star ? QString() : sentence.mid(addressEnd + 1, star - addressEnd - 1);
    return result;
}

// Runs round() for about a second of processor time, five times, and prints
// the best rate. Processor time, not wall time, so that other work on a busy
// machine counts as little as it can.
template <typename Round>
void printRate(const char* what, int sentencesPerRound, Round round)
{
    double best = 0.0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::clock_t start = std::clock();
        qint64 sentences = 0;
        std::clock_t now = start;
        do {
            // The clock is read seldom: reading it costs about as much as a sentence.
            for (int i = 0; i < 100; ++i)
                round();
            sentences += 100 * sentencesPerRound;
            now = std::clock();
        } while (now - start < CLOCKS_PER_SEC);
        best = qMax(best, sentences / (double(now - start) / CLOCKS_PER_SEC));
    }
    qInfo("%s: %.0f sentences/s, %.3f us per sentence", what, best, 1e6 / best);
}

} // namespace

class NmeaBench : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("ES_ROOT", m_root.path().toUtf8());
        // Forms as receivers, sounders and sensors send them.
        m_received = QStringList{
            frame("GPGGA,123519.00,4807.0383,N,01131.0000,E,1,08,0.9,545.4,M,46.9,M,,"),
            frame("GPRMC,225446.00,A,4916.4500,N,12311.1200,W,000.5,054.7,191194,020.3,E,A,V"),
            frame("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"),
            frame("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A"),
            frame("GPGLL,4916.4500,N,12311.1200,W,225444.00,A,A"),
            frame("GPZDA,201530.00,04,07,2023,00,00"),
            frame("SDDPT,12.34,0.50,250"),
            frame("SDDBT,40.49,f,12.34,M,6.75,F"),
            frame("HEHDT,274.07,T"),
            frame("IIXDR,D,1.85,M,Draft_Fwd,D,1.92,M,Draft_Aft"),
            frame("YXMTW,12.5,C"),
        };
        for (const QString& sentence : qAsConst(m_received))
            QVERIFY2(NmeaMessage::validateMessage(sentence) == 0, qPrintable(sentence));
        m_registry.reset(new NmeaHandlerContainer(nullptr, NmeaHandlerContainer::DataRootObjects{}));
    }

    void cleanupTestCase() { m_registry.reset(); }

    // Check, create and parse.
    void parseMixedList()
    {
        int parsed = 0;
        QBENCHMARK {
            parsed = parseRound();
        }
        QCOMPARE(parsed, m_received.size());
    }

    // Check, create, parse and hand to the handler the registry finds.
    void receiveThroughRegistry()
    {
        int handled = 0;
        QBENCHMARK {
            handled = receiveRound();
        }
        QCOMPARE(handled, m_received.size());
    }

    void buildDepthSentences()
    {
        QString last;
        QBENCHMARK {
            last = buildRound();
        }
        QVERIFY(last.startsWith("$SDDPT,12.3,0.5,250*"));
        QVERIFY(last.contains("$SDDBT,40.5,f,12.3,M,6.7,F*"));
    }

    // The figures in sentences per second, once each (Qt Test runs a
    // benchmark function several times).
    void ratesPerSecond()
    {
        printRate("check + create + parse, mixed list", m_received.size(), [this] { parseRound(); });
        printRate("check + create + parse + handler through the registry, mixed list", m_received.size(),
                  [this] { receiveRound(); });
        printRate("build DPT and DBT", 2, [this] { buildRound(); });
    }

private:
    int parseRound()
    {
        int parsed = 0;
        for (const QString& sentence : qAsConst(m_received)) {
            if (NmeaMessage::validateMessage(sentence) != 0)
                continue;
            const Cut parts = cut(sentence);
            std::unique_ptr<NmeaMessage> message(NmeaBaseFactory::createInstance(parts.talker, parts.type));
            if (message && message->deserializeParameters(parts.body) == 0)
                ++parsed;
        }
        return parsed;
    }

    int receiveRound()
    {
        int handled = 0;
        for (const QString& sentence : qAsConst(m_received)) {
            if (NmeaMessage::validateMessage(sentence) != 0)
                continue;
            const Cut parts = cut(sentence);
            std::unique_ptr<NmeaMessage> message(NmeaBaseFactory::createInstance(parts.talker, parts.type));
            if (!message || message->deserializeParameters(parts.body) != 0)
                continue;
            message->setSource_channel(QStringLiteral("Serial_1"));
            if (NmeaHandler* handler = m_registry->getHandler(parts.talker, parts.type)) {
                handler->handleReceivedMessage(message.get());
                ++handled;
            }
        }
        return handled;
    }

    QString buildRound()
    {
        MsgDpt dpt("SD");
        static_cast<ValidatedFloatProperty*>(dpt.getDepthBlwTransducerMeters())->setValue(12.34);
        static_cast<ValidatedFloatProperty*>(dpt.getOffsetFromTransducerMeters())->setValue(0.5);
        static_cast<ValidatedFloatProperty*>(dpt.getMaximumRangeScale())->setValue(250.0);
        QString text = dpt.getCompleteMessage();
        MsgDbt dbt("SD");
        static_cast<ValidatedFloatProperty*>(dbt.getDepthBlwTransducerFeet())->setValue(40.5);
        static_cast<ValidatedFloatProperty*>(dbt.getDepthBlwTransducerMeters())->setValue(12.34);
        static_cast<ValidatedFloatProperty*>(dbt.getDepthBlwTransducerFathoms())->setValue(6.7);
        return text + dbt.getCompleteMessage();
    }

    QTemporaryDir m_root;
    QStringList m_received;
    std::unique_ptr<NmeaHandlerContainer> m_registry;
};

int main(int argc, char** argv)
{
    SystemInformation::selectRole(SystemInformation::Role::JunctionBox);
    QCoreApplication app(argc, argv);
    NmeaBench bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "nmea_bench.moc"
