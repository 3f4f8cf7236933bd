// A stream of received binary image datagrams into the image input buffer,
// with ticks between them: reassembly, acknowledgements and time-outs.
// Records are separated by the byte 0xFF; a record's
// first byte says how many ticks come before it.

#include "fuzzenvironment.h"

#include "net/binaryinputbuffer.h"
#include "net/udpsfiprovider.h"

#include <QTimer>

namespace {
class ImageSenders : public UdpSfiProvider
{
public:
    QString internalLocalSfi() const override { return QStringLiteral("XX9998"); }
    QString internalPairedSfi() const override { return QStringLiteral("KV9998"); }
    QString externalLocalSfi() const override { return QStringLiteral("XX9998"); }
    QStringList externallyConnectedSfis() const override { return {QStringLiteral("SD0105")}; }
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ImageSenders senders;
    BinaryInputBuffer buffer(3600 * 1000);
    buffer.setSfiProvider(&senders);
    const QList<QByteArray> records = FuzzEnvironment::bytes(data, size).split('\xff');
    for (const QByteArray& record : records) {
        if (record.isEmpty())
            continue;
        for (int t = 0; t < uint8_t(record.at(0)) % 8; ++t)
            buffer.imageTimeout();
        buffer.add(record.mid(1));
    }
    FuzzEnvironment::settle();
    return 0;
}
