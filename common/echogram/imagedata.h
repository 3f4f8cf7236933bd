#pragma once

#include "echogram/runtimedata.h"
#include "echogram/settingsdata.h"

#include <QDateTime>
#include <QMetaType>
#include <QPair>
#include <QPicture>
#include <QString>

// One printed echogram picture with what is printed beside it: the bottom
// quality bar, the event marks, its time span, navigation data, settings,
// the range (display unit) and whether it continues the previous picture.
struct ImageData
{
    QPicture echogram;
    QPicture bar;
    QPicture marks;
    QPair<QDateTime, QDateTime> times;
    RuntimeData runtime;
    SettingsData settings;
    int range = 0;
    QString unit;
    bool continuation = false;
};
Q_DECLARE_METATYPE(ImageData)
