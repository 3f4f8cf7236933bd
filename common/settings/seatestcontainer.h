/*
 * Groups five child records under one parent. In whole-object text, each child's entries follow a
 * SerializableClass1 marker, and each leaf child keeps a file of its own.
 */
#pragma once

#include "seatestcommands.h"
#include "seatestresults.h"
#include "seatestsetup.h"
#include "seateststatus.h"
#include "seatestzoneselectionsetup.h"
#include "settingsfield.h"
#include "setupserializableclass.h"

// The sea-trial container. Reserved: no part of the system creates it.
class SeaTestContainer : public SetupSerializableClass
{
    Q_OBJECT
    ES_CHILD(SeaTestSetup, SeaTestStp)
    ES_CHILD(SeaTestResults, SeaTestTempRes)
    ES_CHILD(SeaTestCommands, SeaTestCmds)
    ES_CHILD(SeaTestStatus, SeaTestStatusObj)
    ES_CHILD(SeaTestZoneSelectionSetup, SeaTestZoneSelStp)
public:
    // All children are made here, so each one exists as soon as the container does.
    SeaTestContainer(QObject* parent, const QString& name);
};
