/*
 * Runs a serial reader on a pseudo-terminal pair, so bytes written on one side reach the reader's
 * port as if from a device. Each test builds its reader through ReaderOnPty, which opens it before
 * the test body runs. Tests spy on lineReceived and on the port's readyRead. Waiting for readyRead
 * and then checking bytesAvailable tells "bytes arrived but were kept" apart from "bytes were
 * consumed", so most tests must write, wait, then check in that order.
 */
#include "hardware/serialreader.h"
#include "ptypair.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

using HardwareTest::captureLog;
using HardwareTest::sentence;

namespace {

// Lets the test see the reader's port.
class OpenReader : public SerialReader
{
public:
    using SerialReader::SerialReader;
    // Lets tests spy on the port's readyRead and see how many bytes the reader left unread.
    SerialPortDevice* port() const { return m_port; }
};

// Opens a reader on a fresh pseudo-terminal. A failed init is kept in opened for the test to
// check, so construction itself does not abort.
struct ReaderOnPty
{
    explicit ReaderOnPty(int portNumber = 1, SerialPortDirection direction = PortReadWrite, int rate = 4800)
    {
        // Done before the reader is built, since the reader is handed pty.portName() and opens
        // that name in init.
        pty.linkOwnName();
        reader = std::make_unique<OpenReader>(pty.portName(), portNumber, direction, rate);
        captureLog([&] { opened = reader->init(); });
    }
    // Declared before reader, so reader is destroyed first and closes its port while the
    // pseudo-terminal still exists.
    PtyPair pty;
    std::unique_ptr<OpenReader> reader;
    bool opened = false;
};

} // namespace

