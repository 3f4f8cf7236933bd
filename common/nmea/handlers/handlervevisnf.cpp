/*
 * Keeps the given ESOptionsSetup pointer for getSetup; receiving and preparing SNF for sending
 * both do nothing.
 */
#include "handlervevisnf.h"

HandlerVeviSnf::HandlerVeviSnf(ESOptionsSetup* setup, QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SNF"), false, parent, true, false, false)
    , m_setup(setup)
{
}

void HandlerVeviSnf::handleReceivedMessage(NmeaMessage*) {}

void HandlerVeviSnf::prepareMessageForSending(NmeaMessage*) {}
