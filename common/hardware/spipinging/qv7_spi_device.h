#pragma once

#include "hardware/spi_device.h"

// A Doppler speed log read over SPI: speeds through water, trip, total and
// water temperature, and the commands that synchronise it and set its trip
// and total. Every exchange is one 50-byte transfer.
class QV7_SPI_Device : public SPI_Device
{
public:
    QV7_SPI_Device(int deviceNumber, QString busPath, QObject* parent = nullptr);

    float STWspeed() const { return m_stwSpeed; }
    float FWD_STWspeed() const { return m_fwdStwSpeed; }
    float AFT_STWspeed() const { return m_aftStwSpeed; }
    void setAFT_STWspeed(float speed) { m_aftStwSpeed = speed; }
    float trip() const { return m_trip; }
    float total() const { return m_total; }
    float temperature() const { return m_temperature; }
    bool STWvalid() const { return m_stwValid; }

    bool readQV7data();
    bool sendSync();
    bool setTripTotalOnQV7();
    void setTrip(float trip);
    void setTripTotal(float trip, float total);

private:
    // Sends the bytes in one frame of the exchange size; the reply replaces them.
    bool exchange(std::vector<unsigned char>& frame);

    float m_stwSpeed = 0;
    float m_fwdStwSpeed = 0;
    bool m_stwValid = false;
    float m_aftStwSpeed = 0;
    float m_trip = 0;
    float m_total = 0;
    float m_temperature = 0;
};
