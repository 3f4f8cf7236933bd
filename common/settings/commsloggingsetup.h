#pragma once

#include "commserrorloggingsetup.h"
#include "commsloggingcommonsetup.h"
#include "commsportloggingsetup.h"
#include "settingsfield.h"
#include "setupserializableclass.h"

// What of the unit's communication is logged, and where to.
class CommsLoggingSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_CHILD(CommsLoggingCommonSetup, CommonLoggingSetup)
    ES_CHILD(CommsPortLoggingSetup, InputLoggingSetup)
    ES_CHILD(CommsPortLoggingSetup, OutputLoggingSetup)
    ES_CHILD(CommsErrorLoggingSetup, ErrorLoggingSetup)
public:
    CommsLoggingSetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yields an object.
    CommsLoggingSetup();
    CommsLoggingSetup(const CommsLoggingSetup& other);
};
