#include "listofsfisudpsfiprovider.h"

#include "listofsfisonnetwork.h"

ListOfSfisUdpSfiProvider::ListOfSfisUdpSfiProvider(const ListOfSfisOnNetwork* list)
    : m_list(list)
{
}

const ListOfSfisOnNetwork* ListOfSfisUdpSfiProvider::list() const
{
    return m_list ? m_list : ListOfSfisOnNetwork::instance();
}

QString ListOfSfisUdpSfiProvider::internalLocalSfi() const
{
    return list()->getInternalLocalSfi();
}

QString ListOfSfisUdpSfiProvider::internalPairedSfi() const
{
    // Each program's partner on the internal link is the other program.
    const ListOfSfisOnNetwork* sfis = list();
    const QString display = sfis->get_CU_COMPACT_Linux_InternalSfi();
    return sfis->getInternalLocalSfi() == display ? sfis->get_JB_COMPACT_Linux_InternalSfi() : display;
}

QString ListOfSfisUdpSfiProvider::externalLocalSfi() const
{
    return list()->getExternalLocalSfi();
}

QStringList ListOfSfisUdpSfiProvider::externallyConnectedSfis() const
{
    // The partner on the internal link is reached over that link only.
    QStringList external = list()->getListOfConnectedSfis_ExternalOnly();
    external.removeAll(internalPairedSfi());
    return external;
}
