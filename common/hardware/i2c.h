#pragma once

// The board's I2C bus 1 through i2c-dev, opened for reading and writing.
class I2C
{
public:
    I2C() = default;
    ~I2C();
    I2C(const I2C&) = delete;
    I2C& operator=(const I2C&) = delete;

    // The bus descriptor, or -1 (with "ERROR, I2C open()" unless told to be quiet).
    int init(bool reportFailure = true);
    bool isOpen() const { return m_open; }
    int descriptor() const { return m_fd; }

    static const char* busPath() { return "/dev/i2c-1"; }

private:
    int m_fd = -1;
    bool m_open = false;
};
