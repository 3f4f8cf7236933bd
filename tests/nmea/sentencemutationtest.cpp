#include "nmea/crc8.h"
#include "nmea/nmeabasefactory.h"
#include "nmea/nmeamessage.h"
#include "sentencesamples.h"
#include "testregistry.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QTest>

#include <memory>
#include <vector>

namespace {

const QString Alphabet = QString::fromUtf8("0123456789ABCDEFafPZRWGSVM.-,*$!\r\n \xc3\xa9\xe2\x82\xac") + QChar(0);

QChar randomChar(QRandomGenerator& random)
{
    return Alphabet.at(random.bounded(Alphabet.size()));
}

// Replaces the checksum with the right one, so that the damage reaches the parser.
QString reseal(const QString& sentence)
{
    const int star = sentence.indexOf('*');
    if (star < 1)
        return sentence;
    const QString covered = sentence.mid(1, star - 1);
    return sentence.left(1) + covered + '*' + CRC8::calculateChecksum(covered) + "\r\n";
}

QString mutate(QString text, QRandomGenerator& random)
{
    const int steps = 1 + random.bounded(3);
    for (int step = 0; step < steps; ++step) {
        const int at = text.isEmpty() ? 0 : random.bounded(text.size());
        const int comma = text.indexOf(',', at);
        switch (random.bounded(11)) {
        case 0: // flip a character
            if (!text.isEmpty())
                text[at] = randomChar(random);
            break;
        case 1: // insert a character
            text.insert(at, randomChar(random));
            break;
        case 2: // delete a character
            text.remove(at, 1);
            break;
        case 3: // truncate a field
            if (comma > 0)
                text.remove(qMax(0, comma - random.bounded(1, 6)), random.bounded(1, 6));
            break;
        case 4: // over-long field
            text.insert(comma > 0 ? comma + 1 : at, QString(random.bounded(20, 121), randomChar(random)));
            break;
        case 5: // no star
            text.remove('*');
            break;
        case 6: // lower-case checksum
            text = text.toLower();
            break;
        case 7: // 82 characters and more
            text.insert(qMax(0, text.indexOf('*')), QString(random.bounded(60, 90), '9'));
            break;
        case 8: // NUL byte
            text.insert(at, QChar(0));
            break;
        case 9: // cut the sentence short
            text.truncate(at);
            break;
        case 10: // stray commas
            text.insert(at, QString(random.bounded(1, 8), ','));
            break;
        }
    }
    return random.bounded(2) ? reseal(text) : text;
}

void dropMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

// Damaged sentences through check, factory and parse: every one ends in an
// error number or a parsed sentence, never in a crash or an exception. Both
// program roles run the same code, so the display role alone runs it.
class SentenceMutationTest : public QObject
{
    Q_OBJECT
private slots:
    void damagedSentencesGiveErrorNumbers()
    {
        const QList<NmeaSamples::Sample> samples = NmeaSamples::all();
        std::vector<std::unique_ptr<NmeaMessage>> sameClass;
        for (const NmeaSamples::Sample& sample : samples)
            sameClass.emplace_back(NmeaBaseFactory::createInstance(sample.talker, sample.key));

        QRandomGenerator random(20240611);
        QMap<int, int> checks, parses;
        const int total = 100000;
        const QtMessageHandler previous = qInstallMessageHandler(dropMessages);
        try {
            for (int n = 0; n < total; ++n) {
                const int index = random.bounded(samples.size());
                const QString sentence = mutate(samples.at(index).sentence(), random);

                const int checked = NmeaMessage::validateMessage(sentence);
                ++checks[checked];
                if (checked != 0 && checked != 1 && checked != 2 && checked != 3 && checked != 7)
                    QFAIL(qPrintable(QString("check gave %1").arg(checked)));

                // The damaged body into an object of the sentence's own class.
                const int star = sentence.indexOf('*');
                const QString covered = sentence.mid(1, star < 0 ? -1 : star - 1);
                const QString body = covered.section(',', 1);
                NmeaMessage* own = sameClass.at(index).get();
                const int ownResult = own->deserializeParameters(body);
                if (ownResult != 0 && ownResult != 4 && ownResult != 6)
                    QFAIL(qPrintable(QString("parse gave %1").arg(ownResult)));
                own->deserializeParameters(QString());
                own->getCompleteMessage();

                if (checked != 0)
                    continue;
                // What the receiving router does with a sentence that passed.
                const QString address = covered.section(',', 0, 0);
                const bool proprietary = address.startsWith(NmeaMessage::ProprietaryTalker);
                const QString talker = proprietary ? QString(NmeaMessage::ProprietaryTalker) : address.left(2);
                const QString type = address.mid(talker.size());
                std::unique_ptr<NmeaMessage> message(NmeaBaseFactory::createInstance(talker, type));
                if (!message)
                    continue;
                const int parsed = message->deserializeParameters(body);
                ++parses[parsed];
                if (parsed != 0 && parsed != 4 && parsed != 6)
                    QFAIL(qPrintable(QString("parse gave %1").arg(parsed)));
                // A parsed body goes out again verbatim; a position sentence
                // in the standard's form and within 82 characters.
                const QString again = address + ',' + body;
                const QString sent = message->getCompleteMessage();
                const bool position = type == "GGA" || type == "RMC" || type == "GLL";
                if (parsed == 0 && !body.isEmpty() && !position
                    && sent != '$' + again + '*' + CRC8::calculateChecksum(again) + "\r\n")
                    QFAIL(qPrintable("kept body not sent verbatim: " + sentence));
                if (parsed == 0 && position && (sent.size() > 82 || NmeaMessage::validateMessage(sent) != 0))
                    QFAIL(qPrintable("position not sent in standard form: " + sentence));
            }
        } catch (...) {
            qInstallMessageHandler(previous);
            QFAIL("an exception escaped");
        }
        qInstallMessageHandler(previous);

        // The damage reached every outcome.
        for (const int expected : {0, 1, 2, 3, 7})
            QVERIFY2(checks.value(expected) > 0, qPrintable(QString("no check result %1").arg(expected)));
        for (const int expected : {0, 4, 6})
            QVERIFY2(parses.value(expected) > 0, qPrintable(QString("no parse result %1").arg(expected)));
        qInfo() << "check results" << checks << "parse results" << parses;
    }
};

ES_TEST_DISPLAY(SentenceMutationTest)
#include "sentencemutationtest.moc"
