/*
 * Tests the text conversions of the alert enums and how SingleAlertTypeController reads a
 * comma-split description line. The round trip covers each value of the priority, category, state
 * and escalation enums through emumToString and back. Unknown names and out-of-range values are
 * checked separately. A data-driven test maps lines with three to nine fields onto the BasicAlert
 * they produce, including the defaults for missing fields. A last check shows that setting the
 * same text twice adds only one revision.
 */
#include "alerts/alertenums.h"
#include "alerts/basicalert.h"
#include "alerts/singlealerttypecontroller.h"
#include "testregistry.h"

#include <QTest>

using namespace AlertEnums;

// Alert names as text and the reading of description lines.
class AlertEnumsTest : public QObject
{
    Q_OBJECT
private slots:
    void namesRoundTrip()
    {
        // The loop bounds 4, 3, 6 and 4 are the number of named values these tests expect for
        // priority, category, state and escalation type.
        for (int v = 0; v < 4; ++v)
            QCOMPARE(int(alertPriorityStringToEnum(emumToString(AlertPriority(v)))), v);
        for (int v = 0; v < 3; ++v)
            QCOMPARE(int(alertCategoryStringToEnum(emumToString(AlertCategory(v)))), v);
        for (int v = 0; v < 6; ++v)
            QCOMPARE(int(alertStateStringToEnum(emumToString(AlertState(v)))), v);
        for (int v = 0; v < 4; ++v)
            QCOMPARE(int(alertEscalationTypeStringToEnum(emumToString(AlertEscalationType(v)))), v);
        QCOMPARE(emumToString(EmergencyAlarm), QString("EmergencyAlarm"));
        QCOMPARE(emumToString(ActiveResponsibilityTransferred), QString("ActiveResponsibilityTransferred"));
    }

    void unknownNames()
    {
        // An unknown name maps to one past the last named value: 4 for priority, 3 for category, 6
        // for state and 4 for escalation. The lower-case "alarm" counts as unknown.
        QCOMPARE(int(alertPriorityStringToEnum("alarm")), 4);
        QCOMPARE(int(alertPriorityStringToEnum("")), 4);
        QCOMPARE(int(alertCategoryStringToEnum("")), 3);
        QCOMPARE(int(alertStateStringToEnum("")), 6);
        QCOMPARE(int(alertEscalationTypeStringToEnum("")), 4);
        // A value outside the table has no name rather than a stray one.
        QCOMPARE(emumToString(AlertPriority(4)), QString());
        QCOMPARE(emumToString(AlertState(-1)), QString());
    }

    void descriptionLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("identifier");
        QTest::addColumn<int>("priority");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("escalation");
        QTest::addColumn<bool>("rectifiedNeedsAck");
        QTest::addColumn<int>("escalationTime");
        // Fields missing from a short line take the defaults shown here: Warning, CatB,
        // WarningToWarning, acknowledge needed, and 60 seconds.
        QTest::newRow("three fields") << "A,Text,12" << 12 << int(Warning) << int(CatB) << int(WarningToWarning) << true << 60;
        QTest::newRow("four fields") << "A,Text,12,Caution" << 12 << int(Caution) << int(CatB) << int(WarningToWarning)
                                     << true << 60;
        QTest::newRow("six fields") << "A,Text,230,Alarm,CatA,None" << 230 << int(Alarm) << int(CatA) << int(None)
                                    << true << 60;
        // Field 7 ("x") is not checked here; field 8 sets the acknowledge flag and field 9 sets
        // the escalation time.
        QTest::newRow("nine fields") << "A,Text,7,Warning,CatC,AlarmToAlarm,x,false,15" << 7 << int(Warning)
                                     << int(CatC) << int(AlarmToAlarm) << false << 15;
        // An empty priority field is read as the unknown value 4, not replaced by the default
        // Warning.
        QTest::newRow("empty priority is read") << "A,Text,7,,CatB" << 7 << 4 << int(CatB) << int(WarningToWarning)
                                                << true << 60;
    }

    void descriptionLines()
    {
        QFETCH(QString, line);
        QFETCH(int, identifier);
        QFETCH(int, priority);
        QFETCH(int, category);
        QFETCH(int, escalation);
        QFETCH(bool, rectifiedNeedsAck);
        QFETCH(int, escalationTime);
        // The line is split on commas and the controller gets a null parent.
        SingleAlertTypeController type(line.split(','), nullptr);
        const BasicAlert* alert = type.basicAlert();
        QCOMPARE(type.alertReadableName(), QString("A"));
        QCOMPARE(type.alertText(), QString("Text"));
        QCOMPARE(alert->alertIdentifier(), identifier);
        QCOMPARE(int(alert->alertPriority()), priority);
        QCOMPARE(int(alert->alertCategory()), category);
        QCOMPARE(int(alert->alertEscalationType()), escalation);
        QCOMPARE(alert->rectifiedNeedsAcknowledge(), rectifiedNeedsAck);
        // escaltionTime is static and shared by all alerts. The row after the nine-field line
        // therefore also checks that a line without field 9 sets the value back from 15 to 60.
        QCOMPARE(BasicAlert::escaltionTime(), escalationTime);
    }

    void sameTextTwiceIsOneRevision()
    {
        SingleAlertTypeController type(QString("A,Text,12").split(','), nullptr);
        type.raiseAlert("Test");
        type.setAlertText("Other");
        type.setAlertText("Other");
        // Raising gives revision 1 and the first new text gives 2. Repeating the same text leaves
        // it at 2.
        QCOMPARE(type.basicAlert()->revisionCounter(), 2);
    }
};

// Registers the test class with the macro from testregistry.h.
ES_TEST(AlertEnumsTest)
#include "alertenumstest.moc"
