/*
 * Answers SRP requests and, on a junction box, announces the unit's instance number, MAC and IP
 * address. A received sentence with instance 0, no IP and no MAC counts as a request and is
 * answered through prepareMessageForSending, which fills fields only on a junction box.
 * startSending, called once, connects the junction-box setup's IP, MAC and local SFI change
 * signals to sendMsgOnChangeJB and runs the first step of the start-up series. sendTimeout then
 * rearms a single-shot timer twice. Both change slots share m_change_counter, so the first three
 * change notifications, caused by the start-up emission of all settings, send nothing.
 */
#include "handlersrp.h"

#include "nmea/nmeamessage.h"
#include "nmea/sentencetext.h"
#include "settings/esdataclass.h"
#include "settings/eskx40setup.h"
#include "settings/essetup.h"
#include "system/systeminformation.h"

#include <QTimer>

namespace
{
// The series goes out at start, 1 minute later and 5 minutes after start.
const int kFirstRepeatMs = 60000;
// Counted from the first repeat, so 60000 + 240000 ms puts the third sending 5 minutes after
// start.
const int kSecondRepeatMs = 240000;
// The start-up emission of all settings changes IP, MAC and SFI once each.
const int kStartUpChanges = 3;

ESKX40Setup* junctionBoxSetup()
{
    return ESDataClass::instance()->getESSetup()->getKX40Setup();
}

void setField(NmeaMessage* message, const char* name, const QString& text)
{
    // A sentence type without this field is left unchanged.
    if (ValidatedProperty* field = message->field(name)) {
        field->setValid(false);
        field->setStringValue(text);
    }
}
} // namespace

HandlerSrp::HandlerSrp(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SRP"), false, parent, false, false, false)
    , m_junction_box(SystemInformation::instance().isSoftwareJB())
    , m_series_timer(new QTimer(this))
{
    addPort(UDP);
    // Single-shot, so each step of the series arms the next one itself, and the series stops after
    // the third sending.
    m_series_timer->setSingleShot(true);
    connect(m_series_timer, &QTimer::timeout, this, &HandlerSrp::sendTimeout);
}

void HandlerSrp::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    // Only instance 0 is answered. An empty or non-numeric field gives toInt() 0 and so counts as
    // 0.
    if (SentenceText::fieldText(message, "InstanceNumber").toInt() != 0)
        return;
    // A sentence that carries an IP is an announcement, not a request, and is ignored. Only a
    // sentence with neither address gets an answer.
    if (!SentenceText::fieldText(message, "IpAddress").isEmpty())
        return;
    if (SentenceText::fieldText(message, "MacAddress").isEmpty())
        sendMessage();
}

void HandlerSrp::prepareMessageForSending(NmeaMessage* message)
{
    // A display leaves the message untouched.
    if (!message || !m_junction_box)
        return;
    ESKX40Setup* unit = junctionBoxSetup();
    setField(message, "InstanceNumber", QStringLiteral("0"));
    setField(message, "MacAddress", unit->getMacAddress());
    setField(message, "IpAddress", unit->getIP());
}

void HandlerSrp::startSending()
{
    // A display only marks itself started. It never announces and never follows changes.
    if (!m_junction_box) {
        m_not_yet_started = false;
        return;
    }
    // A second call does nothing, so the change connections are made at most once.
    if (!m_not_yet_started)
        return;
    m_not_yet_started = false;
    ESKX40Setup* unit = junctionBoxSetup();
    connect(unit, &ESKX40Setup::IPChanged, this, &HandlerSrp::sendMsgOnChangeJB);
    connect(unit, &ESKX40Setup::MacAddressChanged, this, &HandlerSrp::sendMsgOnChangeJB);
    connect(unit, &ESKX40Setup::LocalSFIChanged, this, &HandlerSrp::sendMsgOnChangeJB);
    sendTimeout();
}

void HandlerSrp::sendTimeout()
{
    sendMessage();
    // For example, start sends and the step becomes 1, arming 60000 ms. That timeout sends, the
    // step becomes 2 and 240000 ms is armed. The third timeout sends, the step becomes 3, and no
    // timer follows.
    ++m_send_step;
    if (m_send_step == 1)
        m_series_timer->start(kFirstRepeatMs);
    else if (m_send_step == 2)
        m_series_timer->start(kSecondRepeatMs);
}

void HandlerSrp::sendMsgOnChangeCU()
{
    ++m_change_counter;
    // Increment first: calls 1 to 3 leave the counter at 1 to 3 and send nothing, and call 4 is
    // the first to send.
    if (m_change_counter > kStartUpChanges)
        sendMessage();
}

void HandlerSrp::sendMsgOnChangeJB()
{
    // Skips the first three notifications, as the display slot does, but this one stops counting
    // once three is reached.
    if (m_change_counter < kStartUpChanges) {
        ++m_change_counter;
        return;
    }
    sendMessage();
}
