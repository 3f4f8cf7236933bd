/*
 * Binds the CFG sentence with no data object and keeps the given options setup in m_setup.
 * Receiving and preparing for sending both do nothing.
 */
#include "handlervevicfg.h"

HandlerVeviCfg::HandlerVeviCfg(ESOptionsSetup* setup, QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("CFG"), false, parent, true, false, false)
    , m_setup(setup)
{
}

void HandlerVeviCfg::handleReceivedMessage(NmeaMessage*) {}

void HandlerVeviCfg::prepareMessageForSending(NmeaMessage*) {}
