#pragma once

#include "nmea/nmeamultisentencehandler.h"

class MsgGst;

// Pseudorange error statistics, one sentence kept per talker; a group never
// counts as complete. Not registered: no part of the system creates it.
class HandlerGst : public NmeaMultiSentenceHandler
{
    Q_OBJECT
public:
    explicit HandlerGst(QObject* parent);

    MsgGst* getGstSentence(const QString& identifier);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
    QString extractSentenceIdentifier(NmeaMessage* message) override;
};
