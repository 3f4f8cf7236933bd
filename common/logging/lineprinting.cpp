/*
 * Builds text blocks for the receipt printer from the NMEA data store, the runtime depths and the
 * transducer setup. Each block is printed by writing it to a temporary file and running the print
 * command on that file. The setters turn a menu setting into a print period in seconds and reset
 * the matching counter. Header, depth and GPS blocks are tab-aligned columns in which an
 * unavailable value prints as "NA". The thread body waits five seconds and then cancels every
 * queued spooler job.
 */
#include "lineprinting.h"

#include "nmea/dtmdata.h"
#include "nmea/gsadata.h"
#include "nmea/nmeadata.h"
#include "nmea/rmcdata.h"
#include "nmea/zdadata.h"
#include "settings/applicationdatetime.h"
#include "settings/esdataclass.h"
#include "settings/esruntime.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/validatedfloatproperty.h"
#include "settings/validatedstringproperty.h"
#include "system/commandrunner.h"
#include "system/rootpath.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <cmath>

// "%1" marks the temporary file's path. print() splits this string on single spaces and puts the
// path in as one whole argument.
const QString LinePrinting::printCommand = QStringLiteral("lp -d tm-t20III %1");
const QString LinePrinting::temporaryFolder = QStringLiteral("/opt/Tmp_LinePrinting/");
const QString LinePrinting::temporaryFileName = QStringLiteral("PrintingLine");

namespace {
// Indexed by the print setting; 0 means no printing.
const int kPrintPeriods[] = {0, 1, 10, 60, 600, 1800, 3600};
// Indexed by the transducer's position value; any other value prints "NA".
const char* const kPositionLabels[] = {"Fwd", "Aft", "Port", "Strb", "NC"};
const QChar kDegreeSign(0xF8);
const QString kMissing = QStringLiteral("NA");

// The field's number, or not-a-number when it is missing or not valid.
double valueOf(ValidatedProperty* field)
{
    auto* number = qobject_cast<ValidatedFloatProperty*>(field);
    // qobject_cast gives null for a field of another type, and that case is also treated as
    // missing.
    return number && number->isValid() ? number->getValue() : std::nan("");
}

QString textOf(ValidatedProperty* field)
{
    auto* text = qobject_cast<ValidatedStringProperty*>(field);
    // Missing or invalid text comes back empty, and callers test isEmpty for that.
    return text && text->isValid() ? text->getValue() : QString();
}

QString oneDecimal(double value)
{
    return std::isnan(value) ? kMissing : QString::number(value, 'f', 1);
}

// A coordinate with its hemisphere letter, or "NA".
QString coordinate(ValidatedProperty* value, ValidatedProperty* hemisphere)
{
    const double v = valueOf(value);
    // Example: value 5321.5 with hemisphere "N" gives "53", the degree sign, "21.500'" and then
    // "N".
    return std::isnan(v) ? kMissing : LinePrinting::coordinateText(v) + textOf(hemisphere);
}

EsTransducerSetup* transducer(int number)
{
    ESTransducerSelectSetup* select = ESDataClass::instance()->getESSetup()->getSetupSetup()->getTransducerSelectSetup();
    // Any number other than 1 selects the second transducer.
    return number == 1 ? select->getTransducerSetup1() : select->getTransducerSetup2();
}

QString positionLabel(int number)
{
    const int position = transducer(number)->getPosition();
    // The range check keeps unknown position values from indexing past the five labels.
    return position >= 0 && position < 5 ? QString::fromLatin1(kPositionLabels[position]) : kMissing;
}

QString runtimeDepth(const QString& name)
{
    ESRuntime* runtime = ESDataClass::instance()->getESRuntime();
    if (!runtime->propertyIsValid(name))
        return kMissing;
    // property() takes a char* name, so the QString is converted to Latin-1 first.
    return QString::number(runtime->property(name.toLatin1().constData()).toDouble(), 'f', 1) + QLatin1Char('m');
}
} // namespace

LinePrinting::LinePrinting()
    : QThread(nullptr)
{
}

int LinePrinting::printPeriod(int setting)
{
    // Example: setting 3 gives 60 seconds; a negative setting or one of 7 and above gives 0, which
    // means off.
    return setting >= 0 && setting < 7 ? kPrintPeriods[setting] : 0;
}

QString LinePrinting::coordinateText(double nmea_value)
{
    if (std::isnan(nmea_value))
        return kMissing;
    // Three decimals are kept. The degrees are everything before the last two digits in front of
    // the point.
    const QString text = QString::number(nmea_value, 'f', 3);
    const int point = text.indexOf(QLatin1Char('.'));
    if (point <= 2)
        return QStringLiteral("00") + kDegreeSign + text.left(point) + QLatin1Char('\'');
    // Example: 12345.678 gives text "12345.678" with the point at 5, so "123", the degree sign,
    // "45.678" and "'".
    return text.left(point - 2) + kDegreeSign + text.mid(point - 2) + QLatin1Char('\'');
}

void LinePrinting::setPrintDepth(int setting)
{
    // Each of the three setters also resets its counter to 0 when the period changes.
    m_depth_period = printPeriod(setting);
    m_depth_counter = 0;
}

void LinePrinting::setPrintGPS1(int setting)
{
    m_gps1_period = printPeriod(setting);
    m_gps1_counter = 0;
}

void LinePrinting::setPrintGPS2(int setting)
{
    m_gps2_period = printPeriod(setting);
    m_gps2_counter = 0;
}

void LinePrinting::run()
{
    // The thread waits five seconds, then cancels all jobs queued in the spooler ("cancel -a").
    QThread::sleep(5);
    CommandRunner::instance().run(QStringLiteral("cancel"), {QStringLiteral("-a")});
}

