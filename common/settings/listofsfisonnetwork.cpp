#include "listofsfisonnetwork.h"

#include "cu_r210_setup.h"
#include "esdataclass.h"
#include "net/nmeaoutputbuffer.h"
#include "net/throttledlog.h"
#include "eskx40setup.h"
#include "eslocalsetup.h"
#include "essetup.h"
#include "system/systeminformation.h"

#include <QRegularExpression>
#include <QTimer>

const QString ListOfSfisOnNetwork::DefaultAlwaysAcceptedSfi = QStringLiteral("KV1111");

namespace
{
ListOfSfisOnNetwork* g_replacement = nullptr;
constexpr int kAgeingTickMs = 60 * 1000;

// The internal SFIs of both programs and the program's own.
bool isOwnOrInternalSfi(const ListOfSfisOnNetwork& list, const QString& sfi)
{
    return sfi == list.get_CU_COMPACT_Linux_InternalSfi() || sfi == list.get_JB_COMPACT_Linux_InternalSfi()
           || sfi == list.getExternalLocalSfi() || sfi == list.getInternalLocalSfi();
}

void appendOnce(QStringList& list, const QString& sfi)
{
    if (!list.contains(sfi))
        list.append(sfi);
}
} // namespace

ListOfSfisOnNetwork* ListOfSfisOnNetwork::instance()
{
    if (g_replacement)
        return g_replacement;
    static ListOfSfisOnNetwork* list = new ListOfSfisOnNetwork;
    return list;
}

void ListOfSfisOnNetwork::setInstance(ListOfSfisOnNetwork* list)
{
    g_replacement = list;
}

ListOfSfisOnNetwork::ListOfSfisOnNetwork(QObject* parent)
    : QObject(parent)
    , m_junction_box(SystemInformation::instance().isSoftwareJB())
{
    auto* ageing = new QTimer(this);
    connect(ageing, &QTimer::timeout, this, &ListOfSfisOnNetwork::ageSilentSfis);
    ageing->start(kAgeingTickMs);
    ESDataClass* root = ESDataClass::instance();
    m_unit_setup = root->getESSetup()->getKX40Setup();
    if (m_junction_box) {
        ESKX40Setup* unit = root->getESSetup()->getKX40Setup();
        m_internal_local_sfi = m_jb_internal_sfi;
        m_external_local_sfi = unit->getLocalSFI();
        m_all_sfis.append(m_display_internal_sfi);
        m_connected_sfis.append(m_display_internal_sfi);
        connect(unit, &ESKX40Setup::LocalSFIChanged, this, &ListOfSfisOnNetwork::externalLocalSfiChanged);
        return;
    }
    m_internal_local_sfi = m_display_internal_sfi;
    m_external_local_sfi = m_display_internal_sfi;
    m_all_sfis.append(m_jb_internal_sfi);
    m_connected_sfis.append(m_jb_internal_sfi);
    // Display and junction box share one unit and always talk over the
    // internal link, whatever the display setup held before.
    CU_R210_Setup* display = root->getESLocalSetup()->getDisplaySetup();
    if (display->getLocalSFI() != m_display_internal_sfi)
        display->setLocalSFI(m_display_internal_sfi);
    if (display->getPairedSFI() != m_jb_internal_sfi)
        display->setPairedSFI(m_jb_internal_sfi);
}

void ListOfSfisOnNetwork::followLostCommunication(const NmeaOutputBuffer* output)
{
    if (m_junction_box && output)
        connect(output, &NmeaOutputBuffer::lostCommunicationWithSfi, this,
                &ListOfSfisOnNetwork::lostCommunicationWithSfi, Qt::UniqueConnection);
}

void ListOfSfisOnNetwork::lostCommunicationWithSfi(QString sfi)
{
    // The display of this unit stays the partner: settings it sends are taken
    // only from a connected SFI, and nothing but a new pairing would connect
    // it again, so a busy spell of unacknowledged datagrams would lose every
    // setting entered afterwards.
    if (sfi == m_display_internal_sfi) {
        // Said for every datagram the display leaves unanswered: while it is
        // off, that is every datagram sent to it.
        static ThrottledLog log;
        log.write("No acknowledgement from the display, the internal link is kept: " + sfi);
        return;
    }
    disconnectSfi(sfi);
}

bool ListOfSfisOnNetwork::isSfiText(const QString& sfi)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9]{6}$"));
    return form.match(sfi).hasMatch();
}

