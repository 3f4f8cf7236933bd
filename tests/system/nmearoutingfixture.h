#pragma once

#include "nmea/crc8.h"
#include "nmea/nmeahandler.h"
#include "nmea/nmeamessage.h"
#include "system/externalnmeacontroller.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace RoutingTest {

// "$" + covered + "*" + checksum + CR LF.
inline QString sentence(const QString& covered)
{
    return '$' + CRC8::addChecksumAndEndCharacters(covered);
}

// inline gives one copy of each prebuilt sentence across every test file that includes this
// header.
inline const QString dpt = sentence("SDDPT,12.3,0.5,250");
inline const QString gga = sentence("GPGGA,123519.0,4807.0,N,01131.0,E,1,08,0.9,545.4,M,46.9,M,,");
inline const QString vtg = sentence("GPVTG,54.7,T,34.4,M,5.5,N,10.2,K,A");
inline const QString hdt = sentence("HEHDT,274.1,T");
inline const QString hbt = sentence("SDHBT,30,A,9");
inline const QString epv = sentence("SDEPV,C,SD,1235,2,1");
inline const QString slp = sentence("PZRWSLP,SD0105,1");
inline const QString icm = sentence("PZRWICM,0,98,");

// A handler that records what reaches it instead of storing it.
class StandInHandler : public NmeaHandler
{
public:
    StandInHandler(const QString& type, bool proprietary, bool relay)
        : NmeaHandler(nullptr, type, false, nullptr, proprietary, relay, false)
    {
    }
    void handleReceivedMessage(NmeaMessage* message) override
    {
        handled.append(message->getCompleteMessage());
        sources.append(message->source_channel());
        // Reports data validity from valid, so a test can make the handler report invalid data.
        setDataValid(valid);
    }
    QStringList handled;
    QStringList sources;
    bool valid = true;
};

// Stand-in handlers by type ("PZRW" + identifier for proprietary ones).
class StandInHandlers
{
public:
    StandInHandler* add(const QString& type, bool proprietary = false, bool relay = false)
    {
        // The vector of unique_ptrs owns the handlers, so returned pointers stay valid while the
        // collection lives. Adding the same key again only points the lookup at the newer handler.
        m_handlers.push_back(std::make_unique<StandInHandler>(type, proprietary, relay));
        m_by_key.insert(proprietary ? "PZRW" + type : type, m_handlers.back().get());
        return m_handlers.back().get();
    }
    ExternalNmeaController::HandlerLookup lookup()
    {
        // Captures this, so the collection must outlive whatever holds the lookup. Talker PZRW
        // with type SLP looks up "PZRWSLP"; any other talker uses the type alone, and an unknown
        // key gives nullptr.
        return [this](const QString& talker, const QString& type) -> NmeaHandler* {
            return m_by_key.value(talker == "PZRW" ? talker + type : type, nullptr);
        };
    }
    int handledCount() const
    {
        // Sums the sentences recorded by all handlers.
        int count = 0;
        for (const auto& handler : m_handlers)
            count += handler->handled.size();
        return count;
    }

private:
    std::vector<std::unique_ptr<StandInHandler>> m_handlers;
    QHash<QString, StandInHandler*> m_by_key;
};

} // namespace RoutingTest
