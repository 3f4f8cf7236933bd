#include "sentencetext.h"

#include "nmea/nmeabasefactory.h"
#include "nmea/nmeamessage.h"

#include <memory>

QString SentenceText::compose(const QString& talker, const QString& type, const QStringList& fields)
{
    std::unique_ptr<NmeaMessage> sentence(NmeaBaseFactory::createInstance(talker, type));
    if (!sentence)
        return QString();
    const int count = qMin(fields.size(), sentence->fieldCount());
    for (int i = 0; i < count; ++i) {
        if (ValidatedProperty* field = sentence->field(i))
            field->setStringValue(fields.at(i));
    }
    return sentence->getCompleteMessage();
}

QString SentenceText::fieldText(const NmeaMessage* message, const char* name)
{
    const ValidatedProperty* field = message ? message->field(name) : nullptr;
    return field ? field->getStringValue() : QString();
}
