/*
 * Produces the contents of alert sentences after their address field and emits each as a signal:
 * ALF reports for one alert type, a periodic ALC list of the alerts not in normal condition, and
 * ARC refusals. It also acts on received ACM commands. An ACM body is parsed into the single
 * AcmData record, which handleAcm marks as handled before choosing target alert types and
 * executing the command on each. All output and all command handling stop while communication is
 * off. The ALF and ALC sequence numbers and the two-sentence flag persist between calls.
 */
#include "alfcontroller.h"

#include "alertscontroller.h"
#include "basicalert.h"
#include "singlealerttypecontroller.h"
#include "settings/applicationdatetime.h"
#include "settings/esdataclass.h"
#include "settings/eskx40setup.h"
#include "settings/essetup.h"
#include "settings/signalextender.h"

#include <QStringList>
#include <QTimer>

namespace
{
// ACM instance numbers above this are dropped without any reply.
const int kHighestInstance = 999999;
const int kAlcIntervalMs = 30000;
// Alert texts longer than this that contain '-' are split over two ALF sentences.
const int kLongestTitle = 16;
const int kStandby = 1;

QString categoryLetter(AlertEnums::AlertCategory category)
{
    switch (category) {
    case AlertEnums::CatA:
        return QStringLiteral("A");
    case AlertEnums::CatC:
        return QStringLiteral("C");
    default:
        return QStringLiteral("B");
    }
}

QString priorityLetter(AlertEnums::AlertPriority priority)
{
    switch (priority) {
    case AlertEnums::Alarm:
        return QStringLiteral("A");
    case AlertEnums::Caution:
        return QStringLiteral("C");
    case AlertEnums::EmergencyAlarm:
        return QStringLiteral("E");
    default:
        return QStringLiteral("W");
    }
}

QString stateLetter(AlertEnums::AlertState state)
{
    switch (state) {
    case AlertEnums::ActiveUnacknowledged:
        return QStringLiteral("V");
    case AlertEnums::ActiveSilenced:
        return QStringLiteral("S");
    case AlertEnums::RectifiedUnacknowledged:
        return QStringLiteral("U");
    case AlertEnums::ActiveAcknowledged:
        return QStringLiteral("A");
    case AlertEnums::ActiveResponsibilityTransferred:
        return QStringLiteral("O");
    default:
        return QStringLiteral("N");
    }
}

// Mnemonic code, identifier, instance, revision and escalation counter.
QStringList alertNumbers(SingleAlertTypeController* alert)
{
    const BasicAlert* basic = alert->basicAlert();
    return { alert->manufacturerMnemonicCode(), QString::number(basic->alertIdentifier()),
        QString::number(basic->alertInstanceNumber()), QString::number(basic->revisionCounter()),
        QString::number(basic->escaletionCounter()) };
}

// In standby the ALC lists no alerts, whatever their state.
bool junctionBoxInStandby()
{
    return ESDataClass::instance()->getESSetup()->getKX40Setup()->getSystemInNormalOrStandbyMode() == kStandby;
}

bool isSerialPort(const QString& source)
{
    return source == QLatin1String("Serial_1") || source == QLatin1String("Serial_2");
}
} // namespace

AlfController::AlfController(AlertsController* alerts, QObject* parent)
    : QObject(parent)
    , m_alerts(alerts)
    , m_alc_timer(new QTimer(this))
    , m_acm_data(std::make_unique<AcmData>())
{
    connect(m_alc_timer, &QTimer::timeout, this, &AlfController::createAlcMessage);
    m_alc_timer->start(kAlcIntervalMs);
    SignalExtender::getInstance()->registerObject(QStringLiteral("AlfController"), this);
}

AlfController::~AlfController() = default;

QString AlfController::timeField()
{
    if (!ApplicationDateTime::isUtcJbTimeValid())
        return QString();
    const QDateTime now = ApplicationDateTime::currentDateTimeUtc();
    // Centiseconds are derived from milliseconds: 12:34:56.789 gives "123456.78", and 5 ms gives
    // "05". Without a valid junction box time the field stays empty.
    return now.toString(QStringLiteral("hhmmss")) + QLatin1Char('.')
        + QStringLiteral("%1").arg(now.time().msec() / 10, 2, 10, QLatin1Char('0'));
}

