// One of the two programs, display or junction box, reduced to its settings
// and pairing traffic, for the test that connects the two through pipes. It
// reads from standard input and writes to standard output one line each:
//   "$..."      a sentence on the internal link (checksum, no line end)
//   "Type_..."  a serialized settings text
//   "!..."      a command of the test: CHANGE Record.Field=value, TICK n,
//               REPORT Record.Field..., QUIT
// and writes "EVENT ..." and "STATE ..." lines for the test. Sentences and
// texts are what the test passes on to the other program.
//
// Usage: es_settings_peer display|junctionbox [--set Record.Field=value]...
// Board paths lie under ES_ROOT; no command is ever run.

#include "nmea/handlers/handlervevidevstart.h"
#include "nmea/nmeabasefactory.h"
#include "nmea/nmeahandler.h"
#include "nmea/nmeahandlercontainer.h"
#include "nmea/nmeamessage.h"
#include "settings/es_alerts.h"
#include "settings/esdataclass.h"
#include "settings/essetup.h"
#include "settings/listofsfisonnetwork.h"
#include "settings/listofsfisudpsfiprovider.h"
#include "settings/serializationcontroller.h"
#include "settings/tmpportssetupadapter.h"
#include "system/commandrunner.h"
#include "system/systeminformation.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace
{

// Only run and startDetached are overridden: each run answers an empty Result and each detached
// start fails, without running anything.
class RefusingCommandRunner : public CommandRunner
{
public:
    Result run(const QString&, const QStringList&, int) override { return Result(); }
    bool startDetached(const QString&, const QStringList&) override { return false; }
};

void writeLine(const QString& line)
{
    // Each line is flushed at once, so the test reading the pipe sees it without waiting for the
    // stdout buffer to fill.
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

// "AlertSetup.AlarmShallow": the record under the root setup and its field.
bool splitPath(const QString& path, SerializableClass** record, QString* field)
{
    *record = ESDataClass::instance()->getESSetup()->childOfField(path.section('.', 0, 0));
    *field = path.section('.', 1);
    // The first dot splits the path: the child of the root setup comes before it and the field is
    // the rest. "AlertSetup" alone gives an empty field and false, and *record may already be set
    // when false is returned.
    return *record && !field->isEmpty();
}

// The assignment splits at the first '=', so the value is everything after it: "A.B=x=y" writes
// "x=y" to field B.
bool setValue(const QString& assignment, bool send)
{
    SerializableClass* record = nullptr;
    QString field;
    if (!splitPath(assignment.section('=', 0, 0), &record, &field))
        return false;
    if (!record->writeFieldFromText(field, assignment.section('=', 1)))
        return false;
    // Only CHANGE sends. The --set values at start-up are written quietly, before Peer connects
    // the outputs.
    if (send)
        record->serializeSingleProperty(field);
    return true;
}

class Peer : public QObject
{
public:
    // Texts from parseData and sentences on the UDP port go to stdout. A request for a message
    // type on UDP is answered with a freshly built sentence. Standard input feeds readInput.
    Peer()
        : m_registry(NmeaHandlerContainer::instance())
        , m_peer_sfi(ListOfSfisUdpSfiProvider().internalPairedSfi())
        , m_input(STDIN_FILENO, QSocketNotifier::Read)
    {
        connect(ESDataClass::instance(), &AbstractDataClass::parseData, this, [](QString text) { writeLine(text); });
        connect(NmeaHandler::emitter(), &SignalEmitter::signalTypeAndCompleteNmeaMessageAndPort, this,
            [](QString, QString sentence, Port port, bool) {
                if (port == UDP)
                    writeLine(sentence.trimmed());
            });
        connect(NmeaHandler::emitter(), &SignalEmitter::signalNmeaMessageTypeAndPortAndId, this,
            [this](QString type, Port port, QString talker) {
                if (port == UDP)
                    sendBuilt(talker, type);
            });
        connect(&m_input, &QSocketNotifier::activated, this, [this] { readInput(); });
    }

private:
    void sendBuilt(const QString& talker, const QString& type)
    {
        // The factory makes an empty message and the handler fills it; when either is missing
        // nothing is written.
        std::unique_ptr<NmeaMessage> sentence(NmeaBaseFactory::createInstance(talker, type));
        NmeaHandler* handler = m_registry->getHandler(talker, type);
        if (!sentence || !handler)
            return;
        handler->prepareMessageForSending(sentence.get());
        writeLine(sentence->getCompleteMessage().trimmed());
    }

    void readInput()
    {
        char buffer[65536];
        // Zero (end of input) or an error quits the program. A partial line waits in m_pending, so
        // "!TI" then "CK 2\n" makes one line.
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            m_input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        m_pending.append(buffer, static_cast<int>(count));
        int end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            // trimmed also drops a '\r' before the newline.
            const QString line = QString::fromUtf8(m_pending.left(end)).trimmed();
            m_pending.remove(0, end + 1);
            handleLine(line);
        }
    }

    void handleLine(const QString& line)
    {
        // A line that starts with none of these prefixes, an empty one included, is ignored.
        if (line.startsWith('$'))
            receiveSentence(line);
        else if (line.startsWith(QLatin1String("Type_")))
            SerializationController::instance()->deserializeData(line);
        else if (line.startsWith('!'))
            command(line.mid(1));
    }

    // As the router hands on a sentence from the paired program.
    void receiveSentence(const QString& line)
    {
        // Lines arrive without their line end, so CR LF is added back for the check; a nonzero
        // answer is reported as refused.
        if (NmeaMessage::validateMessage(line + QStringLiteral("\r\n")) != 0) {
            writeLine("EVENT refused " + line);
            return;
        }
        // The address lies between '$' and the first comma. "$GPXYZ,1*hh" gives talker "GP" and
        // type "XYZ", while an address starting with 'P' takes a four-character talker: "PABCDEF"
        // gives "PABC" and "DEF".
        const QString address = line.mid(1, line.indexOf(',') - 1);
        const QString talker = address.startsWith('P') ? address.left(4) : address.left(2);
        const QString type = address.mid(talker.size());
        std::unique_ptr<NmeaMessage> sentence(NmeaBaseFactory::createInstance(talker, type));
        NmeaHandler* handler = m_registry->getHandler(talker, type);
        if (!sentence || !handler)
            return;
        // The body lies between the first comma and the last '*', so "$GPXYZ,1,2*hh" gives "1,2".
        QString body = line.mid(line.indexOf(',') + 1);
        body.truncate(body.lastIndexOf('*'));
        if (sentence->deserializeParameters(body) != 0)
            return;
        // The sentence is marked as coming over UDP from the paired program before the handler
        // sees it.
        sentence->setSource_channel(QStringLiteral("UDP"));
        sentence->setSource_sfi(m_peer_sfi);
        handler->handleReceivedMessage(sentence.get());
    }

    void command(const QString& text)
    {
        const QStringList words = text.split(' ', Qt::SkipEmptyParts);
        const QString verb = words.value(0);
        if (verb == QLatin1String("CHANGE")) {
            writeLine(QStringLiteral("EVENT changed ") + (setValue(words.value(1), true) ? "1" : "0"));
        } else if (verb == QLatin1String("TICK")) {
            // TICK n calls timerTimeout n times on this thread instead of waiting for the timer; a
            // missing or non-numeric n runs it no time.
            for (int i = 0; i < words.value(1).toInt(); ++i)
                QMetaObject::invokeMethod(SerializationController::instance(), "timerTimeout", Qt::DirectConnection);
        } else if (verb == QLatin1String("REPORT")) {
            for (const QString& path : words.mid(1)) {
                SerializableClass* record = nullptr;
                QString field;
                // A path that does not resolve is reported with "?" as its value.
                const QString value = splitPath(path, &record, &field)
                    ? SerializableClass::valueText(record->property(field.toLatin1()), false)
                    : QStringLiteral("?");
                writeLine("STATE " + path + "=" + value);
            }
        } else if (verb == QLatin1String("QUIT")) {
            QCoreApplication::quit();
        }
    }

    NmeaHandlerContainer* m_registry;
    QString m_peer_sfi;
    QSocketNotifier m_input;
    QByteArray m_pending;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The first argument names the role, else ES_TEST_ROLE does; anything but "junctionbox" runs
    // as the display.
    const QByteArray role = argc > 1 ? QByteArray(argv[1]) : qgetenv("ES_TEST_ROLE");
    const bool junctionBox = role == "junctionbox";
    SystemInformation::selectRole(
        junctionBox ? SystemInformation::Role::JunctionBox : SystemInformation::Role::Display);
    // Text formed through a default QLocale then does not vary with the machine's locale.
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    // The runner is installed before the data class is made, so anything started through
    // CommandRunner from then on is refused.
    RefusingCommandRunner refusing;
    CommandRunner::setInstance(&refusing);

    ESDataClass* root = ESDataClass::instance();
    const QStringList arguments = app.arguments();
    // The options start after the program and role. "--set" takes the next argument, the bound
    // keeps a value present so a trailing "--set" is ignored, and a value that cannot be set exits
    // with 2.
    for (int i = 2; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--set") && !setValue(arguments.at(++i), false)) {
            std::fprintf(stderr, "cannot set %s\n", qPrintable(arguments.at(i)));
            return 2;
        }
    }

    // Start-up as the system core does it.
    ListOfSfisOnNetwork::instance()->init();
    NmeaHandlerContainer* registry = NmeaHandlerContainer::instance();
    TmpPortsSetupAdapter adapter(root->getESSetup()->getCommunicationsSetup());
    // The adapter lives on the stack until app.exec returns and is unset before it goes out of
    // scope.
    NmeaHandler::setPortsSetupAdapter(&adapter);
    SerializationController* controller = SerializationController::instance();
    Peer peer;
    // The display reports finished setups and link state changes as EVENT lines. The junction box
    // instead serializes its setup and alert records for communication at once.
    if (!junctionBox) {
        controller->createConnectionToPairMsg();
        QObject::connect(controller, &SerializationController::finishedDeserializingCompleteSetup,
            [](bool new_connection) { writeLine(QString("EVENT setup new=%1").arg(new_connection)); });
        QObject::connect(controller, &SerializationController::commsToKX40StateChanged,
            [](bool ok) { writeLine(QString("EVENT link %1").arg(ok)); });
    } else {
        root->getESSetup()->serializePropertiesForCommunication(QStringList());
        root->getESAlerts()->serializePropertiesForCommunication(QStringList());
    }
    // Both roles send DEVSTART at start-up; the handler is used without a null check.
    registry->getHandler(QString::fromLatin1(NmeaMessage::ProprietaryTalker), QStringLiteral("DEVSTART"))
        ->sendMessage();
    // This line comes after the start-up messages are sent, so the test can tell that start-up is
    // done.
    writeLine("EVENT started");

    const int result = app.exec();
    // The adapter and runner are uninstalled before the stack objects they point to are destroyed.
    NmeaHandler::setPortsSetupAdapter(nullptr);
    CommandRunner::setInstance(nullptr);
    return result;
}
