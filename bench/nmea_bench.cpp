// Time of the receive path (check, create, parse) over a mixed list of
// received sentences, and of building the depth sentences for sending.
// Sentences per second = sentences per iteration / time per iteration.

#include "nmea/crc8.h"
#include "nmea/messages/msgdbt.h"
#include "nmea/messages/msgdpt.h"
#include "nmea/nmeabasefactory.h"
#include "nmea/nmeamessage.h"
#include "settings/validatedfloatproperty.h"

#include <QTest>

#include <memory>

namespace {

QString frame(const QString& covered)
{
    return '$' + covered + '*' + CRC8::calculateChecksum(covered) + "\r\n";
}

} // namespace

class NmeaBench : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_received = QStringList{
            frame("GPGGA,123519.0,4807.0,N,01131.0,E,1,08,0.9,545.4,M,46.9,M,,"),
            frame("GPRMC,225446.0,A,4916.5,N,12311.1,W,0.5,54.7,030313,20.3,E,A,S"),
            frame("GPVTG,54.7,T,34.4,M,5.5,N,10.2,K,A"),
            frame("HEHDT,274.1,T"),
            frame("GPZDA,201530.0,04,07,2023,-5,30"),
            frame("IIDPT,12.3,0.5,250"),
            frame("SDDBT,12.3,f,3.8,M,2.0,F"),
            frame("IIXDR,D,1.85,M,Draft_Fwd,C,12.0,C,Temp"),
            frame("SDALF,1,1,0,124304.5,B,W,A,,3032,1,1,0,Depth shallow"),
            frame("SDACN,101010.00,ZRW,3032,1,A,C"),
            frame("PZRWAVG,1,1,Type_Runtime,SingleProperty,ESRuntime,DepthKeel=12.34=T"),
        };
    }

    void parseMixedList()
    {
        int parsed = 0;
        QBENCHMARK {
            for (const QString& sentence : m_received) {
                if (NmeaMessage::validateMessage(sentence) != 0)
                    continue;
                const QString covered = sentence.mid(1, sentence.indexOf('*') - 1);
                const QString address = covered.section(',', 0, 0);
                const bool proprietary = address.startsWith(NmeaMessage::ProprietaryTalker);
                const QString talker = proprietary ? QString(NmeaMessage::ProprietaryTalker) : address.left(2);
                std::unique_ptr<NmeaMessage> message(
                    NmeaBaseFactory::createInstance(talker, address.mid(talker.size())));
                if (message && message->deserializeParameters(covered.section(',', 1)) == 0)
                    ++parsed;
            }
        }
        QVERIFY(parsed > 0);
    }

    void buildDepthSentences()
    {
        QString last;
        QBENCHMARK {
            MsgDpt dpt("SD");
            static_cast<ValidatedFloatProperty*>(dpt.getDepthBlwTransducerMeters())->setValue(12.34);
            static_cast<ValidatedFloatProperty*>(dpt.getOffsetFromTransducerMeters())->setValue(0.5);
            static_cast<ValidatedFloatProperty*>(dpt.getMaximumRangeScale())->setValue(250.0);
            last = dpt.getCompleteMessage();
            MsgDbt dbt("SD");
            static_cast<ValidatedFloatProperty*>(dbt.getDepthBlwTransducerFeet())->setValue(40.5);
            static_cast<ValidatedFloatProperty*>(dbt.getDepthBlwTransducerMeters())->setValue(12.34);
            static_cast<ValidatedFloatProperty*>(dbt.getDepthBlwTransducerFathoms())->setValue(6.7);
            last += dbt.getCompleteMessage();
        }
        QVERIFY(last.startsWith("$SDDPT,12.3,0.5,250*"));
    }

private:
    QStringList m_received;
};

QTEST_GUILESS_MAIN(NmeaBench)
#include "nmea_bench.moc"
