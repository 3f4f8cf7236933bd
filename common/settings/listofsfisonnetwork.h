#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class ESKX40Setup;
class NmeaOutputBuffer;

// The SFIs that matter to the running program: its own on the internal link
// and on the ship's network, every SFI it knows on the network, and those it
// is paired with. The display has a single partner; the junction box may
// serve several displays, of which all but its own display are external.
class ListOfSfisOnNetwork : public QObject
{
    Q_OBJECT
public:
    // Created on first use with no parent; the data root must exist by then.
    static ListOfSfisOnNetwork* instance();
    // Replaces the list that instance() answers (tests); null restores the
    // program's own list. The list is not owned.
    static void setInstance(ListOfSfisOnNetwork* list);

    // Fills the lists for the program's role. The display also writes its
    // own and its paired SFI into the display setup.
    explicit ListOfSfisOnNetwork(QObject* parent = nullptr);

    // Start-up hook of the system core; nothing to do.
    void init() { }

    // The junction box disconnects a unit that stops acknowledging settings
    // texts, so that it is no longer a destination of every later one; the
    // display keeps its single partner.
    void followLostCommunication(const NmeaOutputBuffer* output);

    bool sendInternalCommunicationOverExternalInterface() const { return m_send_internal_over_external; }

    QStringList getListOfAllSfisOnNetwork() const { return m_all_sfis; }
    const QStringList* getAddressOfListOfAllSfisOnNetwork() const { return &m_all_sfis; }
    QStringList getListOfConnectedSfis() const { return m_connected_sfis; }
    const QStringList* getAddressOfListOfConnectedSfis() const { return &m_connected_sfis; }
    QStringList getListOfConnectedSfis_ExternalOnly() const { return m_connected_external_sfis; }
    QString getExternalLocalSfi() const { return m_external_local_sfi; }
    const QString* getAddressOfExternalLocalSfi() const { return &m_external_local_sfi; }
    QString getInternalLocalSfi() const { return m_internal_local_sfi; }
    const QString* getAddressOfInternalLocalSfi() const { return &m_internal_local_sfi; }

    // The display program's SFI on the internal link (in both programs).
    QString get_CU_COMPACT_Linux_InternalSfi() const { return m_display_internal_sfi; }
    QString get_COMPACT_Linux_InternalLocalSfi() const { return m_display_internal_sfi; }
    // The junction-box program's SFI on the internal link (in both programs).
    QString get_JB_COMPACT_Linux_InternalSfi() const { return m_jb_internal_sfi; }
    QString get_COMPACT_Linux_InternalPairedSfi() const { return m_jb_internal_sfi; }
    QString get_CU_PairedSfi() const { return m_jb_internal_sfi; }

    // Sources whose datagrams pass the receiving filter whatever their
    // sentence type: the junction-box setup's AlwaysAcceptedSFI, a stored
    // setting (by default the one service SFI).
    QStringList getAlwaysAcceptedSfis() const;
    bool isAlwaysAcceptedSfi(const QString& sfi) const;

    static const QString DefaultAlwaysAcceptedSfi;

    // Six letters or digits: what may stand as an SFI in a datagram's tag
    // block. SFIs taken from received sentences are checked with it before
    // they reach the lists.
    static bool isSfiText(const QString& sfi);

    // A ship carries a handful of units: past these an SFI is refused with a
    // log line, so that announcements from the network cannot grow the lists.
    static constexpr int kMaxKnownSfis = 32;
    static constexpr int kMaxConnectedSfis = 8;
    // Known, unconnected SFIs not heard for this many ageing ticks (one a
    // minute) are forgotten.
    static constexpr int kSilentTicksToForget = 60;

public slots:
    // False when the list is full and the SFI was refused.
    bool addSfi(QString sfi);
    void removeSfi(QString sfi);
    void deviceOnNetworkChangedLocalSfi(QString new_sfi, QString old_sfi);
    // False when a list is full and the SFI was refused.
    bool connectSfi(QString sfi);
    void disconnectSfi(QString sfi);
    // A known SFI was heard from; it starts ageing afresh.
    void sfiHeard(QString sfi);
    // One ageing tick: forgets the known SFIs that stayed silent too long;
    // connected ones go only by disconnection.
    void ageSilentSfis();

signals:
    // Declared for the system core; nothing emits it in this system.
    void commsToDisplayStateChanged(bool comms_ok);
    void newDisplayConnected(QString sfi);

private slots:
    void externalLocalSfiChanged(QString local_sfi);
    void lostCommunicationWithSfi(QString sfi);

private:
    bool m_junction_box = false;
    bool m_send_internal_over_external = false;
    QString m_display_internal_sfi = QStringLiteral("XX9998");
    QString m_jb_internal_sfi = QStringLiteral("KV9998");
    QStringList m_all_sfis;
    QStringList m_connected_sfis;
    QStringList m_connected_external_sfis;
    QString m_external_local_sfi;
    QString m_internal_local_sfi;
    const ESKX40Setup* m_unit_setup = nullptr;
    // Ageing ticks since each SFI taken from the network was last heard.
    QHash<QString, int> m_silent_ticks;
};
