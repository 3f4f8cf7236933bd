/*
 * Builds the interfaces, the socket controller, the socket interface and the NMEA controller, each
 * using the one before, then wires them. Received datagrams go to the transport, whose input
 * buffer feeds the NMEA controller. Groups the controller packs, and unacknowledged resends, go
 * out through the socket interface. Data-root settings go out as proprietary NMEA, and internally
 * parsed lines reach the serialization controller.
 */
#include "programroad.h"

#include "hardware/ethernetinterfaces.h"
#include "net/nmeainputbuffer.h"
#include "net/nmeaoutputbuffer.h"
#include "net/nmeaoverudpcontroller.h"
#include "net/socketinterface.h"
#include "settings/esdataclass.h"
#include "settings/serializationcontroller.h"
#include "system/nmeacontroller.h"
#include "system/nmeaparserclass.h"
#include "system/systeminformation.h"
#include "system/udp61162450controller.h"

ProgramRoad::ProgramRoad()
    : m_interfaces(std::make_unique<EthernetInterfaces>(nullptr, QString()))
    , m_sockets(std::make_unique<Udp61162450Controller>(m_interfaces.get()))
{
    // Both programs bind their sockets; the display's one socket goes to the
    // local group whatever NMEA group it is given.
    m_sockets->setSocketInterfaces(QStringLiteral("239.192.0.4"), 60004);
    // Only in the junction-box role is the alert socket bound as well, on the same group and port.
    if (SystemInformation::instance().isSoftwareJB())
        m_sockets->setAlertSocketInterfaces(QStringLiteral("239.192.0.4"), 60004);
    m_interface = std::make_unique<socketInterface>(m_sockets.get());
    m_nmea = std::make_unique<NmeaController>();
    m_interface->init();
    m_interface->setEnableCommunication(true);
    // The first read after start-up drops what waited; nothing waits yet.
    m_interface->processPendingDatagrams(m_sockets->getNmeaOverUdpLocalSocket());

    NmeaOverUdpController* transport = m_sockets->nmeaOverUdpController();
    // Queued, so the transport handles each datagram from the event loop, after the socket read
    // has returned.
    connect(m_interface.get(), &socketInterface::recievedMessage, transport,
            &NmeaOverUdpController::processReceivedDatagram, Qt::QueuedConnection);
    connect(transport, &NmeaOverUdpController::sendDatagrams, m_interface.get(), &socketInterface::sendNmeaDatagrams);
    // Settings not yet acknowledged go out again, as the programs send them.
    connect(transport->nmeaOutputBuffer(), &NmeaOutputBuffer::resendDatagram, m_interface.get(),
            &socketInterface::sendNmeaDatagrams);
    connect(transport->nmeaInputBuffer(), &NmeaInputBuffer::parse, m_nmea.get(),
            &NmeaController::handleReceivedNmeaList, Qt::UniqueConnection);
    connect(m_nmea.get(), &NmeaController::nmeaGroupReadyToBeSentOverUdp, transport,
            &NmeaOverUdpController::packSerializedString);
    connect(ESDataClass::instance(), &AbstractDataClass::parseData, m_nmea.get(),
            &NmeaController::sendProprietaryNmeaList, Qt::UniqueConnection);
    connect(m_nmea->getInternalNmeaController(), &NmeaParserClass::dataReceived, SerializationController::instance(),
            &SerializationController::deserializeData);
}

// Defaulted here, where the forward-declared types are complete, so the unique_ptr members can be
// destroyed; they go in reverse order, the NMEA controller first and the interfaces last.
ProgramRoad::~ProgramRoad() = default;
