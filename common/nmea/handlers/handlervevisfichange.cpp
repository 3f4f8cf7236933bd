/*
 * Keeps the SFI lists in step with SFICHANGE announcements and announces this program's own
 * changes. A received sentence must carry two SFI-shaped texts and arrive from the old SFI before
 * the list moves the device. An own change is composed once into m_message_text and resent by the
 * single-shot timer.
 */
#include "handlervevisfichange.h"

#include "net/throttledlog.h"
#include "nmea/nmeamessage.h"
#include "nmea/sendercheck.h"
#include "nmea/sentencetext.h"
#include "settings/listofsfisonnetwork.h"

#include <QTimer>

HandlerVeviSfiChange::HandlerVeviSfiChange(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SFICHANGE"), false, parent, true, false, false)
    , m_send_timer(new QTimer(this))
{
    addPort(UDP);
    m_send_timer->setSingleShot(true);
    m_send_timer->setInterval(m_send_interval);
    connect(m_send_timer, &QTimer::timeout, this, &HandlerVeviSfiChange::sendMessage_timeout);
}

void HandlerVeviSfiChange::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    const QString new_sfi = SentenceText::fieldText(message, "NewSfi");
    const QString old_sfi = SentenceText::fieldText(message, "OldSfi");
    if (!ListOfSfisOnNetwork::isSfiText(new_sfi) || !ListOfSfisOnNetwork::isSfiText(old_sfi)) {
        // The log object is static, shared by every call and every instance.
        static ThrottledLog log;
        log.write("SFICHANGE refused, not an SFI: " + new_sfi + " / " + old_sfi);
        return;
    }
    // Only the SFI itself gives itself up: on the network the datagram must
    // come from the old SFI, or anyone could take over another unit's place.
    if (!SenderCheck::isFrom(message, old_sfi))
        return;
    ListOfSfisOnNetwork::instance()->deviceOnNetworkChangedLocalSfi(new_sfi, old_sfi);
}

void HandlerVeviSfiChange::localSfiChanged(const QString& new_sfi, const QString& old_sfi)
{
    m_message_text = SentenceText::compose(
        QString::fromLatin1(NmeaMessage::ProprietaryTalker), QStringLiteral("SFICHANGE"), { new_sfi, old_sfi });
    sendMessage_timeout();
}

void HandlerVeviSfiChange::sendMessage_timeout()
{
    sendPreparedMessage(m_message_text);
    ++m_send_counter;
    // The first send is immediate; with five sends 1000 ms apart they leave at about 0, 1, 2, 3
    // and 4 s, and then the counter returns to 0.
    if (m_send_counter < m_number_of_sends)
        m_send_timer->start();
    else
        m_send_counter = 0;
}

QString HandlerVeviSfiChange::announcingSfi(const QString& sentence)
{
    // Takes the third comma-separated field of the text before the checksum star.
    const QString old_sfi = sentence.section(QLatin1Char('*'), 0, 0).section(QLatin1Char(','), 2, 2);
    return ListOfSfisOnNetwork::isSfiText(old_sfi) ? old_sfi : QString();
}
