/*
 * Builds, for the product the system reports, the transceiver driver that works on two transducer
 * parameter sets, and a sensor simulator. It re-emits what either of them delivers through the
 * container's own signals, so receivers need not know which source is running. The constructor
 * fixes the order: saved settings, then the parameter sets and the transceiver that takes them,
 * then the simulator. When the simulator is switched on or off, each transceiver is told of it.
 */
#include "echosoundertransceivers.h"

#include "es_transducerbase.h"
#include "es_transducermeasuringparameters.h"
#include "es_transducerparameters.h"
#include "hardware/hardware.h"
#include "hardware/spi_device.h"
#include "hardware/tq305_spi_device.h"
#include "sensorsimulator.h"
#include "system/systeminformation.h"
#include "tka_100_transceiver.h"
#include "tka_200_transceiver.h"

#include <QDebug>

EchosounderTransceivers::EchosounderTransceivers(Hardware* hardware, QObject* parent)
    : QObject(parent)
    , m_hardware(hardware)
{
    readTransducerSavedSettings();
    initializeAvailableTransceivers();
    initializeSensorSimulator();
}

EchosounderTransceivers::~EchosounderTransceivers()
{
    // Each transceiver deletes its transducers, which use the parameter sets.
    qDeleteAll(m_transceivers);
    // Emptying the list keeps later reads from returning deleted pointers while the parameter sets
    // are still being removed.
    m_transceivers.clear();
    qDeleteAll(m_transducerParametersList);
}

void EchosounderTransceivers::readTransducerSavedSettings()
{
}

void EchosounderTransceivers::initializeAvailableTransceivers()
{
    for (int id = 0; id < 2; ++id) {
        // The parameter sets must exist before the transceiver is built, because its constructor
        // takes the list.
        auto* parameters = new ES_transducerParameters;
        // Transducer ids 0 and 1, however many parameter sets the process made before.
        parameters->transducerMeasuringParameters()->setProperty("ID", id);
        m_transducerParametersList.append(parameters);
    }
    ES_transceiverBase* transceiver = createTransceiver();
    // With neither product recognised, the two parameter sets stay, but no transducers are listed
    // and nothing is connected.
    if (!transceiver)
        return;
    m_transceivers.append(transceiver);
    // The transducers are listed in the order the transceiver returns them; getTransducerParent
    // uses positions in this list.
    m_allAvailableTransducers.append(transceiver->getAvailableTransducers());

    connect(transceiver, &ES_transceiverBase::measurementArrived, this,
            &EchosounderTransceivers::measurementReceivedFromTransducer);
    // Binary data, status and serial numbers are connected signal to signal and pass straight on;
    // only samples go through a slot of this class.
    connect(transceiver, &ES_transceiverBase::completeBinaryMeasurementArrived, this,
            &EchosounderTransceivers::completeBinaryMeasurement);
    connect(transceiver, &ES_transceiverBase::statusOfTransceiver, this,
            &EchosounderTransceivers::statusOfTransceiver);
    connect(transceiver, &ES_transceiverBase::transceiverSerialNumberReceived, this,
            &EchosounderTransceivers::transceiverSerialNumberReceived);
}

ES_transceiverBase* EchosounderTransceivers::createTransceiver()
{
    const SystemInformation& system = SystemInformation::instance();
    if (system.isTka100()) {
        auto* transceiver = new TKA_100_Transceiver(0, 0, m_transducerParametersList, this);
        // With no hardware object or no such port, the transceiver is still returned and only a
        // debug message is written.
        EchosounderSerialReader* link = m_hardware ? m_hardware->hNmeaPort_3() : nullptr;
        if (link)
            transceiver->setSensorSerial(link);
        else
            qDebug() << "No transceiver serial link: the transceiver is not connected.";
        return transceiver;
    }
    if (!system.isTka200())
        return nullptr;
    auto* transceiver = new TKA_200_Transceiver(0, 0, m_transducerParametersList, this);
    SPI_Device* bus = m_hardware ? m_hardware->spi_device() : nullptr;
    // The SPI protocol object is attached only on Linux and only when the hardware has an SPI
    // device; otherwise the transceiver is returned without one.
    if (system.isLinux() && bus) {
        // The board's command protocol on the bus of the hardware's SPI device.
        transceiver->setSensorSpi(new TQ305_SPI_Device(bus->deviceNumber(), bus->SPI_BusPath()));
    }
    // Only this product's driver has its sensor parameter reports connected here.
    connect(transceiver, &ES_transceiverBase::sensorParametersUpdated, this,
            &EchosounderTransceivers::sensorParametersUpdated);
    return transceiver;
}

void EchosounderTransceivers::initializeSensorSimulator()
{
    m_sensorSimulator = new SensorSimulator(this);
    connect(m_sensorSimulator, &SensorSimulator::measurementDataReady, this,
            &EchosounderTransceivers::measurementReceivedFromTransducer);
    connect(m_sensorSimulator, &SensorSimulator::completeBinaryDataReady, this,
            &EchosounderTransceivers::completeBinaryMeasurement);
    connect(m_sensorSimulator, &SensorSimulator::sensorParametersUpdated, this,
            &EchosounderTransceivers::sensorParametersUpdated);
    connect(m_sensorSimulator, &SensorSimulator::simulationStateChanged, this,
            &EchosounderTransceivers::simulationStateChanged);
}

void EchosounderTransceivers::setDataLoggingOn(bool on)
{
    // Null entries are skipped; an empty list does nothing.
    for (ES_transceiverBase* transceiver : qAsConst(m_transceivers)) {
        if (transceiver)
            transceiver->setDataLoggingOn(on);
    }
}

QObject* EchosounderTransceivers::getTransducerParent(int index) const
{
    // Out-of-range or null entries give null; for example, with two transducers listed, index 2 or
    // -1 returns null.
    if (index < 0 || index >= m_allAvailableTransducers.size() || !m_allAvailableTransducers.at(index))
        return nullptr;
    return m_allAvailableTransducers.at(index)->parent();
}

void EchosounderTransceivers::measurementReceivedFromTransducer(std::vector<unsigned short> measurement_data,
                                                                int transducer_id)
{
    // The samples and the id pass on unchanged, whether they come from the transceiver or the
    // simulator.
    Q_EMIT measurementFromTransducer(measurement_data, transducer_id);
}

void EchosounderTransceivers::completeBinaryDataReceived(QByteArray logging_data, int transducer_id)
{
    Q_EMIT completeBinaryMeasurement(logging_data, transducer_id);
}

void EchosounderTransceivers::simulationStateChanged(bool sim_on)
{
    // Each transceiver is told of the simulation state, so it can react while the simulator is on.
    for (ES_transceiverBase* transceiver : qAsConst(m_transceivers)) {
        if (transceiver)
            transceiver->setSimulationOn(sim_on);
    }
}

void EchosounderTransceivers::executionConfirmationFromTransducer(bool, int)
{
}

void EchosounderTransceivers::parametersRead(ES_transducerMeasuringParameters*, int)
{
}
