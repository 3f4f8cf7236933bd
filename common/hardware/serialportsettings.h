#pragma once

// The settings of a serial line, as plain integer enumerations: the baud rate
// in bits per second, the data bits as their number.
enum BaudRateType : int {
    BAUD50 = 50,
    BAUD75 = 75,
    BAUD110 = 110,
    BAUD134 = 134,
    BAUD150 = 150,
    BAUD200 = 200,
    BAUD300 = 300,
    BAUD600 = 600,
    BAUD1200 = 1200,
    BAUD1800 = 1800,
    BAUD2400 = 2400,
    BAUD4800 = 4800,
    BAUD9600 = 9600,
    BAUD19200 = 19200,
    BAUD38400 = 38400,
    BAUD57600 = 57600,
    BAUD115200 = 115200,
    BAUD230400 = 230400,
    BAUD460800 = 460800,
    BAUD500000 = 500000,
    BAUD576000 = 576000,
    BAUD921600 = 921600,
    BAUD1000000 = 1000000,
    BAUD1152000 = 1152000,
    BAUD1500000 = 1500000,
    BAUD2000000 = 2000000,
    BAUD2500000 = 2500000,
    BAUD3000000 = 3000000,
    BAUD3500000 = 3500000,
    BAUD4000000 = 4000000
};

enum DataBitsType : int { DATA_5 = 5, DATA_6 = 6, DATA_7 = 7, DATA_8 = 8 };

enum ParityType : int { PAR_NONE = 0, PAR_ODD = 1, PAR_EVEN = 2, PAR_SPACE = 3 };

enum StopBitsType : int { STOP_1 = 0, STOP_2 = 1 };

enum FlowType : int { FLOW_OFF = 0, FLOW_HARDWARE = 1, FLOW_XONXOFF = 2 };

// A whole set of line settings, for the constructor that takes them at once.
struct PortSettings
{
    BaudRateType BaudRate = BAUD9600;
    DataBitsType DataBits = DATA_8;
    ParityType Parity = PAR_NONE;
    StopBitsType StopBits = STOP_1;
    FlowType FlowControl = FLOW_OFF;
    long Timeout_Millisec = 10;
};
