#pragma once

#include <QString>
#include <QStringList>

// Reader of the property-definition texts: blank-separated key=value items
// ("type=enum name=InitCalib enumList=Ignore;Execute").
class PropertyDefinition
{
public:
    // The items of a text, split at every blank; empty pieces are kept.
    static QStringList items(const QString& text);
    // The value of one item: the piece after the first "=", up to the next "=".
    static QString itemValue(const QString& item);
    // The value of the last item containing key + "=" (a later item wins);
    // found tells whether any item had the key.
    static QString value(const QString& text, const QString& key,
                         Qt::CaseSensitivity cs = Qt::CaseSensitive, bool* found = nullptr);
    // The list items of a value ("5;10;20"), split at ";".
    static QStringList listItems(const QString& value);
    // The factory value the settings model writes for a field with this text.
    static QString factoryDefaultValue(const QString& text);
};
