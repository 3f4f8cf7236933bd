#pragma once

#include "valuepropertyinfo.h"

#include <QPointer>

class EnumPropertyInfo;

// A value that follows the chosen entry of a paired enumeration (for example
// the history range in the unit shown).
class ValueFromEnumPropertyInfo : public ValuePropertyInfo
{
    Q_OBJECT
public:
    ValueFromEnumPropertyInfo(const QString& definition, SerializableClass* source);

    void setEnumPropertyInfo(EnumPropertyInfo* enumInfo);
    EnumPropertyInfo* getEnumPropertyInfo() const { return m_enum; }

public slots:
    // Takes the enumeration's displayed choice, unless it is within 0.1 of
    // the value shown; false when nothing was written.
    bool setValueInCurrentUnit(const QString& value);
    void updateGUI() override;

private:
    QPointer<EnumPropertyInfo> m_enum;
};
