#pragma once

#include "net/udpsfiprovider.h"

class ListOfSfisOnNetwork;

// Lets the NMEA-over-UDP controller ask the program's list of SFIs; every
// answer is read at the moment of the question, so later changes are seen.
class ListOfSfisUdpSfiProvider : public UdpSfiProvider
{
public:
    // Null: the list that ListOfSfisOnNetwork::instance() answers at each question.
    explicit ListOfSfisUdpSfiProvider(const ListOfSfisOnNetwork* list = nullptr);

    QString internalLocalSfi() const override;
    QString internalPairedSfi() const override;
    QString externalLocalSfi() const override;
    QStringList externallyConnectedSfis() const override;

private:
    const ListOfSfisOnNetwork* list() const;

    const ListOfSfisOnNetwork* m_list;
};