QString AlfController::alfData(SingleAlertTypeController* alert)
{
    const BasicAlert* basic = alert->basicAlert();
    if (basic->isInNormalCondition() && !basic->newChangePresent())
        return QString();
    QString title = alert->alertText();
    // This sets m_two_sentences as a side effect that the caller reads afterwards. For example,
    // "Shallow water-limit exceeded" (28 characters) becomes "SHALLOW WATER" here and "LIMIT
    // EXCEEDED" in the second sentence. A text of 16 characters or fewer stays whole even if it
    // contains '-'.
    if (title.size() > kLongestTitle && title.contains(QLatin1Char('-'))) {
        title = title.section(QLatin1Char('-'), 0, 0);
        m_two_sentences = true;
    }
    // Ten fields: time, then the category, priority and state letters, then the five numbers, then
    // the title.
    QStringList fields { timeField(), categoryLetter(basic->alertCategory()),
        priorityLetter(basic->alertPriority()), stateLetter(basic->alertState()) };
    fields << alertNumbers(alert) << title.toUpper();
    return fields.join(QLatin1Char(','));
}

QString AlfController::alfSecondData(SingleAlertTypeController* alert) const
{
    QStringList fields = alertNumbers(alert);
    // Only the text between the first and second '-' is taken, so "A-B-C" gives "B". The four
    // leading empty fields stand where the time and the three letters are in the first sentence.
    fields << alert->alertText().section(QLatin1Char('-'), 1, 1).toUpper();
    return QStringLiteral(",,,,") + fields.join(QLatin1Char(','));
}

void AlfController::createAlfMessage(int alert_identifier, int instance_number)
{
    if (!m_communication_on || !m_alerts)
        return;
    const QList<SingleAlertTypeController*> found
        = m_alerts->getAlertListByIDAndInstanceNumber(alert_identifier, instance_number);
    if (found.isEmpty())
        return;
    SingleAlertTypeController* alert = found.first();
    // Reset before alfData, because alfData only ever sets the flag.
    m_two_sentences = false;
    const QString data = alfData(alert);
    // A Normal alert with nothing new to report (a repeat request) has no
    // sentence; an empty data part would be a malformed ALF.
    if (data.isEmpty())
        return;
    const QString count = m_two_sentences ? QStringLiteral("2") : QStringLiteral("1");
    const QString sequence = QString::number(m_alf_sequence);
    // With sequence 4 and a split text, the two sentences begin ",2,1,4," and ",2,2,4,".
    emit alfSentenceContents(QLatin1Char(',') + count + QStringLiteral(",1,") + sequence + QLatin1Char(',') + data);
    if (m_two_sentences)
        emit alfSentenceContents(
            QLatin1Char(',') + count + QStringLiteral(",2,") + sequence + QLatin1Char(',') + alfSecondData(alert));
    // Cleared only after a sentence was emitted, so a Normal alert's change is reported once; a
    // later query then sends nothing.
    alert->basicAlert()->clearNewChangePresentFlags();
    // The sequence runs 0 to 9, and 0 follows 9.
    m_alf_sequence = (m_alf_sequence + 1) % 10;
}

void AlfController::createAlcMessage()
{
    if (!m_communication_on)
        return;
    const QString sequence = QStringLiteral("%1").arg(m_alc_sequence, 2, 10, QLatin1Char('0'));
    QString entries;
    int count = 0;
    if (m_alerts && !junctionBoxInStandby()) {
        for (SingleAlertTypeController* alert : m_alerts->alerts()) {
            const BasicAlert* basic = alert->basicAlert();
            if (basic->isInNormalCondition())
                continue;
            entries += QLatin1Char(',') + alert->manufacturerMnemonicCode() + QLatin1Char(',')
                + QString::number(basic->alertIdentifier()) + QLatin1Char(',')
                + QString::number(basic->alertInstanceNumber()) + QLatin1Char(',')
                + QString::number(basic->revisionCounter());
            ++count;
        }
    }
    // With no listed alert the count is 0 and four empty fields stand in for one entry, giving
    // ",01,01,07,0,,,," for sequence 7.
    if (entries.isEmpty())
        entries = QStringLiteral(",,,,");
    emit alcSentenceContents(QStringLiteral(",01,01,") + sequence + QLatin1Char(',') + QString::number(count) + entries);
    // Two-digit sequence, 00 to 99, then 00 again.
    m_alc_sequence = (m_alc_sequence + 1) % 100;
}

void AlfController::createArcMessage(int alert_identifier, int instance_number, QString command)
{
    if (!m_communication_on)
        return;
    // The field between time and identifier is left empty, and the refused command is echoed last.
    emit arcSentenceContents(QLatin1Char(',') + timeField() + QStringLiteral(",,") + QString::number(alert_identifier)
        + QLatin1Char(',') + QString::number(instance_number) + QLatin1Char(',') + command);
}

