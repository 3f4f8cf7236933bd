#pragma once

#include <QMetaType>
#include <QString>

// The navigation data printed beside one echogram picture.
struct RuntimeData
{
    QString latitude;
    QString longitude;
    QString sogGps;
    QString sogLog;
    QString stwLog;
    QString heading;
    QString rateOfTurn;
};
Q_DECLARE_METATYPE(RuntimeData)
