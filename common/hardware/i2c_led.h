#pragma once

#include "hardware/i2c_switch.h"

#include <QElapsedTimer>

#include <memory>

class I2C;

// The status LEDs behind the port expander at I2C address 0x3B. One instance
// for the program; it keeps the bus it writes to.
class I2C_LED : public I2C_Switch
{
public:
    static I2C_LED* getInstance();

    // Configures the expander on the given bus and keeps the bus for setLeds.
    bool init(int fd);
    // Register 1 takes the pattern ORed with 0x1C. Without a bus from init
    // the bus is opened and the expander configured first. A bus that cannot
    // be opened is reported once and tried again at most once per retry interval.
    bool setLeds(unsigned char leds);

    // Closes the bus opened by setLeds and forgets the one given to init.
    void closeBus();

    void setBusRetryIntervalMs(int ms) { m_busRetryIntervalMs = ms; }

    static constexpr int kAddress = 0x3B;
    static constexpr int kDefaultBusRetryIntervalMs = 60000;

    ~I2C_LED() override;

private:
    I2C_LED();
    bool openBus();
    bool busRetryDue() const;

    // The bus used by setLeds; -1 until init or the first setLeds opens one.
    int m_busFd = -1;
    std::unique_ptr<I2C> m_ownBus;
    // Since the last failed opening; invalid while none failed.
    QElapsedTimer m_lastFailedOpen;
    int m_busRetryIntervalMs = kDefaultBusRetryIntervalMs;
};
