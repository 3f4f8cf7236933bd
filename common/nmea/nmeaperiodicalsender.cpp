/*
 * Runs one send pass per timer tick over the handler list. For each handler it picks the ports
 * that take its sentence and counts the handler's ticks against its interval factor. On a due tick
 * it collects the handler's sentences into per-port lists, tagged with the handler's type. Each
 * port's list is then emitted through the shared SignalEmitter: heartbeat and depth sentences one
 * at a time, the rest as runs of equal type.
 */
#include "nmeaperiodicalsender.h"

#include "nmea/nmeahandler.h"
#include "nmea/nmeahandlercontainer.h"
#include "nmea/nmeamessage.h"
#include "nmea/port.h"
#include "nmea/signalemitter.h"
#include "settings/esalertsetup.h"
#include "settings/tmpportssetupadapter.h"
#include "system/systeminformation.h"

#include <QDebug>
#include <QPair>
#include <QStringList>
#include <QTimer>

#include <vector>

NmeaPeriodicalSender::NmeaPeriodicalSender(QObject* parent)
    : NmeaPeriodicalSender(NmeaHandlerContainer::instance()->getHandlerList(), parent)
{
}

NmeaPeriodicalSender::NmeaPeriodicalSender(const QList<NmeaHandler*>& handlers, QObject* parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
    , m_handlers(handlers)
    , m_emitter(NmeaHandler::emitter())
    , m_uses_port_setups(SystemInformation::instance().isSoftwareJB())
{
    // Single-shot: each pass restarts the timer itself, so the next tick is timed from the end of
    // a pass.
    m_timer->setSingleShot(true);
    m_timer->setInterval(m_interval_ms);
    connect(m_timer, &QTimer::timeout, this, &NmeaPeriodicalSender::sendPeriodicalFromTimeout);
}

void NmeaPeriodicalSender::setPortsSetupAdapter(TmpPortsSetupAdapter* adapter)
{
    m_ports_adapter = adapter;
    m_timer->start(m_interval_ms);
}

void NmeaPeriodicalSender::setSendingIntervalMs(int ms)
{
    m_interval_ms = ms;
    m_timer->setInterval(ms);
}

void NmeaPeriodicalSender::sendPeriodicalFromTimeout()
{
    sendPeriodicalMessages(0);
}

void NmeaPeriodicalSender::restartTimer()
{
    // Twice the interval, the same delay as a pass called with a non-zero id.
    m_timer->start(2 * m_interval_ms);
}

bool NmeaPeriodicalSender::takesPort(NmeaHandler* handler, const QString& typeText, int port) const
{
    if (!handler->getIs_sent_periodically())
        return false;
    // A port that the handler lists itself always counts; the port setups are consulted only on
    // the junction box. m_ports_adapter is non-null here because the caller loops over ports only
    // when an adapter is set.
    if (handler->getListOfPorts().contains(static_cast<Port>(port)))
        return true;
    return m_uses_port_setups && m_ports_adapter->isMessageEnabledAtPort(typeText, static_cast<Port>(port));
}

void NmeaPeriodicalSender::sendPeriodicalMessages(int id)
{
    m_timer->stop();
    const int portCount = m_ports_adapter ? m_ports_adapter->portsCount() : 0;
    if (!m_ports_adapter)
        qDebug().noquote() << "NmeaPeriodicalSender: no ports adapter, nothing sent";

    // Each sentence keeps its handler's type: the standby filter and the
    // message class of an emission are judged by it.
    using Typed = QPair<QString, QString>;
    std::vector<QList<Typed>> lists(static_cast<size_t>(portCount));
    std::vector<bool> selected(static_cast<size_t>(portCount));
    for (NmeaHandler* handler : qAsConst(m_handlers)) {
        // Proprietary types get the talker prefix, so type XYZ becomes PZRWXYZ. The port setups
        // and the emissions both use this text.
        const QString typeText = handler->isProprietary()
                                     ? QLatin1String(NmeaMessage::ProprietaryTalker) + handler->getType()
                                     : handler->getType();
        bool anySelected = false;
        for (int port = 0; port < portCount; ++port) {
            selected[static_cast<size_t>(port)] = takesPort(handler, typeText, port);
            anySelected = anySelected || selected[static_cast<size_t>(port)];
        }
        // A handler with no port this tick is skipped before its counter moves, so its interval
        // counts only the ticks on which it could send.
        if (!anySelected)
            continue;
        handler->increaseSendingIntervalCounter();
        // With a factor of 3 the counter reaches 3 on the third counted tick, which sends and
        // resets the counter.
        if (handler->getSendingIntervalCounter() < handler->getSendingIntervalFactor())
            continue;
        handler->resetSendingIntervalCounter();
        const QList<QString> sentences = handler->getIs_multi_sentence()
                                             ? handler->getMultisentenceMessageStringList()
                                             : handler->getMessageStringsList();
        for (int port = 0; port < portCount; ++port) {
            if (!selected[static_cast<size_t>(port)])
                continue;
            for (const QString& sentence : sentences)
                lists[static_cast<size_t>(port)].append({typeText, sentence});
        }
    }

    const int alertGroup = m_alert_setup ? m_alert_setup->getAlertGroup() : 0;
    for (int port = 0; port < portCount; ++port) {
        QList<Typed>& list = lists[static_cast<size_t>(port)];
        // Heartbeats and depth sentences of every kind travel alone.
        for (int j = 0; j < list.size();) {
            const Typed entry = list.at(j);
            const bool heartbeat = entry.second.contains(QLatin1String("HBT"));
            // The test matches the whole sentence text, so any sentence containing HBT or DPT
            // anywhere takes this path.
            if (!heartbeat && !entry.second.contains(QLatin1String("DPT"))) {
                ++j;
                continue;
            }
            // On UDP with a non-default alert group, a heartbeat is emitted twice: first to the
            // alert destination, then as an ordinary sentence.
            if (port == UDP && heartbeat && alertGroup != 0)
                emit m_emitter->signalTypeAndCompleteAlertMessageListWithCustomDestinationSFI(
                    entry.first, {entry.second}, UDP, QString(), QString());
            // Removing the entry without advancing j leaves the next entry at index j.
            list.removeAt(j);
            emit m_emitter->signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI(
                entry.first, {entry.second}, static_cast<Port>(port), QString(), QString());
        }
        // The rest goes out as one list per handler, in list order.
        for (int j = 0; j < list.size();) {
            const QString type = list.at(j).first;
            QList<QString> sentences;
            // Consecutive entries of equal type form one emission, so adjacent handlers with the
            // same type text share one list.
            for (; j < list.size() && list.at(j).first == type; ++j)
                sentences.append(list.at(j).second);
            emit m_emitter->signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI(
                type, sentences, static_cast<Port>(port), QString(), QString());
        }
    }

    // The timer always restarts here, even when no adapter is set and nothing was sent.
    m_timer->start(id == 0 ? m_interval_ms : 2 * m_interval_ms);
}