QString LinePrinting::positionLabels()
{
    return positionLabel(1) + QLatin1Char('\t') + positionLabel(2);
}

QString LinePrinting::headerText() const
{
    QString text = QStringLiteral("Date:\t\t\tDraft:\t");
    // Transducer labels and drafts appear only when depth printing is on.
    text += m_depth_period != 0 ? positionLabels() + QLatin1Char('\n') : QStringLiteral("\n");
    ZdaData* zda = NmeaData::instance()->getDateTimeObject();
    const QDate date = zda->getUtcDateTime().date();
    // The date prints only when the date-time and each of its ZDA day, month and year fields are
    // valid. The English locale keeps month names fixed, and '' in the format is a literal
    // apostrophe before the two-digit year.
    if (date.isValid() && zda->getDay()->isValid() && zda->getMonth()->isValid() && zda->getYear()->isValid())
        text += QLocale(QLocale::English).toString(date, QStringLiteral("dd MMM.''yy"));
    else
        text += QStringLiteral("NA\t");
    text += QStringLiteral(" UTC\t\t\t");
    if (m_depth_period != 0)
        text += QString::number(transducer(1)->getDraft(), 'f', 1) + QStringLiteral("m\t")
                + QString::number(transducer(2)->getDraft(), 'f', 1) + QStringLiteral("m\n\n");
    else
        text += QStringLiteral("\n\n");
    return text;
}

QString LinePrinting::depthText() const
{
    NmeaData* store = NmeaData::instance();
    // A title line is followed by the current UTC time, both channel depths and the latitude. The
    // longitude goes on the next line, indented four tabs so it sits under LAT/LON.
    return QStringLiteral("Time DPT \t") + positionLabels() + QStringLiteral("\tLAT/LON\n")
           + ApplicationDateTime::currentDateTimeUtc().toString(QStringLiteral("hh:mm:ss")) + QLatin1Char('\t')
           + runtimeDepth(QStringLiteral("DepthTransducerCh1")) + QLatin1Char('\t')
           + runtimeDepth(QStringLiteral("DepthTransducerCh2")) + QLatin1Char('\t')
           + coordinate(store->getLatitude(), store->getNorthOrSouth()) + QStringLiteral("\n\t\t\t\t")
           + coordinate(store->getLongitude(), store->getEastOrWest()) + QStringLiteral("\n\n");
}

QString LinePrinting::gpsText(int receiver) const
{
    NmeaData* store = NmeaData::instance();
    ZdaData* zda = store->getZdaObject(receiver);
    RmcData* rmc = store->getRmcObject(receiver);
    QString text = QStringLiteral("Time GPS") + QString::number(receiver) + QStringLiteral("\tLAT\t\tLON\n");
    const QDateTime utc = zda->getUtcDateTime();
    // Both the ZDA time field and the combined date-time must be valid. The "NA\t" keeps the next
    // columns aligned.
    text += zda->getUtc()->isValid() && utc.isValid() ? utc.time().toString(QStringLiteral("HH:mm:ss"))
                                                      : QStringLiteral("NA\t");
    // Latitude validity also decides, further down, whether course and speed are printed.
    const bool positionValid = !std::isnan(valueOf(rmc->getLatitude()));
    text += QLatin1Char('\t')
            + (positionValid ? coordinate(rmc->getLatitude(), rmc->getNorthOrSouth()) : QStringLiteral("NA\t"));
    const bool longitudeValid = !std::isnan(valueOf(rmc->getLongitude()));
    text += QLatin1Char('\t')
            + (longitudeValid ? coordinate(rmc->getLongitude(), rmc->getEastOrWest()) : QStringLiteral("NA\t\t"));
    text += QStringLiteral("\nHDOP\tCRS\tSPD\tCode\tHT\n");
    text += oneDecimal(valueOf(store->getGsaObject(receiver)->getGSA_HDOP())) + QLatin1Char('\t');
    if (positionValid)
        text += oneDecimal(valueOf(rmc->getCourseOverGroundTrue())) + QLatin1Char('\t')
                + oneDecimal(valueOf(rmc->getSpeedOverGroundKnots())) + QLatin1Char('\t');
    else
        text += QStringLiteral("NA\tNA\t");
    DtmData* dtm = store->getDtmObject(receiver);
    // An empty datum, whether missing or invalid, prints "NA".
    const QString datum = textOf(dtm->getLocalDatum());
    text += datum.isEmpty() ? QStringLiteral("NA\t") : datum + QLatin1Char('\t');
    const QString altitude = textOf(dtm->getAltitudeOffset());
    text += (altitude.isEmpty() ? kMissing : altitude) + QStringLiteral("\n\n");
    return text;
}

void LinePrinting::printHeader()
{
    print(headerText());
}

void LinePrinting::printDepth()
{
    print(depthText());
}

void LinePrinting::printGps(int receiver)
{
    print(gpsText(receiver));
}

void LinePrinting::print(const QString& text)
{
    // The folder is created on every print, so a removed folder is made again. If the file cannot
    // be opened, nothing is printed and no error is reported.
    const QString folder = RootPath::resolve(temporaryFolder);
    QDir().mkpath(folder);
    const QString path = folder + temporaryFileName;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // Latin-1 keeps the printer's degree sign as a single byte; characters outside Latin-1 cannot
    // be kept as they are.
    file.write(text.toLatin1());
    file.close();
    // The path stays one argument whatever it contains: no shell reads it.
    QStringList arguments = printCommand.split(QLatin1Char(' '));
    const QString program = arguments.takeFirst();
    // Each "%1" part becomes the file path; the other parts pass unchanged.
    for (QString& argument : arguments) {
        if (argument == QLatin1String("%1"))
            argument = path;
    }
    CommandRunner::instance().run(program, arguments);
}
