// Any bytes as a received datagram through the TAG block readers, the
// datagram record and the striking of an acknowledged destination. Striking
// must leave sentences and the bytes after the text's NUL untouched.

#include "fuzzenvironment.h"

#include "net/datagram.h"
#include "net/udpparserclass.h"

#include <cstdlib>

namespace {
// Striking touches TAG blocks only: the other parts of the text keep their
// places and contents, and the bytes after the text stay as they were.
bool onlyTagBlocksChanged(const QByteArray& before, const QByteArray& after)
{
    // Whether the datagram has a header is read from the original only: a
    // headerless text that shrank below six bytes would look like one. (The
    // datagrams struck in the program are its own, always with a header.)
    const int start = before.size() > 5 && before.at(5) == '\0' ? 6 : 0;
    const auto text = [start](const QByteArray& data) {
        const int nul = data.indexOf('\0', start);
        return QString::fromUtf8(data.mid(start, nul < 0 ? -1 : nul - start));
    };
    const QStringList old_parts = text(before).split(QLatin1Char('\\'));
    const QStringList new_parts = text(after).split(QLatin1Char('\\'));
    if (old_parts.size() != new_parts.size())
        return false;
    for (int i = 0; i < old_parts.size(); ++i) {
        if (!UdpParserClass::isTagText(old_parts.at(i)) && old_parts.at(i) != new_parts.at(i))
            return false;
    }
    const auto tail = [start](const QByteArray& data) {
        const int nul = data.indexOf('\0', start);
        return nul < 0 ? QByteArray() : data.mid(nul);
    };
    return tail(before) == tail(after);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray datagram = FuzzEnvironment::bytes(data, size);
    UdpParserClass::getLastUdpTag(datagram);
    UdpParserClass::isSourceTagCorrectlyFormatted(datagram);
    UdpParserClass::isLineTagCorrectlyFormatted(datagram);
    UdpParserClass::isDestinationClusterCorrectlyFormatted(datagram);
    UdpParserClass::isSourceClusterCorrectlyFormatted(datagram);
    const QStringList destinations = UdpParserClass::getDestinationSFITag(datagram);
    UdpParserClass::getSourceSFITag(datagram);
    UdpParserClass::getDestinationCluster(datagram);
    UdpParserClass::getSourceCluster(datagram);
    UdpParserClass::getDatagramTag(datagram);
    UdpParserClass::checkDatagramChecksums(datagram);
    UdpParserClass::getAcknowledgeTag(datagram);

    for (const QString& sfi : destinations + QStringList{QStringLiteral("EF0003")}) {
        QByteArray stripped = datagram;
        UdpParserClass::removeDestinationSfiTag(stripped, sfi);
        if (!onlyTagBlocksChanged(datagram, stripped))
            std::abort();
    }

    Datagram record(datagram, destinations);
    record.messageCount();
    record.getList();
    record.ackDatagram(destinations.value(0, QStringLiteral("EF0003")));
    return 0;
}
