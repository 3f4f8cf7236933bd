#pragma once

#include "nmea/nmeamultisentencehandler.h"

class MsgGsv;

// Satellites in view, collected as one group of up to nine sentences.
// Not registered: no part of the system creates it.
class HandlerGsv : public NmeaMultiSentenceHandler
{
    Q_OBJECT
public:
    explicit HandlerGsv(QObject* parent);

    MsgGsv* getGstSentence(const QString& identifier);
    // Identifier, elevation, azimuth, SNR and signal ID of every satellite of
    // the last complete group.
    QList<int> getIntList();

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
    bool isSentenceComplete() override;
    QString extractSentenceIdentifier(NmeaMessage* message) override;
    QString extractGroupIdentifier(NmeaMessage* message) override;
};
