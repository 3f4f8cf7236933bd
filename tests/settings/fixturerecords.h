/*
 * Declares small record classes on SerializableClass that build trees shaped like the display's
 * local setup. LocalRoot owns a DimmingContainer holding two DayDimming leaves, plus a MixedLeaf.
 * The other classes are standalone roots: one writes runtime output with validity marks, one holds
 * a default that does not convert, one has no fields, and one keeps receive stamps. Every class
 * derives from FixtureRecord, which takes its file name from the object name and passes the root's
 * tag down to each child at construction. Fields and children are declared with ES_FIELD and
 * ES_CHILD, whose definition strings give the type, name and default text.
 */
#pragma once

// Small record trees shaped like the display's local setup, used to check
// the settings model without the real setup classes.

#include "settings/serializableclass.h"
#include "settings/settingsfield.h"

#include <QDateTime>

class FixtureRecord : public SerializableClass
{
    Q_OBJECT
public:
    // The tag is settled once, here. An empty tag with a SerializableClass parent takes the
    // parent's tag; otherwise the given tag is kept, even an empty one on a root. So a parent must
    // have its tag before its children are built. The file name is built from the name, e.g.
    // "DayDimmingSetup" gives "CU_DayDimmingSetup.txt".
    FixtureRecord(QObject* parent, const QString& name, const QString& tag = QString())
        : SerializableClass(parent, name, false)
    {
        // Children carry their root's tag, as the real record kinds do.
        auto* owner = qobject_cast<SerializableClass*>(parent);
        setTypeTag(tag.isEmpty() && owner ? owner->typeTag() : tag);
        setFileName(QStringLiteral("CU_") + name + QStringLiteral(".txt"));
    }
    using SerializableClass::setTypeTag;
    // Null unless a case sets it. When set, every setDifferentDefaultValues call appends this
    // record's object name, so the list shows which records got the call and in what order.
    QStringList* hookLog = nullptr;
    void setDifferentDefaultValues() override
    {
        if (hookLog)
            hookLog->append(objectName());
    }
};

// Serves as both the day and the night leaf. EchogramColorPageA is the only field here without a
// defaultValue.
class DayDimming : public FixtureRecord
{
    Q_OBJECT
    ES_FIELD(int, ColorPalette, "type=enum name=ColorPalette defaultValue=4")
    ES_FIELD(int, Brightness, "type=value name=Brightness defaultValue=205")
    ES_FIELD(int, EchogramColorPageA, "type=enum name=EchogramColorPageA")
    ES_FIELD(int, EchogramColorPageB, "type=enum name=EchogramColorPageB defaultValue=1")
    ES_FIELD(int, EchogramColorPageC, "type=enum name=EchogramColorPageC defaultValue=3")
public:
    using FixtureRecord::FixtureRecord;
};

class DimmingContainer : public FixtureRecord
{
    Q_OBJECT
    ES_CHILD(DayDimming, DayDimmingSetup)
    ES_CHILD(DayDimming, NightDimmingSetup)
public:
    // Both leaves get this container as parent, so they take its tag, which it has already taken
    // from the root.
    DimmingContainer(QObject* parent, const QString& name)
        : FixtureRecord(parent, name)
    {
        m_DayDimmingSetup = new DayDimming(this, QStringLiteral("DayDimmingSetup"));
        m_NightDimmingSetup = new DayDimming(this, QStringLiteral("NightDimmingSetup"));
    }
};

// One field of each value kind: double, string, unsigned, bool, two lists whose defaults are
// semicolon-separated text, and a runtime date-time with no default. The two text fields are
// marked isNumeric=false.
class MixedLeaf : public FixtureRecord
{
    Q_OBJECT
    ES_FIELD(double, Level, "type=value name=Level defaultValue=10.0")
    ES_FIELD(QString, Label, "type=value name=Label isNumeric=false")
    ES_FIELD(uint, Count, "type=value name=Count defaultValue=7")
    ES_FIELD(bool, Enabled, "type=value name=Enabled defaultValue=true")
    ES_FIELD(QList<int>, Indexes, "type=value name=Indexes defaultValue=1;2;3")
    ES_FIELD(QList<QString>, Names, "type=value name=Names isNumeric=false defaultValue=a;b")
    ES_FIELD(QDateTime, Stamp, "type=runtime name=Stamp")
public:
    using FixtureRecord::FixtureRecord;
};

// Root of a three-level tree: root -> container -> day/night leaves, plus a leaf.
class LocalRoot : public FixtureRecord
{
    Q_OBJECT
    ES_CHILD(DimmingContainer, DimmingSetupContainer)
    ES_CHILD(MixedLeaf, Other)
public:
    // Has no parent, so the tag is given outright. The children are created in the body, after the
    // base has set that tag, so the container and its two leaves all carry "Type_LocalSetup".
    explicit LocalRoot(const QString& name = QStringLiteral("ESLocalSetup"))
        : FixtureRecord(nullptr, name, QStringLiteral("Type_LocalSetup"))
    {
        m_DimmingSetupContainer = new DimmingContainer(this, QStringLiteral("DimmingSetupContainer"));
        m_Other = new MixedLeaf(this, QStringLiteral("Other"));
    }
};

// A runtime-shaped record: written with validity and integrity marks.
class RuntimeRecord : public FixtureRecord
{
    Q_OBJECT
    ES_FIELD(double, DepthKeel, "type=runtime name=DepthKeel unit=m")
    ES_FIELD(int, Trip, "type=runtime name=Trip")
public:
    explicit RuntimeRecord(QObject* parent = nullptr)
        : FixtureRecord(parent, QStringLiteral("ESRuntime"), QStringLiteral("Type_Runtime"))
    {
    }
    // Sends plain serialization through serializePropertiesWithValidity, so every write of this
    // record carries the validity output.
    QString serializeProperties() override { return serializePropertiesWithValidity(); }
};

// A record whose fixed definition holds a default that does not convert.
class BrokenDefaultRecord : public FixtureRecord
{
    Q_OBJECT
    ES_FIELD(int, Good, "type=value defaultValue=3")
    ES_FIELD(int, Broken, "type=value defaultValue=abc")
public:
    using FixtureRecord::FixtureRecord;
};

// A root without fields.
class EmptyRoot : public FixtureRecord
{
    Q_OBJECT
public:
    // Has no fields and no children; its only settings are the name "Empty" and the tag "Type_X".
    EmptyRoot()
        : FixtureRecord(nullptr, QStringLiteral("Empty"), QStringLiteral("Type_X"))
    {
    }
};

// A record that keeps received stamps, as setup records do.
class StampedLeaf : public FixtureRecord
{
    Q_OBJECT
    ES_FIELD(int, Range, "type=enum name=Range")
    ES_FIELD(int, Gain, "type=value name=Gain")
    ES_FIELD(int, Mode, "type=enum name=Mode enumList=ON;off")
public:
    StampedLeaf()
        : FixtureRecord(nullptr, QStringLiteral("Stamped"), QStringLiteral("Type_Setup"))
    {
    }
    // Maps a property name to the stamp last stored for it.
    QHash<QString, qint64> stamps;
    // A name that was never stored reads as -1.
    qint64 receivedPropertyTimestamp(const QString& name) const override { return stamps.value(name, -1); }
    // Storing again under the same name overwrites the earlier stamp.
    void setReceivedPropertyTimestamp(const QString& name, qint64 stamp) override { stamps.insert(name, stamp); }
};
