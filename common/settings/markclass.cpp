/*
 * Holds one echogram mark and moves it between programs. The junction box stamps the mark and
 * sends it; the display applies a received text and turns its MarkData into a label. Labelling
 * picks one of three cases: an alarm mark takes its text after "//", a manual mark gets a fixed
 * label, and anything else is read as a transducer setting change through a MarkParser built on
 * first use. Failures inside labelling are thrown as C strings and caught in labelOf, which logs
 * the mark and reports false.
 */
#include "markclass.h"

#include "nmea/signalemitter.h"
#include "settings/applicationdatetime.h"
#include "system/systeminformation.h"

#include <QDebug>

namespace
{
// Returns false for an empty text or one that does not end in a digit. Otherwise only the final
// digit is read, so "Setup12" gives 2.
bool lastDigit(const QString& text, int& digit)
{
    if (text.isEmpty() || !text.back().isDigit())
        return false;
    digit = text.back().digitValue();
    return true;
}
} // namespace

MarkClass::MarkClass(QObject* parent, const QString& name)
    : SerializableClass(parent, name, false)
    , m_shows_received_marks(SystemInformation::instance().isSoftwareCU())
{
    setTypeTag(QStringLiteral("Type_Mark"));
}

// Copies the four values, the role flag and the unit source, but not the parser. The copy builds
// its own parser on first use, bound to itself.
MarkClass::MarkClass(const MarkClass& other)
    : SerializableClass(nullptr, other.objectName(), false)
    , m_Date(other.m_Date)
    , m_Time(other.m_Time)
    , m_Depth(other.m_Depth)
    , m_MarkData(other.m_MarkData)
    , m_shows_received_marks(other.m_shows_received_marks)
    , m_depth_unit(other.m_depth_unit)
{
    setTypeTag(QStringLiteral("Type_Mark"));
}

MarkClass::~MarkClass() = default;

void MarkClass::setDate(const QString& value)
{
    m_Date = value;
    emit DateChanged(value);
}

void MarkClass::setTime(const QString& value)
{
    m_Time = value;
    emit TimeChanged(value);
}

void MarkClass::setDepth(const QString& value)
{
    m_Depth = value;
    emit DepthChanged(value);
}

void MarkClass::setMarkData(const QString& value)
{
    m_MarkData = value;
    emit MarkDataChanged(value);
}

void MarkClass::setDepthUnitSource(MarkParser::DepthUnitSource source)
{
    m_depth_unit = std::move(source);
}

MarkParser& MarkClass::parser()
{
    if (!m_parser) {
        // Reads the unit at every label, so a later source or unit change counts.
        m_parser = std::make_unique<MarkParser>([this] { return m_depth_unit ? m_depth_unit() : 0; });
    }
    return *m_parser;
}

void MarkClass::writeToFile(const QString&)
{
}

void MarkClass::readFromFile(const QString&, const QStringList&)
{
}

QString MarkClass::serializePropertiesForCommunication(const QStringList& destination_sfis)
{
    // The date is written as day-month-year and the time as hour-minute-second, with dashes as
    // separators. Both replace whatever the mark held before.
    const QDateTime now = ApplicationDateTime::currentDateTime_LocPreffered();
    m_Date = now.toString(QStringLiteral("dd-MM-yyyy"));
    m_Time = now.toString(QStringLiteral("hh-mm-ss"));
    const QString text = serializeProperties();
    emit emitter()->signalSerializedSetupAndDestinationSfis(text, destination_sfis);
    return text;
}

bool MarkClass::deserializePropertiesFromCommunication(QString& text)
{
    // Reports success without applying anything, so the junction box's mark is left as it was.
    if (!m_shows_received_marks)
        return true;
    int channel = -1;
    bool labelled = false;
    const bool result = deserializeMark(text, channel, labelled);
    // The announcement carries the labelled MarkData and the time of reception, not the Date and
    // Time that were sent.
    if (labelled)
        emit markReceived(channel, m_MarkData, ApplicationDateTime::currentDateTime_LocPreffered(), m_Depth);
    return result;
}

