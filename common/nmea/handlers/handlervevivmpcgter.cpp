/*
 * Answers VMPCGTER error-counter queries through the ERRORCODE and ERRORTABLE handlers found
 * beside this one, and resets the counters on command. Command 0 sends the latest error identifier
 * with its count, 1 sends the whole table, and 9 sends the table and then resets all counters when
 * the sender may command; other numbers are ignored. Without the answering handler the query is
 * logged and dropped.
 */
#include "handlervevivmpcgter.h"

#include "net/errorlogger.h"
#include "net/nmeaoverudperrorlogger.h"
#include "net/udperrorlogger.h"
#include "nmea/messages/msgvevierrortable.h"
#include "nmea/nmeahandlercontainer.h"
#include "nmea/sendercheck.h"
#include "nmea/sentencetext.h"

#include <QDebug>

namespace {

const int kEntriesPerTable = 8;

enum Command { SendErrorCode = 0, SendErrorTable = 1, SendErrorTableAndReset = 9 };

const QString& proprietary()
{
    static const QString talker = QLatin1String(NmeaMessage::ProprietaryTalker);
    return talker;
}

} // namespace

HandlerVeviVmpcgter::HandlerVeviVmpcgter(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("VMPCGTER"), false, parent, true, false, false)
{
}

void HandlerVeviVmpcgter::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    // An empty command is the new sentence's 0.
    switch (SentenceText::fieldNumber(message, "Command")) {
    case SendErrorCode:
        sendErrorCodeMessage();
        break;
    case SendErrorTable:
        sendErrorTableMessage();
        break;
    case SendErrorTableAndReset:
        // The table is a query, answered to anyone; the reset is a command.
        sendErrorTableMessage();
        // The table goes out before the reset, so the answer still shows the counts being cleared.
        if (SenderCheck::mayCommand(message))
            ErrorLogger::instance()->resetAll();
        break;
    default:
        break;
    }
}

void HandlerVeviVmpcgter::sendErrorCodeMessage() const
{
    // The answer leaves through the ERRORCODE handler, not this one; both its values come from the
    // NMEA-over-UDP logger.
    NmeaHandler* answer = NmeaHandlerContainer::handlerBeside(this, proprietary(), QStringLiteral("ERRORCODE"));
    if (!answer) {
        qDebug().noquote() << "HandlerVeviVmpcgter: no ERRORCODE handler, query not answered";
        return;
    }
    const NmeaOverUdpErrorLogger* logger = ErrorLogger::instance()->getUdpLogger()->getNmeaLogger();
    answer->sendPreparedMessage(SentenceText::compose(
        proprietary(), QStringLiteral("ERRORCODE"),
        {QString::number(logger->getLatestErrorID()), QString::number(logger->getLatestErrorIDCount())}));
}

void HandlerVeviVmpcgter::sendErrorTableMessage() const
{
    NmeaHandler* answer = NmeaHandlerContainer::handlerBeside(this, proprietary(), QStringLiteral("ERRORTABLE"));
    if (!answer) {
        qDebug().noquote() << "HandlerVeviVmpcgter: no ERRORTABLE handler, query not answered";
        return;
    }
    // The table comes from the UDP logger itself, with identifiers and counts paired by position.
    const UdpErrorLogger* logger = ErrorLogger::instance()->getUdpLogger();
    const QList<int> ids = logger->getErrorIDs();
    const QList<int> counts = logger->getErrorCounts();
    // Eight identifiers with their counts per sentence keep it within the
    // length of one sentence.
    for (int first = 0; first < ids.size(); first += kEntriesPerTable) {
        const MsgVeviErrortable table(ids.mid(first, kEntriesPerTable), counts.mid(first, kEntriesPerTable),
                                      QString());
        answer->sendPreparedMessage(table.getCompleteMessage());
    }
}
