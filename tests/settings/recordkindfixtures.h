/*
 * Declares the fixture trees used by the record-kind tests: a setup root with two unit leaves, a
 * local root with two dimming leaves, and a runtime record. Fields come from ES_FIELD with a
 * definition string giving name, type and factory default, children from ES_CHILD, whose members
 * the root constructors fill. Both roots build their children first, then run the recursive
 * default pass with no exclusions and mark the fields valid, so each test starts from a filled
 * tree.
 */
#pragma once

// Small trees of the three record kinds, shaped like the junction-box setup,
// the display's dimming setup and the runtime values.

#include "settings/localserializableclass.h"
#include "settings/runtimeserializableclass.h"
#include "settings/settingsfield.h"
#include "settings/setupserializableclass.h"

// A unit setup leaf with the kinds of fields that reach it from outside.
class KindUnitSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(QString, SystemName, "type=value name=SystemName isNumeric=false defaultValue=TKA100")
    ES_FIELD(uint, KX40SerialNumber, "type=value name=KX40SerialNumber defaultValue=99999")
    ES_FIELD(QString, SoftwareVersion, "type=value name=SoftwareVersion isNumeric=false defaultValue=NOT_DEFINED")
    ES_FIELD(int, Group, "type=enum name=Group enumList=MISC;TGTD;SATD;NAVD;VDRD;RCOM;TIME;PROP defaultValue=3")
    ES_FIELD(double, AlarmShallow, "type=value name=AlarmShallow defaultValue=10.0")
public:
    // Leaves take their parent so the root owns them, and their name is the part of a text that
    // addresses them, such as KX40Setup.
    KindUnitSetup(QObject* parent, const QString& name)
        : SetupSerializableClass(parent, name)
    {
    }
};

// A setup root with two leaves, filled with its factory values, all valid.
class KindSetupRoot : public SetupSerializableClass
{
    Q_OBJECT
    ES_CHILD(KindUnitSetup, KX40Setup)
    ES_CHILD(KindUnitSetup, AlertSetup)
public:
    explicit KindSetupRoot(const QString& name = QStringLiteral("ESSetup"))
        : SetupSerializableClass(nullptr, name)
    {
        // Children must exist before the recursive default pass, or they would keep no defaults.
        m_KX40Setup = new KindUnitSetup(this, QStringLiteral("KX40Setup"));
        m_AlertSetup = new KindUnitSetup(this, QStringLiteral("AlertSetup"));
        setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        // Called after the defaults, so the validity flags describe filled values.
        populateValidityHash(true);
    }
};

class KindDimmingSetup : public LocalSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, ColorPalette, "type=enum name=ColorPalette defaultValue=4")
    ES_FIELD(int, Brightness, "type=value name=Brightness defaultValue=205")
public:
    KindDimmingSetup(QObject* parent, const QString& name)
        : LocalSerializableClass(parent, name)
    {
    }
};

class KindLocalRoot : public LocalSerializableClass
{
    Q_OBJECT
    ES_CHILD(KindDimmingSetup, DayDimmingSetup)
    ES_CHILD(KindDimmingSetup, NightDimmingSetup)
public:
    KindLocalRoot()
        : LocalSerializableClass(nullptr, QStringLiteral("ESLocalSetup"))
    {
        // Named like the CU_ files the local tests expect, such as CU_DayDimmingSetup.txt.
        m_DayDimmingSetup = new KindDimmingSetup(this, QStringLiteral("DayDimmingSetup"));
        m_NightDimmingSetup = new KindDimmingSetup(this, QStringLiteral("NightDimmingSetup"));
        setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        populateValidityHash(true);
    }
};

// No definition here has a defaultValue, so an unset DepthKeel serializes with an empty value.
class KindRuntime : public RuntimeSerializableClass
{
    Q_OBJECT
    ES_FIELD(double, DepthKeel, "type=runtime name=DepthKeel unit=m")
    ES_FIELD(int, Trip, "type=runtime name=Trip")
public:
    explicit KindRuntime(QObject* parent = nullptr)
        : RuntimeSerializableClass(parent, QStringLiteral("ESRuntime"), false)
    {
    }
};
