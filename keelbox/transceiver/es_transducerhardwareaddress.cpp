/*
 * Stores the four values as given, unchecked; the defaults give connector 0, channel 0 and both
 * auxiliary lines false.
 */
#include "es_transducerhardwareaddress.h"

ES_transducerHardwareAddress::ES_transducerHardwareAddress(int connectorNumber, int channelNumber, bool aux1State,
                                                           bool aux2State)
    : m_connectorNumber(connectorNumber)
    , m_channelNumber(channelNumber)
    , m_aux1State(aux1State)
    , m_aux2State(aux2State)
{
}
