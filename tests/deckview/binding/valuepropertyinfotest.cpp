/*
 * Exercises setup-side infos on BindingSetup records. It covers what ValuePropertyInfo shows in
 * each depth or speed unit and on its button, how an entry in the shown unit is converted, stored
 * and sent through the shared emitter, and how a refused entry reaches the main screen's dialog.
 * It also checks how a login check guards every writing path of value and enum infos. The last
 * slots follow changes from the source record and a ValueFromEnumPropertyInfo tracking an
 * EnumWithDifferentUnitsPropertyInfo. Display choices are reset around every slot because
 * options() is shared.
 */
#include "bindingfixture.h"
#include "testregistry.h"

#include "../widgets/testmainscreen.h"
#include "binding/enumwithdifferentunitspropertyinfo.h"
#include "binding/valuefromenumpropertyinfo.h"
#include "binding/valuepropertyinfo.h"
#include "settings/validator.h"

#include <QPushButton>
#include <QTest>

using namespace BindingTest;

// Typed settings: their texts in every unit, what an entry writes and sends,
// entries the validator refuses, and the login that protected ones need.
class ValuePropertyInfoTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetDisplayChoices(); }
    void cleanup() { resetDisplayChoices(); }

    void showsValueInChosenUnit_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("speed");
        QTest::addColumn<int>("unitIndex");
        QTest::addColumn<QString>("text");

        // Stored values are 10 m and 10 kn, so 32.8 ft, 5.5 fm, 5.1 m/s and 11.5 mi/h follow from
        // the usual factors; an integer depth still shows one decimal once converted.
        QTest::newRow("metres") << "Depth" << false << 0 << "10.0 m";
        QTest::newRow("feet") << "Depth" << false << 1 << "32.8 ft";
        QTest::newRow("fathoms") << "Depth" << false << 2 << "5.5 fm";
        QTest::newRow("knots") << "Speed" << true << 0 << "10.0 kn";
        QTest::newRow("m/s") << "Speed" << true << 1 << "5.1 m/s";
        QTest::newRow("mi/h") << "Speed" << true << 2 << "11.5 mi/h";
        QTest::newRow("integer in feet") << "DepthLimit" << false << 1 << "32.8 ft";
        QTest::newRow("text with underscores") << "Label" << false << 0 << "Start ";
    }
    void showsValueInChosenUnit()
    {
        QFETCH(QString, field);
        QFETCH(bool, speed);
        QFETCH(int, unitIndex);
        BindingSetup record;
        ValuePropertyInfo info(definitionOf(record, field.toLatin1().constData()), &record);
        QPushButton button;
        info.setButton(&button);
        info.updateGUI(); // as the setup trees do once at start

        // The unit changes after the button is attached, so both the text and the button must
        // follow the change.
        speed ? options()->setScalesSpeed(unitIndex) : options()->setScalesDepth(unitIndex);
        QTEST(info.text(), "text");
        QTEST(button.text(), "text");
    }

    // An entry in the shown unit is stored in the setting's unit and sent.
    void entryIsWrittenAndSent_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("depthUnit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("fieldText");
        QTest::addColumn<QString>("shown");

        // A float entry at 100 or more is stored with one decimal: 150.27 becomes 150.3.
        QTest::newRow("float keeps one decimal above 100")
            << "Limit" << 0 << "150.27" << "150.3" << "150.3" << "150.3 m";
        // 32.8 ft is 9.997 m, stored as 10.0, while the field itself reads back as 10.
        QTest::newRow("feet into metres") << "Depth" << 1 << "32.8" << "10.0" << "10" << "32.8 ft";
        // 33 ft is 10.06 m, cut to 10 for an integer setting, while the shown text keeps 33 ft.
        QTest::newRow("integer feet cut to whole metres") << "DepthLimit" << 1 << "33" << "10" << "10" << "33 ft";
        // Underscores are stored and sent as typed and only shown as blanks.
        QTest::newRow("text with underscores")
            << "Label" << 0 << "Port_side" << "Port_side" << "Port_side" << "Port side ";
    }
    void entryIsWrittenAndSent()
    {
        QFETCH(QString, field);
        QFETCH(int, depthUnit);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        BindingSetup record;
        ValuePropertyInfo info(definitionOf(record, field.toLatin1().constData()), &record);
        startUp(record, info);
        options()->setScalesDepth(depthUnit);
        // The spies start after startUp and the unit choice, so only the entry itself is counted.
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        QSignalSpy values(&info, &PropertyInfo::valueChanged);

        QVERIFY(info.setValueInCurrentUnit(typed));
        QCOMPARE(info.getValueInDefaultUnit(), stored);
        QTEST(record.property(field.toLatin1().constData()).toString(), "fieldText");
        QTEST(info.text(), "shown");
        QCOMPARE(sent.count(), 1);
        // The sent text names the record type and the field with its stored value, not the typed
        // one.
        QCOMPARE(sent.first().at(0).toString(),
                 QStringLiteral("Type_Setup,SingleProperty,BindingSetup,") + field + QLatin1Char('=') + stored);
        QCOMPARE(values.count(), 1);
    }

    // A refused entry shows the validator's message with the setting's name
    // on the main screen's dialog and changes nothing.
    void refusedEntryChangesNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("depthUnit");
        QTest::addColumn<QString>("typed");

        // 0.5 m lies under Depth's minimum; 400 ft, about 121.9 m, is expected to be above its
        // maximum.
        QTest::newRow("below the minimum") << "Depth" << 0 << "0.5";
        QTest::newRow("above the maximum in feet") << "Depth" << 1 << "400";
        QTest::newRow("not a number") << "Count" << 0 << "abc";
        QTest::newRow("integer out of range") << "Count" << 0 << "51";
        QTest::newRow("text the pattern refuses") << "Label" << 0 << "1234";
    }
    void refusedEntryChangesNothing()
    {
        QFETCH(QString, field);
        QFETCH(int, depthUnit);
        QFETCH(QString, typed);
        BindingSetup record;
        const QByteArray fieldName = field.toLatin1();
        ValuePropertyInfo info(definitionOf(record, fieldName.constData()), &record);
        options()->setScalesDepth(depthUnit);
        TestMainScreen screen;
        // The screen owns the button and deletes it along with itself.
        QPushButton* button = new QPushButton(&screen);
        info.setButton(button);
        const QString buttonText = button->text();
        const QVariant before = record.property(fieldName.constData());
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        QSignalSpy refused(&info, &SetupPropertyInfo::valueRefused);

        QVERIFY(!info.setValueInCurrentUnit(typed));
        // The expected message is the trimmed label, a blank and the validator's message, both on
        // the signal and in the dialog.
        const QString message = info.getNameToDisplay().trimmed() + QLatin1Char(' ')
                                + info.getValidator()->validationMessage();
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.first().at(0).toString(), message);
        QCOMPARE(screen.getCustomDialog()->labelText(), message);
        QCOMPARE(record.property(fieldName.constData()), before);
        QCOMPARE(sent.count(), 0);
        QCOMPARE(button->text(), buttonText);
    }

    // Every way an info writes a protected setting needs a valid login.
    void protectedSettingNeedsLogin_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("loggedIn");

        // Eight writing paths, each tried logged out and logged in, give sixteen rows.
        const QStringList paths{"value typed",   "value default", "choice next", "choice previous",
                                "choice index",  "choice shown",  "choice fixed", "choice limited"};
        for (const QString& path : paths) {
            QTest::newRow(qPrintable(path + QStringLiteral(", logged out"))) << path << false;
            QTest::newRow(qPrintable(path + QStringLiteral(", logged in"))) << path << true;
        }
    }
    void protectedSettingNeedsLogin()
    {
        QFETCH(QString, path);
        QFETCH(bool, loggedIn);
        BindingSetup record;
        // Guarded starts at index 2 and Draft at 2.0, the values the unchanged check compares
        // against.
        record.setGuarded(2);
        ValuePropertyInfo value(definitionOf(record, "Draft"), &record);
        EnumPropertyInfo choice(definitionOf(record, "Guarded"), &record);
        QVERIFY(value.isProtected() && choice.isProtected());
        // The login check returns the row's state for every write.
        SetupPropertyInfo::setLoginCheck([loggedIn] { return loggedIn; });
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        // loginRequired is watched on whichever info the path writes through.
        QSignalSpy asked(path.startsWith(QLatin1String("value")) ? static_cast<SetupPropertyInfo*>(&value) : &choice,
                         &SetupPropertyInfo::loginRequired);

        if (path == QLatin1String("value typed"))
            value.setValueInCurrentUnit(QStringLiteral("3.5"));
        else if (path == QLatin1String("value default"))
            value.setValueInDefaultUnit(QStringLiteral("3.5"));
        else if (path == QLatin1String("choice next"))
            choice.goToNextEnum(false);
        else if (path == QLatin1String("choice previous"))
            choice.goToPreviousEnum(false);
        else if (path == QLatin1String("choice index"))
            choice.setCurrentIndex(0);
        else if (path == QLatin1String("choice shown"))
            choice.setCurrentEnumInCurrentUnitFromDisplay(QStringLiteral("d"));
        else if (path == QLatin1String("choice fixed"))
            choice.setFixedIndex(1);
        else if (path == QLatin1String("choice limited"))
            choice.setMaximumIndex(1, true);

        // Logged in, each path sends once and moves a value away from 2 or 2.0. Logged out,
        // nothing is sent, the login is asked for once and everything stays as it was.
        QCOMPARE(sent.count(), loggedIn ? 1 : 0);
        QCOMPARE(asked.count(), loggedIn ? 0 : 1);
        const bool unchanged = record.getDraft() == 2.0 && record.getGuarded() == 2 && choice.getCurrentIndex() == 2
                               && value.getValueInDefaultUnit() == QLatin1String("2.0");
        QCOMPARE(unchanged, !loggedIn);
    }

    // Source changes: the same value twice emits once; validity alone re-emits.
    void followsSourceChanges()
    {
        BindingSetup record;
        ValuePropertyInfo info(definitionOf(record, "Depth"), &record);
        // Seeding the info with the record's current depth first means the spies see only the
        // changes below.
        info.readValueFromSourceProperty(record.getDepth());
        QSignalSpy values(&info, &PropertyInfo::valueChanged);
        QSignalSpy texts(&info, &PropertyInfo::textChanged);

        // Setting 12.0 twice emits once; marking Depth invalid and setting 12.0 again emits a
        // second time and shows -/-.
        record.setDepth(12.0);
        record.setDepth(12.0);
        QCOMPARE(values.count(), 1);
        QCOMPARE(texts.last().at(0).toString(), QStringLiteral("12.0 m"));
        record.setPropertyValid(QStringLiteral("Depth"), false);
        record.setDepth(12.0);
        QCOMPARE(values.count(), 2);
        QCOMPARE(texts.last().at(0).toString(), QStringLiteral("-/-"));
    }

    // A value that follows a choice takes choices more than 0.1 away from
    // what it shows, in the choice's unit, checked by its own bounds.
    void valueFollowsItsChoice()
    {
        BindingSetup record;
        EnumWithDifferentUnitsPropertyInfo range(definitionOf(record, "Range"), &record);
        ValueFromEnumPropertyInfo value(definitionOf(record, "HistoryValue"), &record);
        value.setEnumPropertyInfo(&range);
        record.emitAllSignals();
        QSignalSpy refused(&value, &SetupPropertyInfo::valueRefused);

        // Choice 1 writes 10.0 into HistoryValue. 10.05 lies within 0.1 of the shown 10, so the
        // entry is not taken and nothing is sent.
        range.setCurrentIndex(1);
        QCOMPARE(record.getHistoryValue(), 10.0);
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        QVERIFY(!value.setValueInCurrentUnit(QStringLiteral("10.05")));
        QCOMPARE(sent.count(), 0);

        // In feet the choice reads 30 ft, and the value follows as 30 × 0.3048 = 9.144 m, stored
        // as 9.1. Choice 3, 450 ft, becomes 137.16 m, stored as 137.0.
        options()->setScalesDepth(1);
        QCOMPARE(value.text(), QStringLiteral("30 ft"));
        QCOMPARE(record.getHistoryValue(), 9.1);
        range.setCurrentIndex(3);
        QCOMPARE(record.getHistoryValue(), 137.0);
        QCOMPARE(value.text(), QStringLiteral("450 ft"));

        // 1600 ft is beyond the value's 400 m: the choice is sent, the value is not.
        sent.clear();
        range.setCurrentIndex(4);
        // The refusal comes from the value's own bounds, and both the stored 137.0 and the shown
        // 450 ft are kept.
        QCOMPARE(refused.count(), 1);
        QCOMPARE(record.getHistoryValue(), 137.0);
        QCOMPARE(value.text(), QStringLiteral("450 ft"));
        QCOMPARE(sent.count(), 1);
    }
};

ES_TEST_DISPLAY(ValuePropertyInfoTest)
#include "valuepropertyinfotest.moc"
