/*
 * Takes the five parts by value and moves them into the members, so temporaries passed in are not
 * copied twice.
 */
#include "connectioninfo.h"

#include <utility>

ConnectionInfo::ConnectionInfo(QString sender, QString signal, QString receiver, QString slot,
                               Qt::ConnectionType type)
    : m_senderName(std::move(sender))
    , m_signalName(std::move(signal))
    , m_receiverName(std::move(receiver))
    , m_slotName(std::move(slot))
    , m_connectionType(type)
{
}
