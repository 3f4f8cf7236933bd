#include "hardware/hardware.h"
#include "../settings/messagecapture.h"
#include "fakeinterfacelookup.h"
#include "hardware/dimmingcontroller.h"
#include "hardware/echosounderserialreader.h"
#include "hardware/esstoragedevicecontroller.h"
#include "hardware/ethernetinterfaces.h"
#include "hardware/gpiocontainer.h"
#include "hardware/nmeaports.h"
#include "hardware/serialreader.h"
#include "hardware/spi_device.h"
#include "hardware/voltagemeasurements.h"
#include "ptypair.h"
#include "recordingcommandrunner.h"
#include "recordingdeviceio.h"
#include "system/systeminformation.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <memory>
#include <vector>

namespace
{
const QStringList kBanner(
    { QString(81, '!'), "!!!!!!!!!!!!!!!!!!!!!!!!!!!!  Hardware init failed   !!!!!!!!!!!!!!!!!!!!!!!!!!!!",
        "!!!!!!!!!!!!!!!!!!!!!!!!!!!!  Check Hardware!        !!!!!!!!!!!!!!!!!!!!!!!!!!!!", QString(81, '!') });

bool junctionBox()
{
    return SystemInformation::instance().isSoftwareJB();
}

// The banner's lines among the messages, in order.
QStringList bannerLines(const QStringList& messages)
{
    QStringList lines;
    for (const QString& message : messages) {
        if (message.startsWith("!!!!"))
            lines << message;
    }
    return lines;
}
} // namespace

