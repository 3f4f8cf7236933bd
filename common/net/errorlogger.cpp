/*
 * One process-wide set of communication error counters: a UDP datagram logger plus sentence
 * loggers for three serial ports and the UDP port, all children of the singleton. Increases go to
 * the matching logger, and getters combine loggers with saturating addition so large sums do not
 * wrap. A sentence error on the UDP port is counted both as a sentence error and as a datagram
 * error.
 */
#include "errorlogger.h"

#include "saturatingcount.h"

ErrorLogger* ErrorLogger::instance()
{
    // A function-local static, initialised once on the first call, with thread-safe initialisation
    // guaranteed by the language.
    static ErrorLogger* logger = new ErrorLogger;
    return logger;
}

ErrorLogger::ErrorLogger()
    : QObject(nullptr)
    , m_udp(new UdpErrorLogger(this))
    , m_port1(new NmeaErrorLogger(this))
    , m_port2(new NmeaErrorLogger(this))
    , m_port3(new NmeaErrorLogger(this))
    , m_udp_port(new NmeaErrorLogger(this))
{
}

NmeaErrorLogger* ErrorLogger::loggerOfPort(Port port) const
{
    switch (port) {
    case Serial_1:
        return m_port1;
    case Serial_2:
        return m_port2;
    case Serial_3:
        return m_port3;
    case UDP:
        return m_udp_port;
    default:
        // Callers treat null as "not counted" or report -1.
        return nullptr;
    }
}

void ErrorLogger::increaseUdpTotalOfType(NmeaOverUdpErrorType id)
{
    m_udp->increaseTotalOfType(id);
}

void ErrorLogger::increaseUdpTotalOfType(BinaryOverUdpErrorType id)
{
    m_udp->increaseTotalOfType(id);
}

void ErrorLogger::increaseNmeaTotalOfTypeOverPort(NmeaErrorType type, Port port)
{
    NmeaErrorLogger* logger = loggerOfPort(port);
    if (!logger)
        return;
    logger->increaseTotalOfType(type);
    if (port == UDP)
        m_udp->increaseTotalOfType(type == NmeaTooLong ? UdpSentenceTooLongError : UdpOtherSentenceError);
}

int ErrorLogger::getUdpTotalOfType(NmeaOverUdpErrorType id) const
{
    return m_udp->getTotalOfType(id);
}

int ErrorLogger::getUdpTotalOfType(BinaryOverUdpErrorType id) const
{
    return m_udp->getTotalOfType(id);
}

int ErrorLogger::getNmeaOverUdpTotal() const
{
    return m_udp->getNmeaOverUdpTotal();
}

int ErrorLogger::getBinaryOverUdpTotal() const
{
    return m_udp->getBinaryOverUdpTotal();
}

int ErrorLogger::getUdpTotal() const
{
    return m_udp->getTotal();
}

int ErrorLogger::getNmeaTotalOfTypeOverPort(NmeaErrorType type, Port port) const
{
    NmeaErrorLogger* logger = loggerOfPort(port);
    return logger ? logger->getTotalOfType(type) : -1;
}

int ErrorLogger::getNmeaTotalOverPort(Port port) const
{
    NmeaErrorLogger* logger = loggerOfPort(port);
    return logger ? logger->getTotal() : -1;
}

int ErrorLogger::getSerialTotalOfType(NmeaErrorType type) const
{
    // Checked first, so a type without counter yields -1 rather than a sum of the per-port
    // results.
    if (!NmeaErrorLogger::hasCounter(type))
        return -1;
    return SaturatingCount::add(SaturatingCount::add(m_port1->getTotalOfType(type), m_port2->getTotalOfType(type)),
                                m_port3->getTotalOfType(type));
}

int ErrorLogger::getSerialTotal() const
{
    // The UDP port's logger is left out of this sum.
    return SaturatingCount::add(SaturatingCount::add(m_port1->getTotal(), m_port2->getTotal()), m_port3->getTotal());
}

int ErrorLogger::getNmeaTotalOfType(NmeaErrorType type) const
{
    if (!NmeaErrorLogger::hasCounter(type))
        return -1;
    return SaturatingCount::add(getSerialTotalOfType(type), m_udp_port->getTotalOfType(type));
}

int ErrorLogger::getNmeaTotal() const
{
    return SaturatingCount::add(getSerialTotal(), m_udp_port->getTotal());
}

int ErrorLogger::getTotal() const
{
    // getNmeaTotal is not used here, because it would count the UDP port's sentence errors a
    // second time.
    return SaturatingCount::add(getSerialTotal(), getUdpTotal());
}

void ErrorLogger::resetAll()
{
    m_udp->resetAll();
    m_port1->resetAll();
    m_port2->resetAll();
    m_port3->resetAll();
    m_udp_port->resetAll();
}