bool MarkClass::deserializeMark(QString text, int& channel)
{
    bool labelled = false;
    return deserializeMark(text, channel, labelled);
}

// The mark text comes from the other program: whatever it holds, a mark that
// cannot be labelled is logged and dropped here, never passed on as an error.
bool MarkClass::deserializeMark(QString text, int& channel, bool& labelled)
{
    // The text is applied first, and its result is returned even when labelling fails; in that
    // case MarkData keeps the raw text.
    const bool result = deserializeProperties(text, 0);
    QString label;
    labelled = labelOf(m_MarkData, label, channel);
    // The setter is used so that MarkDataChanged fires with the label.
    if (labelled)
        setMarkData(label);
    return result;
}

void MarkClass::announceSentMark()
{
    int channel = -1;
    QString label;
    if (labelOf(m_MarkData, label, channel))
        emit markReceived(channel, label, ApplicationDateTime::currentDateTime_LocPreffered(), m_Depth);
}

bool MarkClass::labelOf(const QString& data, QString& label, int& channel)
{
    // The channel is reset first so that alarm and manual marks report -1.
    channel = -1;
    try {
        if (data.contains(QLatin1String("AlarmMark"))) {
            // For example, "AlarmMark//Shallow_water" gives the label "Shallow water". A text with
            // no "//" throws.
            const QStringList parts = data.split(QStringLiteral("//"));
            if (parts.size() < 2)
                throw "Alarm mark without its text";
            label = parts.at(1);
            label.replace(QLatin1Char('_'), QLatin1Char(' '));
        } else if (data.contains(QLatin1String("ManualMark"))) {
            label = QStringLiteral("Manual Mark");
        } else {
            label = labelOfSettingChange(data, channel);
        }
        return true;
    } catch (const char* reason) {
        // The channel is reset again because labelOfSettingChange sets it before the parser call
        // that may throw.
        channel = -1;
        qDebug().noquote() << QStringLiteral("Received mark dropped: ") + QString::fromLatin1(reason)
                + QStringLiteral(" Mark: ") + data;
        return false;
    }
}

// The escaped single-property text of a transducer setting: "," written as
// "##", "=" as "//", and "_auto" appended for an automatic change.
QString MarkClass::labelOfSettingChange(const QString& data, int& channel)
{
    QString unescaped = data;
    // Restoring "=" first lets the value split off, while "##" stays as the path separator.
    unescaped.replace(QStringLiteral("//"), QStringLiteral("="));
    const QStringList parts = unescaped.split(QLatin1Char('='), Qt::KeepEmptyParts);
    if (parts.size() < 2)
        throw "Setting mark without its value";

    // For example, "Setup##TransducerSetup1##Range//3_auto" gives the value "3" and the suffix "
    // auto". A value with more than one "_" gets no suffix.
    const QStringList valueParts = parts.at(1).split(QLatin1Char('_'));
    const QString value = valueParts.at(0);
    const QString suffix = valueParts.size() == 2 ? QStringLiteral(" auto") : QString();

    const QStringList path = parts.at(0).split(QStringLiteral("##"));
    QString property = path.last();
    // Everything from the first "(" on is cut off, so "Range(2)" becomes "Range".
    const int bracket = property.indexOf(QLatin1Char('('));
    if (bracket >= 0)
        property.truncate(bracket);

    // The record's name ends with the channel number: TransducerSetup1 is channel 0.
    int digit = 0;
    // The record name before the property is tried first, then the property itself; in the example
    // above, "TransducerSetup1" gives channel 0. A final digit of 0 gives channel -1 as well.
    if ((path.size() > 1 && lastDigit(path.at(path.size() - 2), digit)) || lastDigit(property, digit))
        channel = digit - 1;
    else
        channel = -1;

    // Unknown properties and bad values throw from the parser, and labelOf catches them.
    return parser().parseProperty(property, value, suffix);
}
