#pragma once

#include <QObject>
#include <QString>

class DimmingController;
class EchosounderSerialReader;
class ESStorageDeviceController;
class EthernetInterfaces;
class GpioContainer;
class NmeaPorts;
class SerialReader;
class SPI_Device;
class VoltageMeasurements;

// The single owner of a program's board device objects. Created empty by the
// central system object, filled once by initHardware; the rest of the system
// reaches the devices through it.
class Hardware : public QObject
{
    Q_OBJECT
public:
    explicit Hardware(QObject* parent = nullptr);
    ~Hardware() override;

    // Creates the devices in their fixed order and initialises the backlight
    // (display program only), the ethernet interfaces and the serial port set,
    // each even when an earlier one failed. False, with a banner, when one failed.
    bool initHardware(QString name);

    DimmingController* dimmingController() const { return m_dimmingController; }
    EthernetInterfaces* ethernetInterfaces() const { return m_ethernetInterfaces; }
    GpioContainer* gpioContainer() const { return m_gpioContainer; }
    VoltageMeasurements* voltageMeasurements() const { return m_voltageMeasurements; }
    SPI_Device* spi_device() const { return m_spiDevice; }
    ESStorageDeviceController* storageDeviceController() const { return m_storageDeviceController; }
    NmeaPorts* nmeaPorts() const { return m_nmeaPorts; }
    // The serial port set's readers of ports 0 and 1, opened or not.
    SerialReader* hNmeaPort_1() const;
    SerialReader* hNmeaPort_2() const;
    // The transceiver serial link (the third port of the serial port set), or
    // null while the program has none.
    EchosounderSerialReader* hNmeaPort_3() const;

    static const char* spiBusPath() { return "/dev/spidev32766"; }

private:
    bool initSerialPortSet();
    static void reportFailure();

    DimmingController* m_dimmingController = nullptr;
    EthernetInterfaces* m_ethernetInterfaces = nullptr;
    GpioContainer* m_gpioContainer = nullptr;
    VoltageMeasurements* m_voltageMeasurements = nullptr;
    SPI_Device* m_spiDevice = nullptr;
    ESStorageDeviceController* m_storageDeviceController = nullptr;
    NmeaPorts* m_nmeaPorts = nullptr;
};
