#pragma once

#include "junctionboxsettings.h"

#include "autofunctions/esautofunctions.h"
#include "nmea/signalemitter.h"
#include "settings/esautofunctionssetup.h"
#include "settings/esruntime.h"
#include "settings/estransducerautofunctionssetup.h"
#include "settings/gainautofunctionsetup.h"
#include "settings/snrcalibrationsetup.h"

#include <QSignalSpy>

#include <memory>

// A container of automatic functions of its own (not the data root's), on
// settings at their defaults with no valid measured depth; what it wrote is
// recorded: the published single properties and the event marks.
struct AutoFunctionsFixture
{
    explicit AutoFunctionsFixture(bool build = true)
    {
        JunctionBoxSettings::resetToDefaults();
        transducer(2)->setPosition(0); // both transducers connected
        runtime()->setPropertyValid(QStringLiteral("DepthTransducer"), false);
        container.reset(new ESAutoFunctions(JunctionBoxSettings::setup(), runtime(), 2, nullptr));
        if (build)
            container->init();
        clearRecords();
    }
    ~AutoFunctionsFixture()
    {
        container.reset();
        JunctionBoxSettings::resetToDefaults();
    }

    static ESRuntime* runtime() { return ESDataClass::instance()->getESRuntime(); }
    static ESAutoFunctionsSetup* autoSetup() { return JunctionBoxSettings::setup()->getAutoFunctionsSetup(); }
    static GainAutoFunctionSetup* gainSetup() { return autoSetup()->getGainSetup(); }
    static SnrCalibrationSetup* calibration() { return JunctionBoxSettings::setup()->getSnrCalibSetup(); }
    static EsTransducerSetup* transducer(int channel) { return JunctionBoxSettings::transducer(channel - 1); }

    // The measured depth as the junction box's one-second refresh sets it.
    static void measuredDepth(double depth)
    {
        runtime()->setPropertyValid(QStringLiteral("DepthTransducer"), true);
        runtime()->setDepthTransducer(depth);
    }

    void clearRecords()
    {
        published.clear();
        marks.clear();
    }
    QStringList publishedNames() const { return JunctionBoxSettings::publishedNames(published); }
    QStringList markTexts() const
    {
        QStringList texts;
        for (const QList<QVariant>& arguments : marks)
            texts << arguments.at(0).toString();
        return texts;
    }

    std::unique_ptr<ESAutoFunctions> container;
    QSignalSpy published{SerializableClass::emitter(), &SignalEmitter::signalEmitString};
    QSignalSpy marks{SerializableClass::emitter(), &SignalEmitter::signalMarkString};
};
