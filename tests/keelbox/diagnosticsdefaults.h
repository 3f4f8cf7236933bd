#pragma once

#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/essetup.h"

// The diagnostics settings that echo processing reads, back at their
// defaults, so that each test starts from the same tuning.
inline ESDiagnosticsSetup* diagnosticsAtDefaults()
{
    ESDiagnosticsSetup* diagnostics = ESDataClass::instance()->getESSetup()->getDiagnosticsSetup();
    diagnostics->setDefaultValuesFromClassInfo_RecursivelyForAllChildren(SerializableClass::ExclusionMap());
    return diagnostics;
}
