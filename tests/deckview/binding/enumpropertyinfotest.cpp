/*
 * Exercises choice bindings built from BindingSetup definitions. An EnumPropertyInfo steps, sets
 * and limits the index of its record's field. It writes the new index back to the record and sends
 * it as a single-property text through the shared emitter. EnumWithDifferentUnitsPropertyInfo also
 * takes its shown list from the global depth scale, which is why init and cleanup both reset it.
 */
#include "bindingfixture.h"
#include "testregistry.h"

#include "binding/enumpropertyinfo.h"
#include "binding/enumwithdifferentunitspropertyinfo.h"

#include <QPushButton>
#include <QTest>

using namespace BindingTest;

// Choices: stepping with wrap-around, skipped and limited choices, inverted
// buttons, display forms, and lists that follow the depth unit.
class EnumPropertyInfoTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetDisplayChoices(); }
    void cleanup() { resetDisplayChoices(); }

    // Columns are the field, the start index, the invalid indexes, the maximum index (-1 in rows
    // without a limit), the step, the expected index and whether a text is sent. Choice has five
    // entries, 0 to 4.
    void steps_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("invalid");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("sent");

        const QList<int> none;
        QTest::newRow("next wraps to the first") << "Choice" << 4 << none << -1 << "next" << 0 << true;
        QTest::newRow("previous wraps to the last") << "Choice" << 0 << none << -1 << "previous" << 4 << true;
        QTest::newRow("next skips invalid choices") << "Choice" << 0 << QList<int>{1, 2} << -1 << "next" << 3 << true;
        QTest::newRow("previous skips invalid choices")
            << "Choice" << 0 << QList<int>{4, 3} << -1 << "previous" << 2 << true;
        // With maximum 2, next from 2 wraps to 0 rather than going on to 3.
        QTest::newRow("next wraps at the limit") << "Choice" << 2 << none << 2 << "next" << 0 << true;
        // With nothing valid to move to, the index stays put and no text goes out.
        QTest::newRow("every choice invalid") << "Choice" << 1 << QList<int>{0, 1, 2, 3, 4} << -1 << "next" << 1
                                              << false;
        QTest::newRow("every choice invalid, backwards")
            << "Choice" << 1 << QList<int>{0, 1, 2, 3, 4} << -1 << "previous" << 1 << false;
        // From 3, above the limit of 1, both allowed entries are invalid, so the index stays at 3
        // and nothing is sent.
        QTest::newRow("every choice below the limit invalid")
            << "Choice" << 3 << QList<int>{0, 1} << 1 << "next" << 3 << false;
        // Single has one entry, so next lands on the same index and still sends it.
        QTest::newRow("single choice still sends") << "Single" << 0 << none << -1 << "next" << 0 << true;
        // Range is marked invertedNextAndPrevious. Next from 2 goes to 1 and previous goes to 3,
        // while goToNextEnum(true) steps to 3 regardless.
        QTest::newRow("inverted main button steps back") << "Range" << 2 << none << -1 << "next" << 1 << true;
        QTest::newRow("inverted reverse button steps on") << "Range" << 2 << none << -1 << "previous" << 3 << true;
        QTest::newRow("inversion ignored") << "Range" << 2 << none << -1 << "next ignoring inversion" << 3 << true;
    }
    void steps()
    {
        QFETCH(QString, field);
        QFETCH(int, start);
        QFETCH(QList<int>, invalid);
        QFETCH(int, maximum);
        QFETCH(QString, step);
        QFETCH(int, index);
        QFETCH(bool, sent);
        BindingSetup record;
        const QByteArray name = field.toLatin1();
        // The record holds the start index before the info is built, so the info starts from it.
        record.setProperty(name.constData(), start);
        EnumPropertyInfo info(definitionOf(record, name.constData()), &record);
        info.setListOfInvalidIndexes(invalid, false);
        info.setMaximumIndex(maximum, false);
        // The spy is made after the setup calls, so only a text sent by the step is counted.
        QSignalSpy sentTexts(SerializableClass::emitter(), &SignalEmitter::signalEmitString);

        if (step == QLatin1String("next"))
            info.goToNextEnum(false);
        else if (step == QLatin1String("previous"))
            info.goToPreviousEnum(false);
        else
            info.goToNextEnum(true);

        QCOMPARE(info.getCurrentIndex(), index);
        QCOMPARE(record.property(name.constData()).toInt(), index);
        QCOMPARE(sentTexts.count(), sent ? 1 : 0);
        if (sent)
            QCOMPARE(sentTexts.first().at(0).toString(), QStringLiteral("Type_Setup,SingleProperty,BindingSetup,")
                                                             + field + QLatin1Char('=') + QString::number(index));
    }

    void choosesAndLimits()
    {
        BindingSetup record;
        record.setChoice(3);
        EnumPropertyInfo info(definitionOf(record, "Choice"), &record);
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);

        // The record already holds index 3, so nothing is sent.
        info.setCurrentIndex(3);
        QCOMPARE(sent.count(), 0);
        // 5 is past the last entry, 4, so the index becomes 0. This change is the one text counted
        // below.
        info.setCurrentIndex(5);
        QCOMPARE(info.getCurrentIndex(), 0);
        // Text that matches no shown choice leaves the index at 0 and sends nothing.
        info.setCurrentEnumInCurrentUnitFromDisplay(QStringLiteral("Not a choice"));
        QCOMPARE(record.getChoice(), 0);
        QCOMPARE(sent.count(), 1);
        // Shown forms turn one underscore into a space and two into one. So "A_B" is entry 4,
        // "A__B", and "Alr_and_Man" shows as "Alr and Man".
        info.setCurrentEnumInCurrentUnitFromDisplay(QStringLiteral("A_B"));
        QCOMPARE(info.getCurrentIndex(), 4);
        // Limiting to 2 moves the index from 4 to 0 and sends it as the third text. The shown list
        // keeps entries 0 to 2.
        info.setMaximumIndex(2, true);
        QCOMPARE(info.getCurrentIndex(), 0);
        QCOMPARE(sent.count(), 3);
        QCOMPARE(info.getEnumListInCurrentUnitToDisplay(), (QList<QString>{"Alr and Man", "Basic", "Other"}));
        // Marking 0 and 1 invalid moves the index to 2, the only entry left within the limit.
        info.addListOfInvalidIndexes({0, 1}, true);
        QCOMPARE(info.getCurrentIndex(), 2);
        QCOMPARE(info.getEnumListInDefaultUnit(), QList<QString>{"Other"});
        // With no limit and entry 0 valid again, only Basic, still invalid, is missing.
        info.setMaximumIndex(-1, false);
        info.removeInvalidIndex(0);
        QCOMPARE(info.getEnumListInDefaultUnit(), (QList<QString>{"Alr_and_Man", "Other", "All", "A__B"}));
    }

    void showsChoiceAndFollowsSource()
    {
        BindingSetup record;
        // 7 is outside the list, so the info starts at 0. Its button shows the shown form followed
        // by a space.
        record.setChoice(7);
        EnumPropertyInfo info(definitionOf(record, "Choice"), &record);
        QPushButton button;
        info.setButton(&button);
        QCOMPARE(info.getCurrentIndex(), 0);
        QCOMPARE(button.text(), QStringLiteral("Alr and Man "));
        QSignalSpy values(&info, &PropertyInfo::valueChanged);

        record.setChoice(4);
        // The second identical write gives no second valueChanged.
        record.setChoice(4);
        QCOMPARE(values.count(), 1);
        QCOMPARE(values.first().at(0).toString(), QStringLiteral("A_B"));
        QCOMPARE(button.text(), QStringLiteral("A_B "));
        // Once the field is invalid, the same value 4 sends valueChanged again and the button
        // shows "-/-".
        record.setPropertyValid(QStringLiteral("Choice"), false);
        record.setChoice(4);
        QCOMPARE(values.count(), 2);
        QCOMPARE(button.text(), QStringLiteral("-/-"));
    }

    void listFollowsDepthUnit_data()
    {
        // Each row pairs a depth scale index with the first Range entry shown in that unit: 5 m,
        // 15 ft or 2 fm. Entry 3 in the default unit stays "137" on every scale.
        QTest::addColumn<int>("unitIndex");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("heldEntry");

        QTest::newRow("metres") << 0 << "5 m" << "137";
        QTest::newRow("feet") << 1 << "15 ft" << "137";
        QTest::newRow("fathoms") << 2 << "2 fm" << "137";
    }
    void listFollowsDepthUnit()
    {
        QFETCH(int, unitIndex);
        BindingSetup record;
        EnumWithDifferentUnitsPropertyInfo info(definitionOf(record, "Range"), &record);
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);

        options()->setScalesDepth(unitIndex);
        QTEST(info.text(), "text");
        QTEST(info.getEnumInDefaultUnit(3), "heldEntry");
        // A scale change alters only what is shown; the index stays 0 and nothing is sent.
        QCOMPARE(info.getCurrentIndex(), 0);
        QCOMPARE(sent.count(), 0);
    }

    // A choice that is not in the list writes nothing.
    void unknownChoiceKeepsIndex()
    {
        BindingSetup record;
        EnumWithDifferentUnitsPropertyInfo info(definitionOf(record, "Range"), &record);
        options()->setScalesDepth(1);
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        // 16 is not in the feet list of 15, 30, 60, 450 and 1600.
        info.setCurrentEnumInCurrentUnit(QStringLiteral("16"));
        QCOMPARE(sent.count(), 0);
        QCOMPARE(info.getCurrentIndex(), 0);
        QCOMPARE(info.getCurrentEnumInFeet(), QStringLiteral("15"));
    }
};

ES_TEST_DISPLAY(EnumPropertyInfoTest)
#include "enumpropertyinfotest.moc"
