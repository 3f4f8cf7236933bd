#pragma once

#include "ptypair.h"
#include "rootautofunctionsrestorer.h"

#include "settings/watchdogsingletonwrapper.h"
#include "system/tkasystem.h"

#include <memory>

// The product object after its whole start-up, as the program runs it.
struct StartedSystem
{
    StartedSystem()
    {
        HardwareTest::captureLog([this] {
            system = std::make_unique<TkaSystem>();
            system->start(QString());
        });
    }
    ~StartedSystem()
    {
        HardwareTest::captureLog([this] { system.reset(); });
    }
    RootAutoFunctionsRestorer autoFunctions;
    std::unique_ptr<TkaSystem> system;
};

// The system installs its own watchdog; one that other tests of the program
// installed steps aside meanwhile and comes back afterwards.
class OtherWatchdogAside
{
public:
    void stepAside()
    {
        m_other = WatchdogSingletonWrapper::instance().installedWatchdog();
        if (m_other)
            WatchdogSingletonWrapper::instance().clearWatchdog(m_other);
    }
    void comeBack()
    {
        if (m_other && !WatchdogSingletonWrapper::instance().installedWatchdog())
            WatchdogSingletonWrapper::instance().setWatchdog(m_other);
        m_other = nullptr;
    }

private:
    Watchdog* m_other = nullptr;
};
