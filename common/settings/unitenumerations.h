#pragma once

// The units the user can choose for depths, speeds and distances. A settings
// field holds the position of its unit in these lists; the underlying type is
// fixed so that any received number is a representable (if unknown) value.
enum enum_ScalesDepth : int { ScalesDepth_Meters = 0, ScalesDepth_Feet = 1, ScalesDepth_Fathoms = 2 };

enum enum_ScalesSpeed : int { ScalesSpeed_Knots = 0, ScalesSpeed_MetersPerSecond = 1, ScalesSpeed_MilesPerHour = 2 };

enum enum_ScalesDistance : int {
    ScalesDistance_NauticalMiles = 0,
    ScalesDistance_Kilometres = 1,
    ScalesDistance_Miles = 2
};

// Where logs and history go: the internal storage, the USB stick or the SD card.
enum enum_LogToDevice : int { LogToDevice_Internal = 0, LogToDevice_USB = 1, LogToDevice_SD = 2 };
