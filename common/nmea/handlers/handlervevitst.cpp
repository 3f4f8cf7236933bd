/*
 * Keeps the given ESDiagnosticsSetup pointer for getSetup; receiving and preparing TST for sending
 * both do nothing.
 */
#include "handlervevitst.h"

HandlerVeviTst::HandlerVeviTst(ESDiagnosticsSetup* setup, QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("TST"), false, parent, true, false, false)
    , m_setup(setup)
{
}

void HandlerVeviTst::handleReceivedMessage(NmeaMessage*) {}

void HandlerVeviTst::prepareMessageForSending(NmeaMessage*) {}