QStringList ListOfSfisOnNetwork::getAlwaysAcceptedSfis() const
{
    const QString sfi = m_unit_setup ? m_unit_setup->getAlwaysAcceptedSFI() : QString();
    return sfi.isEmpty() ? QStringList() : QStringList{sfi};
}

bool ListOfSfisOnNetwork::isAlwaysAcceptedSfi(const QString& sfi) const
{
    return !sfi.isEmpty() && getAlwaysAcceptedSfis().contains(sfi);
}

bool ListOfSfisOnNetwork::addSfi(QString sfi)
{
    if (m_all_sfis.contains(sfi)) {
        sfiHeard(sfi);
        return true;
    }
    if (m_all_sfis.size() >= kMaxKnownSfis) {
        static ThrottledLog log;
        log.write("SFI refused, list of known SFIs full: " + sfi);
        return false;
    }
    m_all_sfis.append(sfi);
    m_silent_ticks.insert(sfi, 0);
    return true;
}

void ListOfSfisOnNetwork::removeSfi(QString sfi)
{
    if (!m_all_sfis.removeOne(sfi))
        return;
    m_silent_ticks.remove(sfi);
    m_connected_sfis.removeOne(sfi);
    m_connected_external_sfis.removeOne(sfi);
}

void ListOfSfisOnNetwork::sfiHeard(QString sfi)
{
    const auto known = m_silent_ticks.find(sfi);
    if (known != m_silent_ticks.end())
        known.value() = 0;
}

void ListOfSfisOnNetwork::ageSilentSfis()
{
    QStringList silent;
    for (auto it = m_silent_ticks.begin(); it != m_silent_ticks.end(); ++it) {
        if (m_connected_sfis.contains(it.key()))
            it.value() = 0;
        else if (++it.value() >= kSilentTicksToForget)
            silent << it.key();
    }
    for (const QString& sfi : silent)
        removeSfi(sfi);
}

void ListOfSfisOnNetwork::deviceOnNetworkChangedLocalSfi(QString new_sfi, QString old_sfi)
{
    if (new_sfi == old_sfi)
        return;
    // The two programs of the unit keep their fixed SFIs on the internal
    // link; no announcement from outside moves them, nor takes our own SFI.
    if (isOwnOrInternalSfi(*this, old_sfi) || isOwnOrInternalSfi(*this, new_sfi)) {
        static ThrottledLog log;
        log.write("SFI change refused, it names an SFI of this unit: " + old_sfi + " -> " + new_sfi);
        return;
    }
    // The old SFI goes first, so that a full list still takes the new one.
    const bool connected = m_connected_sfis.contains(old_sfi);
    removeSfi(old_sfi);
    if (connected)
        connectSfi(new_sfi);
    else
        addSfi(new_sfi);
}

bool ListOfSfisOnNetwork::connectSfi(QString sfi)
{
    // Whoever names one of this program's own SFIs is somebody else: traffic
    // to that partner would never be acknowledged, nor ever dropped.
    if (sfi == m_internal_local_sfi || sfi == m_external_local_sfi) {
        static ThrottledLog log;
        log.write("SFI refused, it is this unit's own: " + sfi);
        return false;
    }
    if (!addSfi(sfi))
        return false;
    if (!m_junction_box) {
        // The display has one partner only.
        m_connected_sfis = QStringList { sfi };
        m_connected_external_sfis = QStringList { sfi };
        return true;
    }
    if (!m_connected_sfis.contains(sfi) && m_connected_sfis.size() >= kMaxConnectedSfis) {
        static ThrottledLog log;
        log.write("SFI refused, list of connected SFIs full: " + sfi);
        return false;
    }
    appendOnce(m_connected_sfis, sfi);
    if (sfi != m_display_internal_sfi)
        appendOnce(m_connected_external_sfis, sfi);
    if (!m_connected_external_sfis.isEmpty())
        m_send_internal_over_external = true;
    emit newDisplayConnected(sfi);
    return true;
}

void ListOfSfisOnNetwork::disconnectSfi(QString sfi)
{
    // The internal link is never given up.
    if (sfi == m_jb_internal_sfi)
        return;
    // Said for every group a partner leaves unanswered, and for every
    // unpairing request: both come from the network at any rate.
    static ThrottledLog log;
    log.write("Disconnect SFI: " + sfi);
    m_connected_sfis.removeOne(sfi);
    m_connected_external_sfis.removeOne(sfi);
    if (m_connected_external_sfis.isEmpty())
        m_send_internal_over_external = false;
}

void ListOfSfisOnNetwork::externalLocalSfiChanged(QString local_sfi)
{
    m_external_local_sfi = local_sfi;
}
