#pragma once

#include <QEvent>
#include <QMetaType>
#include <QString>

// One key of the on-screen keyboards as they report it.
struct KeyEventInfo
{
    KeyEventInfo() = default;
    KeyEventInfo(int type, int key, const QString& text)
        : type(type)
        , key(key)
        , text(text)
    {
    }

    int type = QEvent::KeyPress;
    int key = 0;
    QString text;
};
Q_DECLARE_METATYPE(KeyEventInfo)
