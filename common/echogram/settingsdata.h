#pragma once

#include <QMetaType>
#include <QString>

// The transducer settings printed beside one echogram picture.
struct SettingsData
{
    QString channelNumber;
    QString frequency;
    QString gain;
    QString power;
    QString tvg;
    QString transducerType;
};
Q_DECLARE_METATYPE(SettingsData)
