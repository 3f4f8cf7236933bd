/*
 * Builds the board's device objects in initHardware and hands them out; the destructor releases
 * them in a fixed order. The devices are created in one fixed order, then the backlight, ethernet
 * interfaces and serial port set are initialised, and a failure of any of them is reported by one
 * banner. The serial getters read through the serial port set and give null before initHardware
 * has run.
 */
#include "hardware.h"

#include "hardware/dimmingcontroller.h"
#include "hardware/echosounderserialreader.h"
#include "hardware/esstoragedevicecontroller.h"
#include "hardware/ethernetinterfaces.h"
#include "hardware/gpiocontainer.h"
#include "hardware/nmeaports.h"
#include "hardware/spi_device.h"
#include "hardware/voltagemeasurements.h"
#include "system/systeminformation.h"

#include <QDebug>

Hardware::Hardware(QObject* parent)
    : QObject(parent)
{
}

Hardware::~Hardware()
{
    // Deleting a child before ~QObject runs takes it out of this object's children, so it is not
    // deleted a second time. Before initHardware every pointer is null and each delete does
    // nothing.
    delete m_dimmingController;
    delete m_ethernetInterfaces;
    delete m_nmeaPorts;
    delete m_gpioContainer;
    // The voltage measurements and the SPI device have no parent, so these deletes are their only
    // release.
    delete m_voltageMeasurements;
    delete m_spiDevice;
    // The storage-device controller goes with the other children.
}

bool Hardware::initHardware(QString name)
{
    m_dimmingController = new DimmingController(this);
    m_ethernetInterfaces = new EthernetInterfaces(this, name);
    m_nmeaPorts = new NmeaPorts(this);
    // Exports the board pins and drives them low at once.
    m_gpioContainer = new GpioContainer(this);
    m_voltageMeasurements = new VoltageMeasurements();
    m_storageDeviceController = new ESStorageDeviceController(this);
    // Never opened: neither program talks to an SPI transceiver.
    m_spiDevice = new SPI_Device(0, QString::fromLatin1(spiBusPath()), nullptr);

    // The junction box has no backlight of its own.
    const bool dimmingOk = SystemInformation::instance().isSoftwareJB() || m_dimmingController->init();
    // Each result is kept in its own constant so that every init runs even after an earlier one
    // failed. Only the backlight init is skipped, by the short circuit above, on the junction box.
    const bool ethernetOk = m_ethernetInterfaces->init();
    const bool serialPortsOk = initSerialPortSet();
    if (dimmingOk && ethernetOk && serialPortsOk)
        return true;
    reportFailure();
    return false;
}

bool Hardware::initSerialPortSet()
{
    return m_nmeaPorts->init();
}

SerialReader* Hardware::hNmeaPort_1() const
{
    return m_nmeaPorts ? m_nmeaPorts->reader1() : nullptr;
}

SerialReader* Hardware::hNmeaPort_2() const
{
    return m_nmeaPorts ? m_nmeaPorts->reader2() : nullptr;
}

EchosounderSerialReader* Hardware::hNmeaPort_3() const
{
    // qobject_cast gives null when the third reader is a plain SerialReader rather than an
    // EchosounderSerialReader.
    return m_nmeaPorts ? qobject_cast<EchosounderSerialReader*>(m_nmeaPorts->reader3()) : nullptr;
}

void Hardware::reportFailure()
{
    // A rule of 81 '!' characters frames the two message lines; noquote keeps qDebug from putting
    // quotes around them.
    const QString rule(81, QLatin1Char('!'));
    qDebug().noquote() << rule;
    qDebug().noquote() << "!!!!!!!!!!!!!!!!!!!!!!!!!!!!  Hardware init failed   !!!!!!!!!!!!!!!!!!!!!!!!!!!!";
    qDebug().noquote() << "!!!!!!!!!!!!!!!!!!!!!!!!!!!!  Check Hardware!        !!!!!!!!!!!!!!!!!!!!!!!!!!!!";
    qDebug().noquote() << rule;
}
