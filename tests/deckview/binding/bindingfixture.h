/*
 * Supplies the records and helpers the binding tests build on. BindingSetup holds setup fields
 * whose definition strings give type, validator, unit and choice lists, and it starts them at
 * fixed values. BindingRuntime holds runtime values that a test feeds in through receive(). The
 * BindingTest helpers reset display units and login in the global options setup, strip a field
 * definition into the form the info classes take, and turn a thrown SettingsError into its message
 * text.
 */
#pragma once

#include "binding/setuppropertyinfo.h"
#include "nmea/signalemitter.h"
#include "settings/esdataclass.h"
#include "settings/esoptionssetup.h"
#include "settings/essetup.h"
#include "settings/runtimeserializableclass.h"
#include "settings/settingserror.h"
#include "settings/settingsfield.h"
#include "settings/setupserializableclass.h"

#include <QMetaClassInfo>
#include <QSignalSpy>

#include <algorithm>

// Settings the display binds to: typed values in every unit kind, texts,
// choices, a protected value and a protected choice.
class BindingSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(double, Depth,
             "type=value name=Depth nameToDisplay=Alarm_Shallow_(Keel) validator=float;1.0;100.0 unit=m "
             "measurement=depth changeable=true")
    ES_FIELD(double, Limit, "type=value name=Limit validator=float;0.0;1000.0 unit=m measurement=depth changeable=true")
    ES_FIELD(double, Speed, "type=value name=Speed validator=float;0.0;100.0 unit=kn measurement=speed changeable=true")
    ES_FIELD(int, DepthLimit, "type=value name=DepthLimit validator=int;0;1000 unit=m measurement=depth changeable=true")
    ES_FIELD(int, Count, "type=value name=Count validator=int;0;50")
    ES_FIELD(QString, Label, "type=value name=Label isNumeric=false validator=regex;[A-Za-z_]{1,12}")
    ES_FIELD(double, Draft,
             "type=value name=Draft validator=float;0.0;50.0 unit=m measurement=depth changeable=true isProtected=true")
    ES_FIELD(double, HistoryValue,
             "type=valueFromEnum name=HistoryValue unit=m measurement=depth changeable=true validator=float;0;400")
    ES_FIELD(int, Choice, "type=enum name=Choice enumList=Alr_and_Man;Basic;Other;All;A__B")
    ES_FIELD(int, Single, "type=enum name=Single enumList=Only")
    ES_FIELD(int, Guarded, "type=enum name=Guarded enumList=a;b;c;d isProtected=TRUE")
    ES_FIELD(int, Range,
             "type=enumWithDifferentUnits name=Range unit=m measurement=depth changeable=true "
             "invertedNextAndPrevious=true enumList=5;10;20;137;500 enumListMeters=5;10;20;137;500 "
             "enumListFeet=15;30;60;450;1600 enumListFathoms=2;5;10;75;270")
public:
    explicit BindingSetup(QObject* parent = nullptr)
        : SetupSerializableClass(parent, QStringLiteral("BindingSetup"))
    {
        // The validity table is filled, with true, before any starting value is set.
        populateValidityHash(true);
        setDepth(10.0);
        setLimit(20.0);
        setSpeed(10.0);
        setDepthLimit(10);
        setLabel(QStringLiteral("Start"));
        setDraft(2.0);
        setHistoryValue(50.0);
    }
};

// Runtime values as the junction box publishes them.
class BindingRuntime : public RuntimeSerializableClass
{
    Q_OBJECT
    ES_FIELD(double, DepthBelowKeel, "type=runtime name=DepthBelowKeel unit=m measurement=depth changeable=true")
    ES_FIELD(double, SpeedOverGround, "type=runtime name=SpeedOverGround unit=kn measurement=speed changeable=true")
    ES_FIELD(double, Distance, "type=runtime name=Distance unit=NM measurement=distance numberOfDecimals=3")
    ES_FIELD(double, LatitudePosition, "type=runtime name=LatitudePosition")
    ES_FIELD(double, Heading, "type=runtime name=Heading unit=° numberOfDecimals=0")
    ES_FIELD(QString, DateText, "type=runtime name=DateText")
    ES_FIELD(double, Supply, "type=runtime name=Supply unit=V validator=float;21.0;28")
public:
    explicit BindingRuntime(QObject* parent = nullptr)
        : RuntimeSerializableClass(parent, QStringLiteral("BindingRuntime"), false)
    {
        // Here the table gets false, the opposite of BindingSetup; receive() marks each value
        // valid before it writes it.
        populateValidityHash(false);
    }

    // A value as it arrives: valid, then written.
    void receive(const char* name, const QVariant& value)
    {
        // setPropertyValid takes the name as a QString, while setProperty takes the raw Latin-1
        // name.
        setPropertyValid(QString::fromLatin1(name), true);
        setProperty(name, value);
    }
};

namespace BindingTest {

inline ESOptionsSetup* options()
{
    // The options setup is one global object, so a display choice made through it carries into
    // later tests until resetDisplayChoices runs again.
    return ESDataClass::instance()->getESSetup()->getSetupSetup()->getOptionsSetup();
}

// Units shown in metres and knots, automatic functions off, no login.
inline void resetDisplayChoices()
{
    // Index 0 of each scale. The enum tests use 1 for feet and 2 for fathoms on the depth scale.
    options()->setScalesDepth(0);
    options()->setScalesSpeed(0);
    options()->setAutoFunctions(1);
    // A default-constructed LoginCheck replaces whatever check a test installed.
    SetupPropertyInfo::setLoginCheck(SetupPropertyInfo::LoginCheck());
}

// The definition of a field as the info trees hand it over: without "type=".
inline QString definitionOf(const QObject& record, const char* field)
{
    const QMetaObject* meta = record.metaObject();
    // The field's definition string is read from the class info stored under the field's name.
    const QString text = QString::fromUtf8(meta->classInfo(meta->indexOfClassInfo(field)).value());
    QStringList items = text.split(QLatin1Char(' '));
    // Each item starting with "type=" is dropped wherever it stands, so "type=enum name=Single
    // enumList=Only" becomes "name=Single enumList=Only". Items are split and joined again on
    // single spaces.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const QString& item) { return item.startsWith(QLatin1String("type=")); }),
                items.end());
    return items.join(QLatin1Char(' '));
}

// What the display does once at start: every setting reports its value,
// then every info refreshes.
inline void startUp(SerializableClass& record, PropertyInfo& info)
{
    record.emitAllSignals();
    info.updateGUI();
}

// The text of the exception a construction raises, empty when none.
template <typename Build>
QString failureOf(Build build)
{
    // Only SettingsError is caught, and any other exception reaches the test. A build that returns
    // normally gives an empty string.
    try {
        build();
    } catch (const SettingsError& error) {
        return error.message();
    }
    return QString();
}

} // namespace BindingTest
