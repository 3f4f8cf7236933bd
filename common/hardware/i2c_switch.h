#pragma once

// The bus switch on the extension board (I2C address 0x71): one command byte,
// 0 for all channels off, channel + 1 to select a channel.
class I2C_Switch
{
public:
    virtual ~I2C_Switch() = default;

    bool resetSwitchOnExtension(int fd);
    bool enableSwitchOnExtension(int fd, int channel);

    static constexpr int kAddress = 0x71;
};
