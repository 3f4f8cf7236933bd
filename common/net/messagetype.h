#pragma once

#include <QMetaType>

// Kind of a sentence group; it decides the TAG block, the line numbering and
// the socket a group travels on.
enum MessageType {
    // Setup and runtime sentences between the display and the junction box.
    Internal_Message = 0,
    Network_Administration_Message = 1,
    // Ordinary sentences to and from the ship's network and serial ports.
    Other_Message = 2,
    Alert_Message = 3
};

Q_DECLARE_METATYPE(MessageType)