// A serial NMEA port on a pseudo-terminal: sentences cut from what arrives
// and emitted with the port's index, writing, and changing the rate.
class SerialReaderTest : public QObject
{
    Q_OBJECT
private slots:
    void aSentenceInTwoChunksIsEmittedOnceFromItsStart()
    {
        // Port index 2, which must come back as the signal's second argument.
        ReaderOnPty line(2);
        QVERIFY(line.opened);
        QSignalSpy received(line.reader.get(), &SerialReader::lineReceived);
        QSignalSpy arrived(line.reader->port(), &QIODevice::readyRead);
        // The bell and '#' before '$' are junk that must not appear in the emitted line.
        line.pty.write("\x07#$GPDPT,12.5");
        // The first chunk has reached the port, but with no line end nothing may be emitted yet.
        QVERIFY(arrived.wait(2000));
        QCOMPARE(received.count(), 0);
        line.pty.write(",0.5*00\r\n");
        QTRY_COMPARE(received.count(), 1);
        // The emitted text starts at '$' and keeps the CR LF.
        QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("$GPDPT,12.5,0.5*00\r\n"));
        QCOMPARE(received.at(0).at(1).toInt(), 2);
    }

    void noiseWithoutLineEndIsThrownAway()
    {
        ReaderOnPty line;
        QSignalSpy received(line.reader.get(), &SerialReader::lineReceived);
        QSignalSpy arrived(line.reader->port(), &QIODevice::readyRead);
        // Would be one long line if kept until a line end came.
        line.pty.write('$' + QByteArray(99, 'x'));
        // All 100 bytes have left the port, so the noise was read and dropped rather than left
        // waiting.
        QTRY_VERIFY(arrived.count() > 0 && line.reader->port()->bytesAvailable() == 0);
        // Had the noise been kept, this CR LF would end it as a line; only the sentence after it
        // may be emitted.
        line.pty.write("\r\n" + sentence("SDDBT,1.0,f,0.3,M,0.2,F"));
        QTRY_COMPARE(received.count(), 1);
        // Leaves time for a stray second emission to show up.
        QTest::qWait(20);
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString().toLatin1(), sentence("SDDBT,1.0,f,0.3,M,0.2,F"));
    }

    void aSentenceStillArrivingIsNotTakenForNoise()
    {
        ReaderOnPty line;
        QSignalSpy received(line.reader.get(), &SerialReader::lineReceived);
        QSignalSpy arrived(line.reader->port(), &QIODevice::readyRead);
        const QByteArray gga = sentence("GPGGA,123519.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
        const QByteArray hdt = sentence("HEHDT,274.07,T");
        line.pty.write(gga.left(60));
        // Unlike the noise above, these 60 bytes stay in the port: a partial sentence is left
        // unread.
        QTRY_VERIFY(arrived.count() > 0 && line.reader->port()->bytesAvailable() == 60);
        // The rest and the next sentence wait in the driver while the program is busy elsewhere.
        line.pty.write(gga.mid(60) + hdt);
        const qint64 all = gga.size() + hdt.size();
        // msleep blocks the event loop, so readyRead is not handled and the bytes pile up; the
        // loop gives up after 200 x 5 ms, about one second.
        for (int i = 0; i < 200 && line.reader->port()->bytesAvailable() < all; ++i)
            QThread::msleep(5);
        QCOMPARE(line.reader->port()->bytesAvailable(), all);
        // One call must split the queued bytes into both sentences, in arrival order.
        line.reader->readAllLines();
        QTRY_COMPARE(received.count(), 2);
        QCOMPARE(received.at(0).at(0).toString().toLatin1(), gga);
        QCOMPARE(received.at(1).at(0).toString().toLatin1(), hdt);
    }

    void linesAreConsumedButNotEmittedWhileReceivingIsOff()
    {
        ReaderOnPty line;
        QSignalSpy received(line.reader.get(), &SerialReader::lineReceived);
        QSignalSpy arrived(line.reader->port(), &QIODevice::readyRead);
        // While receiving is off, bytes are still drained from the port but not emitted, so the
        // ZDA sentence never appears later.
        line.reader->enableReceiving(false);
        line.pty.write(sentence("GPZDA,120000.00,01,01,2024,00,00"));
        QTRY_VERIFY(arrived.count() > 0 && line.reader->port()->bytesAvailable() == 0);
        line.reader->enableReceiving(true);
        line.pty.write(sentence("HEHDT,10.0,T"));
        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString().toLatin1(), sentence("HEHDT,10.0,T"));
    }

    void sendingWritesTheTextUnchanged()
    {
        ReaderOnPty line;
        const QString text = QString::fromLatin1(sentence("SDDPT,12.5,0.5,100"));
        // Returns the count of bytes written, here the whole sentence.
        QCOMPARE(line.reader->sendMessage(text), text.size());
        QCOMPARE(line.pty.readAtLeast(text.size()), text.toLatin1());

        ReaderOnPty readOnly(0, PortReadOnly);
        QVERIFY(readOnly.opened);
        // A read-only port refuses to write: it returns -1, and after a short wait nothing has
        // reached the other side.
        captureLog([&] { QCOMPARE(readOnly.reader->sendMessage(text), -1); });
        QTest::qWait(20);
        QCOMPARE(readOnly.pty.readAvailable(), QByteArray());

        SerialReader never(QStringLiteral("ttyS3"), 0, PortReadWrite, 4800);
        QCOMPARE(never.sendMessage(text), -1);
    }

    void baudRates_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("speed");
        QTest::newRow("38400") << "rate" << 38400 << true << 38400 << int(B38400);
        // The refused rate leaves the starting 115200 in both the reader and the terminal. Index
        // rows: 1 gives 38400, 2 gives 115200, 7 gives 4800.
        QTest::newRow("9600 refused, nothing changes") << "rate" << 9600 << false << 115200 << int(B115200);
        QTest::newRow("index 1") << "index" << 1 << true << 38400 << int(B38400);
        QTest::newRow("index 2") << "index" << 2 << true << 115200 << int(B115200);
        QTest::newRow("index 7") << "index" << 7 << true << 4800 << int(B4800);
    }

    void baudRates()
    {
        QFETCH(QString, how);
        QFETCH(int, value);
        ReaderOnPty line(0, PortReadWrite, 115200);
        QVERIFY(line.opened);
        bool result = false;
        captureLog([&] { result = how == "rate" ? line.reader->setBaudRate(value) : line.reader->setBaudRateFromIndex(value); });
        QTEST(result, "result");
        QTEST(line.reader->baudRate(), "rate");
        // Reading the slave side's termios shows the rate reached the terminal, not just the
        // reader's field.
        const termios t = line.pty.slaveAttributes();
        QTEST(int(cfgetospeed(&t)), "speed");

        // Still reading after the port was opened again.
        QSignalSpy received(line.reader.get(), &SerialReader::lineReceived);
        // A sentence still arrives after the rate change.
        line.pty.write(sentence("GPVTG,54.7,T,34.4,M,5.5,N,10.2,K,A"));
        QTRY_COMPARE(received.count(), 1);
    }

    void aReaderNeverOpenedCannotChangeItsRate()
    {
        // The setBaudRate call fails and does not open the port as a side effect.
        SerialReader reader(QString(), 0, PortReadWrite, 4800);
        QVERIFY(!reader.setBaudRate(38400));
        QVERIFY(!reader.isOpen());
    }

    void aMissingDeviceFailsWithItsReason()
    {
        // The bare name is looked up under /dev, as the logged reason shows.
        SerialReader reader(QStringLiteral("ttyS1"), 1, PortReadWrite, 4800);
        bool opened = true;
        const QStringList log = captureLog([&] { opened = reader.init(); });
        QVERIFY(!opened);
        QVERIFY(log.contains("Error opening port: /dev/ttyS1 - The /dev/ttyS1 file doesn't exists"));
        QCOMPARE(reader.sendMessage("$X\r\n"), -1);
    }

    void aLostDeviceCanBeOpenedAgain()
    {
        auto pty = std::make_unique<PtyPair>();
        pty->linkAs("/dev/ttyS3");
        SerialReader reader(QStringLiteral("ttyS3"), 0, PortReadWrite, 4800);
        captureLog([&] { QVERIFY(reader.init()); });
        captureLog([&] {
            // Closing the master side makes the reader close on its own; its log messages are
            // captured.
            pty->closeMaster();
            QTRY_VERIFY(!reader.isOpen());
        });
        QCOMPARE(reader.sendMessage("$X\r\n"), -1);

        // A new pair linked at the same path lets init open the same name again.
        pty = std::make_unique<PtyPair>();
        pty->linkAs("/dev/ttyS3");
        captureLog([&] { QVERIFY(reader.init()); });
        QSignalSpy received(&reader, &SerialReader::lineReceived);
        pty->write(sentence("GPGLL,4916.45,N,12311.12,W,225444,A"));
        QTRY_COMPARE(received.count(), 1);
    }
};

ES_TEST(SerialReaderTest)

#include "serialreadertest.moc"
