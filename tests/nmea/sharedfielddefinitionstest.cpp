#include "nmea/messages/msgdbt.h"
#include "nmea/nmeabasefactory.h"
#include "nmea/nmeamessage.h"
#include "sentencesamples.h"
#include "settings/validatedfloatproperty.h"
#include "settings/validatedintproperty.h"
#include "testregistry.h"

#include <QIntValidator>
#include <QRegularExpressionValidator>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A class no other test builds, so that its definitions are read for the
// first time while several threads build it at once.
class FirstUseFixture : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(Letter, "type=string validator=[A-Z]{1,1} fixedLength=1")
    NMEA_FIELD(Count, "type=int validator=0;99")
    NMEA_FIELD(Level, "type=float validator=-10;10 defaultValue=1.5")
public:
    FirstUseFixture() : NmeaMessage("XX", "FIRST") { initializePropertiesOfObject(this); }
};

// Parses each sample, rebuilds it from its field values alone and counts
// the texts that differ, rounds times over.
int parseAndRebuild(const QList<NmeaSamples::Sample>& samples, int rounds)
{
    int wrong = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const NmeaSamples::Sample& sample : samples) {
            std::unique_ptr<NmeaMessage> parsed(NmeaBaseFactory::createInstance(sample.talker, sample.key));
            std::unique_ptr<NmeaMessage> rebuilt(NmeaBaseFactory::createInstance(sample.talker, sample.key));
            if (!parsed || !rebuilt || parsed->deserializeParameters(sample.body) != 0) {
                ++wrong;
                continue;
            }
            rebuilt->cloneProperties(parsed.get());
            if (rebuilt->getCompleteMessage() != sample.sentence())
                ++wrong;
        }
        FirstUseFixture fixture;
        if (fixture.deserializeParameters("Q,42,-9.5") != 0
            || fixture.getLetter()->setStringValue("q") != ValidatedPropertyErrorType::InvalidValue
            || fixture.getCount()->setStringValue("100") != ValidatedPropertyErrorType::InvalidValue)
            ++wrong;
    }
    return wrong;
}

void emitTimeout(QTimer* timer)
{
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

} // namespace

class SharedFieldDefinitionsTest : public QObject
{
    Q_OBJECT
private slots:
    // The definitions and validators shared by all objects of a class are
    // read by every thread that builds or parses sentences.
    void threadsBuildAndParseAtOnce()
    {
        QList<NmeaSamples::Sample> samples;
        for (const NmeaSamples::Sample& sample : NmeaSamples::all()) {
            if (QStringList{"GGA", "RMC", "GSA", "DBT", "DPT", "ZDA", "VTG", "MTW"}.contains(sample.key)
                && sample.talker != "PZRW")
                samples.append(sample);
        }
        QCOMPARE(samples.size(), 8);

        std::atomic<int> wrong{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i)
            threads.emplace_back([&wrong, &samples] { wrong += parseAndRebuild(samples, 50); });
        for (std::thread& thread : threads)
            thread.join();
        QCOMPARE(wrong.load(), 0);
    }

    // A field's own validator is a copy: changing it leaves the one that the
    // other objects of the class check with as it was.
    void changedValidatorStaysWithItsField()
    {
        MsgDbt changed("SD");
        MsgDbt other("SD");
        auto* own = qobject_cast<QRegularExpressionValidator*>(changed.getFeet()->validator());
        QVERIFY(own);
        QCOMPARE(own->parent(), changed.getFeet());
        QCOMPARE(own->regularExpression().pattern(), QString("f{1,1}"));
        own->setRegularExpression(QRegularExpression("x{1,1}"));
        QCOMPARE(changed.getFeet()->setStringValue("x"), ValidatedPropertyErrorType::NoError);
        QCOMPARE(other.getFeet()->setStringValue("x"), ValidatedPropertyErrorType::InvalidValue);
        QCOMPARE(other.getFeet()->setStringValue("f"), ValidatedPropertyErrorType::NoError);
        QCOMPARE(MsgDbt("SD").getFeet()->setStringValue("x"), ValidatedPropertyErrorType::InvalidValue);

        // Taking another field's bounds changes only the taking field.
        FirstUseFixture narrow;
        FirstUseFixture wide;
        auto* source = new ValidatedIntProperty(&narrow, new QIntValidator(0, 5), 0, 0, true, 10);
        wide.getCount()->copyParametersFrom(source);
        QCOMPARE(wide.getCount()->setStringValue("6"), ValidatedPropertyErrorType::InvalidValue);
        QCOMPARE(narrow.getCount()->setStringValue("42"), ValidatedPropertyErrorType::NoError);
    }

    // The shared timer ages a valid field, also after it was made valid
    // again; ticks do not count for a field that is invalid.
    void validFieldsFollowTheSharedTimer()
    {
        MsgDbt dbt("SD");
        auto* depth = static_cast<ValidatedFloatProperty*>(dbt.getDepthBlwTransducerMeters());
        QTimer* timer = ValidatedProperty::getValidity_timer();
        for (int pass = 0; pass < 2; ++pass) {
            depth->setValue(12.3);
            for (int tick = 0; tick < 10; ++tick)
                emitTimeout(timer);
            QVERIFY(depth->isValid());
            emitTimeout(timer);
            QVERIFY(!depth->isValid());
            emitTimeout(timer);
            QCOMPARE(depth->getValidityCounter(), 0);
        }
        // Copying a valid field's parameters starts the lapse too.
        MsgDbt source("SD");
        static_cast<ValidatedFloatProperty*>(source.getDepthBlwTransducerMeters())->setValue(3.0);
        depth->copyParametersFrom(source.getDepthBlwTransducerMeters());
        for (int tick = 0; tick < 11; ++tick)
            emitTimeout(timer);
        QVERIFY(!depth->isValid());
    }
};

ES_TEST(SharedFieldDefinitionsTest)
#include "sharedfielddefinitionstest.moc"
