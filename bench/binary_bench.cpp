// Images per second cut into datagrams and collected back, for 5041-byte
// images (a transceiver record, the largest echo image).

#include "net/binaryimageblock.h"
#include "net/binaryimagehelpernamespace.h"
#include "net/binaryinputbuffer.h"
#include "net/udpsfiprovider.h"
#include "system/systeminformation.h"

#include <QCoreApplication>
#include <QTest>

namespace {
// Fixed identifiers for the input buffer; the paired one is the same identifier makeBlock writes
// into every block.
struct DisplaySfis : UdpSfiProvider
{
    QString internalLocalSfi() const override { return QStringLiteral("XX9998"); }
    QString internalPairedSfi() const override { return QStringLiteral("KV9998"); }
    QString externalLocalSfi() const override { return QStringLiteral("XX9998"); }
    QStringList externallyConnectedSfis() const override { return {}; }
};
}

class BinaryTransferBench : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the benchmarks, so the image, the provider link and the delivery counter
    // are shared by all three tests.
    void initTestCase()
    {
        m_image = QByteArray(5041, '\0');
        // Byte i holds i % 253, so the pattern repeats every 253 bytes, e.g. byte 300 holds 47.
        for (int i = 0; i < m_image.size(); ++i)
            m_image[i] = char(i % 253);
        m_buffer.setSfiProvider(&m_sfis);
        // Each delivered image increments m_delivered, which splitAndReassemble checks at its end.
        connect(&m_buffer, &BinaryInputBuffer::useBinaryMessage, this, [this] { ++m_delivered; });
    }

    void split()
    {
        // Times building a block and cutting it into datagrams; a 5041-byte image must come out as
        // four datagrams.
        QBENCHMARK {
            const BinaryImageBlock block = makeBlock();
            QCOMPARE(block.parsedImageBlockMessage().size(), 4);
        }
    }

    void reassemble()
    {
        // Built once, outside the timed loop, so that only the renumbering and adding are
        // measured.
        const QList<QByteArray> datagrams = makeBlock().parsedImageBlockMessage();
        QBENCHMARK {
            // A new block ID each time, as on the link; the tick every eight images keeps
            // as many finished blocks held as a few seconds of traffic leave.
            QList<QByteArray> renumbered = datagrams;
            for (QByteArray& datagram : renumbered)
                datagram.replace(24, 4, BinaryImageHelperNamespace::uintToByteArray(m_blockID, 4));
            ++m_blockID;
            for (const QByteArray& datagram : qAsConst(renumbered))
                m_buffer.add(datagram);
            if (m_blockID % 8 == 0)
                m_buffer.imageTimeout();
        }
    }

    void splitAndReassemble()
    {
        // Taken before the loop so that images delivered by earlier tests do not count here.
        const int before = m_delivered;
        QBENCHMARK {
            const BinaryImageBlock block = makeBlock();
            for (const QByteArray& datagram : block.parsedImageBlockMessage())
                m_buffer.add(datagram);
            if (m_blockID % 8 == 0)
                m_buffer.imageTimeout();
        }
        QVERIFY(m_delivered > before);
    }

private:
    // Uses m_blockID and then increments it, so every block gets a fresh ID and reassemble's
    // renumbering continues from the same counter.
    BinaryImageBlock makeBlock()
    {
        return BinaryImageBlock(m_image, m_blockID++, QStringLiteral("KV9998"), 1, 1,
                                QStringLiteral("DataType=Raw,12-12-2026,17-38-28-123,12.34,-100,-100,1,0,0,0,0,0"),
                                QStringLiteral("XXXXXX"), 1, QStringLiteral("RaUdP"));
    }

    DisplaySfis m_sfis;
    QByteArray m_image;
    BinaryInputBuffer m_buffer{1000};
    // Shared by makeBlock and reassemble; the loops call imageTimeout whenever it has reached a
    // multiple of eight after a block.
    quint32 m_blockID = 0;
    int m_delivered = 0;
};

int main(int argc, char** argv)
{
    // The role is selected before the application and the bench, with its buffer member, are
    // created.
    SystemInformation::selectRole(SystemInformation::Role::Display);
    QCoreApplication app(argc, argv);
    BinaryTransferBench bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "binary_bench.moc"