void AlfController::handleAcm(QString msg_body, QString source)
{
    QString body = msg_body;
    // The checksum part from '*' on is cut, then the first character; the next two characters are
    // the talker. For example, "$IIACN,120000.00,M,101,2,A,C*hh" gives talker "II" and body
    // "120000.00,M,101,2,A,C".
    const int checksum = body.indexOf(QLatin1Char('*'));
    if (checksum >= 0)
        body.truncate(checksum);
    body.remove(0, 1);
    m_acm_data->setTalkerID(body.left(2));
    const int address_end = body.indexOf(QLatin1Char(','));
    // Without a comma, indexOf gives -1 and nothing is removed, so setData then also sees the
    // address.
    body.remove(0, address_end + 1);
    m_acm_data->setData(body);
    // This must come after setData, because setData(body) clears the stored source.
    m_acm_data->setSentenceSource(source);
    handleAcm();
}

void AlfController::handleAcm()
{
    if (!m_communication_on || m_acm_data->isHandled())
        return;
    // Marked handled before acting, so calling again without a newly accepted body does nothing.
    m_acm_data->setIsHandled(true);
    if (m_acm_data->alertInstance() > kHighestInstance || !m_alerts)
        return;
    const QString command = m_acm_data->alertCommand();
    for (SingleAlertTypeController* alert : commandTargets())
        executeCommand(alert, command);
}

QList<SingleAlertTypeController*> AlfController::commandTargets()
{
    const int identifier = m_acm_data->alertIdentifier();
    const int instance = m_acm_data->alertInstance();
    // Identifier 0 with an empty instance (-1) addresses every alert; any other pair is looked up,
    // with instance 0 meaning every instance of the identifier.
    if (instance != -1 || identifier != 0)
        return m_alerts->getAlertListByIDAndInstanceNumber(identifier, instance);
    // All alerts: acknowledge and transfer must name the alert they act on.
    const QString command = m_acm_data->alertCommand();
    const bool refuseAll = command == QLatin1String("A") || command == QLatin1String("O");
    QList<SingleAlertTypeController*> active;
    for (SingleAlertTypeController* alert : m_alerts->alerts()) {
        if (alert->basicAlert()->isInNormalCondition())
            continue;
        // Each active alert gets its own ARC refusal, and the returned list stays empty, so
        // nothing is executed.
        if (refuseAll)
            refuse(alert, command);
        else
            active.append(alert);
    }
    return active;
}

void AlfController::executeCommand(SingleAlertTypeController* alert, const QString& command)
{
    const QString source = m_acm_data->sentenceSource();
    const BasicAlert* basic = alert->basicAlert();
    if (command == QLatin1String("A")) {
        // Only CatB alerts that are not cautions are acknowledged remotely; every other alert gets
        // an ARC instead.
        if (basic->alertCategory() == AlertEnums::CatB && basic->alertPriority() != AlertEnums::Caution)
            alert->acknowledgeAlert(source);
        else
            refuse(alert, command);
    } else if (command == QLatin1String("Q")) {
        // A query answers with a fresh ALF for this alert; none is sent for a Normal alert with
        // nothing new.
        createAlfMessage(basic->alertIdentifier(), basic->alertInstanceNumber());
    } else if (command == QLatin1String("O")) {
        if (!transferAccepted(alert)) {
            refuse(alert, command);
            return;
        }
        alert->transferResponsibility(source);
        // Supervise only what was handed over: a Normal alert, a caution or a
        // rectified one (now Normal) has no owner whose heartbeat could stop.
        if (basic->alertState() == AlertEnums::ActiveResponsibilityTransferred)
            emit alert->addMonitor(alert->alertReadableName(), m_acm_data->talkerID(), source);
    } else if (command == QLatin1String("S")) {
        // Silence needs no check; commands other than A, Q, O and S are ignored without an ARC.
        alert->silenceAlert(source);
    }
}

bool AlfController::transferAccepted(SingleAlertTypeController* alert) const
{
    const QString source = m_acm_data->sentenceSource();
    // A serial port is accepted in any alert state; a network sender must match the configured
    // SFI, and the alert must not be ActiveAcknowledged.
    if (isSerialPort(source))
        return true;
    // A sender without an SFI is unknown, even while no alarm SFI is set.
    return !source.isEmpty() && source == m_alerts->sfiSource()
        && alert->basicAlert()->alertState() != AlertEnums::ActiveAcknowledged;
}

void AlfController::refuse(SingleAlertTypeController* alert, const QString& command)
{
    const BasicAlert* basic = alert->basicAlert();
    // Replies with the alert's own identifier and instance rather than the ones the ACM named, so
    // an all-alerts refusal yields one ARC per active alert.
    createArcMessage(basic->alertIdentifier(), basic->alertInstanceNumber(), command);
}