// The owner of the board devices: what it builds, in which order, and how a
// failed device shows.
class HardwareContainerTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        for (const char* folder : { "/sys", "/etc", "/media", "/dev" })
            QDir(RootPath::resolve(folder)).removeRecursively();
        QDir().mkpath(RootPath::resolve("/etc/network"));
        for (const char* pin : { "E24", "E23", "D18" })
            QDir().mkpath(RootPath::resolve(QString("/sys/class/gpio/pio") + pin));
        QVERIFY(EsTest::writeBoardFile(DimmingController::brightnessFile(), ""));
        // The junction box's serial lines, each a pseudo-terminal.
        m_lines.clear();
        if (junctionBox()) {
            for (const char* line : { "/dev/ttyS3", "/dev/ttyS1", "/dev/ttyS2" }) {
                m_lines.emplace_back(new PtyPair);
                QVERIFY(m_lines.back()->linkAs(line));
            }
        }
    }

    void emptyUntilInitialised()
    {
        Hardware hardware;
        QCOMPARE(hardware.gpioContainer(), nullptr);
        QCOMPARE(hardware.spi_device(), nullptr);
        QVERIFY(hardware.children().isEmpty());
    }

    void devicesInTheirOrder()
    {
        RecordingCommandRunner runner;
        RecordingDeviceIo io;
        FakeInterfaceLookup lookup;
        MessageCapture messages;
        Hardware hardware;
        QVERIFY(hardware.initHardware(QString()));
        QVERIFY(bannerLines(messages.taken()).isEmpty());

        QStringList classes;
        for (QObject* child : hardware.children())
            classes << child->metaObject()->className();
        QCOMPARE(classes,
            QStringList({ "DimmingController", "EthernetInterfaces", "NmeaPorts", "GpioContainer",
                "ESStorageDeviceController" }));
        QVERIFY(hardware.voltageMeasurements() != nullptr);
        QCOMPARE(hardware.storageDeviceController()->getInternalStoragePath(), QString("/opt"));

        // The SPI device is made but never opened.
        SPI_Device* spi = hardware.spi_device();
        QCOMPARE(spi->parent(), nullptr);
        QCOMPARE(spi->devicePath(), QString("/dev/spidev32766.0"));
        QCOMPARE(spi->deviceNumber(), 0);
        QCOMPARE(spi->descriptor(), -1);
        QVERIFY(io.calls.isEmpty());

        // The pins are exported and low; the ethernet start-up ran.
        QCOMPARE(EsTest::readBoardFile("/sys/class/gpio/export"), QByteArray("114"));
        QCOMPARE(
            EsTest::readBoardFile(EthernetInterfaces::interfacesFile()), EthernetInterfaces::defaultText().toUtf8());
        QCOMPARE(runner.calls.size(), 1);
        QCOMPARE(runner.calls.at(0).arguments, QStringList({ "eth0", "down" }));
        // The serial port set: the junction box opens its lines, the display none.
        QCOMPARE(hardware.hNmeaPort_1(), hardware.nmeaPorts()->reader1());
        // The transceiver link is the junction box's alone.
        QCOMPARE(hardware.hNmeaPort_3() != nullptr, junctionBox());
        if (junctionBox())
            QCOMPARE(static_cast<SerialReader*>(hardware.hNmeaPort_3()), hardware.nmeaPorts()->reader3());
        for (SerialReader* port : { hardware.hNmeaPort_1(), hardware.hNmeaPort_2(), hardware.nmeaPorts()->reader3() })
            QCOMPARE(port->isOpen(), junctionBox());
        // Only the display sets its backlight.
        QCOMPARE(EsTest::readBoardFile(DimmingController::brightnessFile()),
            junctionBox() ? QByteArray() : QByteArray("128\n"));
    }

    // The display fails without its backlight; the junction box does not look at it.
    void missingBacklight()
    {
        QDir(RootPath::resolve("/sys/class/backlight")).removeRecursively();
        RecordingCommandRunner runner;
        FakeInterfaceLookup lookup;
        MessageCapture messages;
        Hardware hardware;
        QCOMPARE(hardware.initHardware(QString()), junctionBox());
        QCOMPARE(bannerLines(messages.taken()), junctionBox() ? QStringList() : kBanner);
        // The later steps ran all the same, and every device stays in place.
        QCOMPARE(
            EsTest::readBoardFile(EthernetInterfaces::interfacesFile()), EthernetInterfaces::defaultText().toUtf8());
        QCOMPARE(runner.calls.size(), 1);
        QVERIFY(hardware.dimmingController() != nullptr);
        // A brightness the missing backlight could not take is not taken as set.
        hardware.dimmingController()->setBrightness(10);
        QVERIFY(hardware.dimmingController()->brightness() != 10);
    }

    void failedEthernetInEitherProgram()
    {
        QDir(RootPath::resolve("/etc/network")).removeRecursively();
        QVERIFY(EsTest::writeBoardFile("/etc/network", "not a folder"));
        RecordingCommandRunner runner;
        FakeInterfaceLookup lookup;
        MessageCapture messages;
        Hardware hardware;
        QVERIFY(!hardware.initHardware(QString()));
        QCOMPARE(bannerLines(messages.taken()), kBanner);
        QVERIFY(hardware.gpioContainer() != nullptr);
    }

    // A missing serial line fails the junction box's start-up, after every
    // other device was made.
    void missingSerialLine()
    {
        if (!junctionBox())
            QSKIP("the display opens no serial line");
        m_lines.pop_back(); // the transceiver line
        RecordingCommandRunner runner;
        FakeInterfaceLookup lookup;
        MessageCapture messages;
        Hardware hardware;
        QVERIFY(!hardware.initHardware(QString()));
        QCOMPARE(bannerLines(messages.taken()), kBanner);
        QVERIFY(hardware.hNmeaPort_1()->isOpen() && hardware.hNmeaPort_2()->isOpen());
        QVERIFY(!hardware.nmeaPorts()->reader3()->isOpen());
        QVERIFY(hardware.storageDeviceController() != nullptr);
    }

private:
    std::vector<std::unique_ptr<PtyPair>> m_lines;
};

ES_TEST(HardwareContainerTest)
#include "hardwaretest.moc"
