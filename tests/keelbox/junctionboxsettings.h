/*
 * Inline accessors that reach each settings object through the settings root, a reset that tests
 * call to put them back to defaults, and a helper that pulls property names out of spied publish
 * texts.
 */
#pragma once

#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/esoptionssetup.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estestscreensetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringList>

// The settings the transceiver classes work with, reached through the
// settings root, and put back to their defaults between tests.
namespace JunctionBoxSettings {

inline ESSetup* setup()
{
    return ESDataClass::instance()->getESSetup();
}
inline ESDiagnosticsSetup* diagnostics()
{
    return setup()->getDiagnosticsSetup();
}
inline ESOptionsSetup* options()
{
    return setup()->getSetupSetup()->getOptionsSetup();
}
inline ESTestScreenSetup* testScreen()
{
    return setup()->getTestScreenSetup();
}
inline ESTransducerSelectSetup* transducers()
{
    return setup()->getSetupSetup()->getTransducerSelectSetup();
}
inline EsTransducerSetup* transducer(int channel)
{
    // Any channel other than 0, including out-of-range values, yields the second transducer setup.
    return channel == 0 ? transducers()->getTransducerSetup1() : transducers()->getTransducerSetup2();
}

inline void resetToDefaults()
{
    // The recursive reset runs first, with an empty exclusion map, so the three setters after it
    // fix channel, simulated depth and speed.
    setup()->setDefaultValuesFromClassInfo_RecursivelyForAllChildren(SerializableClass::ExclusionMap());
    testScreen()->setSensorChannelNumber(0);
    diagnostics()->setSimulateDepth(0);
    diagnostics()->setSimulationSpeed(1.0);
}

// The property names of the published single-property texts, in order.
inline QStringList publishedNames(const QSignalSpy& spy)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9]+"));
    QStringList names;
    for (const QList<QVariant>& arguments : spy) {
        // For "a,b,Depth2=5" the text before '=' is "a,b,Depth2", and its last comma part is
        // "Depth2".
        const QString field = arguments.at(0).toString().section(QLatin1Char('='), 0, 0).section(QLatin1Char(','), -1);
        names << name.match(field).captured(0);
    }
    return names;
}

} // namespace JunctionBoxSettings
