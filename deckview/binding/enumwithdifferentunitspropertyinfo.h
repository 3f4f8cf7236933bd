#pragma once

#include "enumpropertyinfo.h"

// An enumerated depth (or speed) with one hand-made choice list per unit:
// the operator sees the list of the unit chosen on the display, while the
// stored index is the same in every unit.
class EnumWithDifferentUnitsPropertyInfo : public EnumPropertyInfo
{
    Q_OBJECT
public:
    // A unit list with fewer entries than the enumeration is refused with
    // SettingsError.
    EnumWithDifferentUnitsPropertyInfo(const QString& definition, SerializableClass* source);

    // Takes the list of the current unit; a unit without list (or with too
    // short a list) leaves the choices as they were.
    void convertEnumList() override;

    QList<QString> getMetersList() const { return m_meters; }
    QList<QString> getFeetList() const { return m_feet; }
    QList<QString> getFathomsList() const { return m_fathoms; }
    QList<QString> getMpsList() const { return m_mps; }
    QList<QString> getKnList() const { return m_kn; }
    QList<QString> getMiphList() const { return m_miph; }

    int getIndexOfEnumInMeters(const QString& text) const { return m_meters.indexOf(text); }
    int getIndexOfEnumInFeet(const QString& text) const { return m_feet.indexOf(text); }
    int getIndexOfEnumInFathoms(const QString& text) const { return m_fathoms.indexOf(text); }
    int getIndexOfEnumInMps(const QString& text) const { return m_mps.indexOf(text); }
    int getIndexOfEnumInKn(const QString& text) const { return m_kn.indexOf(text); }
    int getIndexOfEnumInMiph(const QString& text) const { return m_miph.indexOf(text); }

    // Empty when the current index is outside that list.
    QString getCurrentEnumInMeters() const { return m_meters.value(getCurrentIndex()); }
    QString getCurrentEnumInFeet() const { return m_feet.value(getCurrentIndex()); }
    QString getCurrentEnumInFathoms() const { return m_fathoms.value(getCurrentIndex()); }
    QString getCurrentEnumInMps() const { return m_mps.value(getCurrentIndex()); }
    QString getCurrentEnumInKn() const { return m_kn.value(getCurrentIndex()); }
    QString getCurrentEnumInMiph() const { return m_miph.value(getCurrentIndex()); }

    static void constructList(QList<QString>& list, QString value);

private:
    // The list of a unit text, or none for a unit without list.
    const QList<QString>* listOfUnit(const QString& unit) const;

    QList<QString> m_meters;
    QList<QString> m_feet;
    QList<QString> m_fathoms;
    QList<QString> m_mps;
    QList<QString> m_kn;
    QList<QString> m_miph;
};
