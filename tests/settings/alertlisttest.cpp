/*
 * Checks the alert list in its two forms: ES_Alerts with eight records, and ES_DisplayAlerts,
 * whose descriptor adds one last line for the display's own failure alert. A list's records and
 * its AlertsDescriptor class info must agree line by line and in the same order. The cases cover
 * record defaults, the order getAlertByIndex gives after state, priority and activation time
 * change, the display's raising, clearing and acknowledging of its failure alert, and the passing
 * of a junction-box list's serialized text into a display list. Each case builds its own lists, so
 * nothing carries over between cases.
 */
#include "alerts/alertenums.h"
#include "settings/es_alerts.h"
#include "settings/es_displayalerts.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace
{
// Reads the list's AlertsDescriptor class info and splits it into one line per record.
QStringList descriptorLines(const QObject& list)
{
    const QMetaObject* meta = list.metaObject();
    const int index = meta->indexOfClassInfo("AlertsDescriptor");
    return QString::fromUtf8(meta->classInfo(index).value()).split(QLatin1Char('\n'));
}

// Names in getAlertByIndex order, which sorting() shows is the sorted order, not the table's.
QStringList recordNames(ES_Alerts& list)
{
    QStringList names;
    for (int i = 0; i < list.getAlertCount(); ++i)
        names.append(list.getAlertByIndex(i)->objectName());
    return names;
}

// The default null time leaves the record without an activation time.
void setAlert(SerializableAlertInfo* alert, int state, int priority, const QDateTime& time = QDateTime())
{
    alert->setAlertState(state);
    alert->setAlertPriority(priority);
    alert->setTimeOfActiveUnack(time);
}
} // namespace

class AlertListTest : public QObject
{
    Q_OBJECT
private slots:
    // The program's role picks the list: nine records on the display, eight
    // (no display error, neither as field nor in the descriptor) on the junction box.
    void roleChoosesTheList()
    {
        std::unique_ptr<ES_Alerts> list(ES_Alerts::create(nullptr, "ESAlerts"));
        // The role is read at run time, so the case checks whichever form this process builds.
        const bool display = SystemInformation::instance().isSoftwareCU();
        QCOMPARE(list->getAlertCount(), display ? 9 : 8);
        // On the junction box AlertDisplayError exists neither as a property nor as a record.
        QCOMPARE(list->metaObject()->indexOfProperty("AlertDisplayError") >= 0, display);
        QCOMPARE(descriptorLines(*list).size(), display ? 9 : 8);
        QCOMPARE(list->displayErrorAlert() != nullptr, display);
        QCOMPARE(list->typeTag(), QString("Type_Alert"));
    }

    // The descriptor lines are read by position and matched to the records by order.
    void descriptorMatchesRecords()
    {
        ES_DisplayAlerts list(nullptr, "ESAlerts");
        const QStringList lines = descriptorLines(list);
        const QStringList names = recordNames(list);
        QCOMPARE(lines.size(), names.size());
        for (int i = 0; i < lines.size(); ++i) {
            // Six fields: name, text, a number, then priority, category and escalation, each
            // checked against its enum's strings.
            const QStringList fields = lines.at(i).split(QLatin1Char(','));
            QCOMPARE(fields.size(), 6);
            QCOMPARE(fields.at(0), names.at(i));
            QVERIFY(AlertEnums::AlertPriorityStringValues.contains(fields.at(3)));
            QVERIFY(AlertEnums::AlertCategoryStringValues.contains(fields.at(4)));
            QVERIFY(AlertEnums::AlertEscalationTypeStringValues.contains(fields.at(5)));
        }
        QCOMPARE(lines.first(), QString("AlarmShallow,Shallow Water-Depth Below Keel <,230,Alarm,CatA,None"));
        // The last line belongs to the display's own record.
        QCOMPARE(lines.last(), QString("AlertDisplayError,KX40 Comms Fail,10459,Warning,CatB,WarningToAlarm"));
        ES_Alerts junctionBoxList(nullptr, "ESAlerts");
        // The junction box's descriptor is the display's without its last line.
        QCOMPARE(descriptorLines(junctionBoxList), lines.mid(0, 8));
    }

    void recordsStartNormalAndValid()
    {
        // Made just before the alert so the expected ID can be computed from it: the alert's is
        // expected to be one past the probe's plus 4000.
        RuntimeSerializableClass probe(nullptr, "Probe", false);
        SerializableAlertInfo alert(nullptr, "AlarmShallow");
        QCOMPARE(alert.getID(), probe.getID() + 1 + 4000);
        QCOMPARE(alert.typeTag(), QString("Type_Alert"));
        QCOMPARE(alert.getAlertState(), int(AlertEnums::Normal));
        QCOMPARE(alert.getAlertInstanceNumber(), 0);
        QCOMPARE(alert.getAlertPriority(), 0);
        QVERIFY(alert.getTimeOfActiveUnack().isNull());
        // The escalation counter is read directly and must start at 0.
        QCOMPARE(alert.m_buzzerEscalationCounter, 0);

        ES_DisplayAlerts list(nullptr, "ESAlerts");
        // Records read as valid from the start, before any value has been received.
        QVERIFY(list.getAlertDeep()->propertyIsValid("AlertState"));
        QVERIFY(list.getAlertDisplayError()->propertyIsValid("TimeOfActiveUnack"));
    }

    void sorting_data()
    {
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<QList<int>>("priorities");
        QTest::addColumn<QList<int>>("minutes"); // activation time, -1 = none
        QTest::addColumn<QStringList>("expectedHead");
        // States by number, as the other cases show: 0 active unacknowledged, 1 silenced, 2
        // rectified unacknowledged, 3 active acknowledged, 5 normal.
        QTest::newRow("fresh list keeps table order")
            << QList<int> { 5, 5, 5 } << QList<int> { 0, 0, 0 } << QList<int> { -1, -1, -1 }
            << QStringList { "AlarmShallow", "AlertDeep", "AlertBottomLost" };
        // With state 0 and priority 1 for both, minute 20 beats minute 10, so AlertDeep goes
        // first.
        QTest::newRow("equal state and priority: latest activation first")
            << QList<int> { 0, 0, 5 } << QList<int> { 1, 1, 0 } << QList<int> { 10, 20, -1 }
            << QStringList { "AlertDeep", "AlarmShallow", "AlertBottomLost" };
        // Same state and time: priority 0 goes ahead of priority 1.
        QTest::newRow("equal state: lower priority value first")
            << QList<int> { 0, 0, 5 } << QList<int> { 1, 0, 0 } << QList<int> { 10, 10, -1 }
            << QStringList { "AlertDeep", "AlarmShallow", "AlertBottomLost" };
        // An active record (state 0) is lifted ahead of a normal one (5) placed above it in the
        // table.
        QTest::newRow("active before normal")
            << QList<int> { 5, 0, 5 } << QList<int> { 0, 1, 0 } << QList<int> { -1, 10, -1 }
            << QStringList { "AlertDeep", "AlarmShallow", "AlertBottomLost" };
        // Silenced (1) at the head keeps its place ahead of an unacknowledged record activated
        // later.
        QTest::newRow("silenced head stays before unacknowledged")
            << QList<int> { 1, 0, 5 } << QList<int> { 0, 0, 0 } << QList<int> { 10, 20, -1 }
            << QStringList { "AlarmShallow", "AlertDeep", "AlertBottomLost" };
        // With priority 2 the active record is not lifted, so table order stays.
        QTest::newRow("active caution not moved ahead of another state")
            << QList<int> { 5, 0, 5 } << QList<int> { 0, 2, 0 } << QList<int> { -1, 10, -1 }
            << QStringList { "AlarmShallow", "AlertDeep", "AlertBottomLost" };
    }
    void sorting()
    {
        QFETCH(QList<int>, states);
        QFETCH(QList<int>, priorities);
        QFETCH(QList<int>, minutes);
        QFETCH(QStringList, expectedHead);
        const QDateTime base(QDate(2023, 3, 5), QTime(12, 0), Qt::UTC);
        // Built directly, ES_Alerts has eight records whatever the role.
        ES_Alerts list(nullptr, "ESAlerts");
        const QList<SerializableAlertInfo*> first
            = { list.getAlarmShallow(), list.getAlertDeep(), list.getAlertBottomLost() };
        for (int i = 0; i < first.size(); ++i)
            setAlert(first[i], states[i], priorities[i], minutes[i] < 0 ? QDateTime() : base.addSecs(60 * minutes[i]));
        QCOMPARE(recordNames(list).mid(0, 3), expectedHead);
        QCOMPARE(list.getAlertCount(), 8);
        // Indices outside 0..7 give null instead of a record.
        QCOMPARE(list.getAlertByIndex(8), nullptr);
        QCOMPARE(list.getAlertByIndex(-1), nullptr);
    }

    void acknowledgeCommsFailure_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        // Acknowledging moves active unacknowledged (0) to active acknowledged (3) and rectified
        // unacknowledged (2) to normal (5); other states stay.
        QTest::newRow("active unacknowledged") << 0 << 3;
        QTest::newRow("rectified unacknowledged") << 2 << 5;
        QTest::newRow("normal stays") << 5 << 5;
        QTest::newRow("silenced stays") << 1 << 1;
    }
    void acknowledgeCommsFailure()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        ES_DisplayAlerts list(nullptr, "ESAlerts");
        list.getAlertDisplayError()->setAlertState(before);
        QSignalSpy redraw(&list, &ES_Alerts::dataReceivedFromCommunication);
        list.ackCommsToKX40FailureAlert();
        QCOMPARE(list.getAlertDisplayError()->getAlertState(), after);
        // The list asks for one redraw even when the state does not change.
        QCOMPARE(redraw.count(), 1);
    }

    void raiseAndClearCommsFailure()
    {
        ES_DisplayAlerts list(nullptr, "ESAlerts");
        list.getAlertDeep()->setAlertState(AlertEnums::ActiveSilenced);
        // Raising the failure returns other records to Normal, shown here with a silenced
        // AlertDeep.
        list.raiseCommsToKX40FailureAlert();
        QCOMPARE(list.getAlertDeep()->getAlertState(), int(AlertEnums::Normal));
        SerializableAlertInfo* comms = list.getAlertDisplayError();
        QCOMPARE(comms->getAlertText(), QString("Comms Fail"));
        QCOMPARE(comms->getAlertPriority(), int(AlertEnums::Warning));
        QCOMPARE(comms->getAlertState(), int(AlertEnums::ActiveUnacknowledged));
        // Cleared while unacknowledged, the record stays rectified and waits for an
        // acknowledgement.
        list.clearCommsToKX40FailureAlert();
        QCOMPARE(comms->getAlertState(), int(AlertEnums::RectifiedUnacknowledged));
        comms->setAlertState(AlertEnums::ActiveAcknowledged);
        list.clearCommsToKX40FailureAlert();
        // Cleared after acknowledgement, it goes straight to Normal.
        QCOMPARE(comms->getAlertState(), int(AlertEnums::Normal));
    }

    void clearOnDisplayTouchesOnlyActiveAlerts()
    {
        ES_DisplayAlerts list(nullptr, "ESAlerts");
        list.getAlertDeep()->setAlertState(AlertEnums::ActiveAcknowledged);
        QSignalSpy deep(list.getAlertDeep(), &SerializableAlertInfo::AlertStateChanged);
        QSignalSpy shallow(list.getAlarmShallow(), &SerializableAlertInfo::AlertStateChanged);
        // A Normal record is not set again, so it emits no AlertStateChanged.
        list.clearAlertsOnDisplay();
        QCOMPARE(list.getAlertDeep()->getAlertState(), int(AlertEnums::Normal));
        QCOMPARE(deep.count(), 1);
        QCOMPARE(shallow.count(), 0);
    }

    // The junction box's eight-record text fills the display's list; the
    // display's own alert is left alone. A refused text still makes the alert
    // widget redraw.
    void receivedTextsReachTheDisplay()
    {
        ES_Alerts sender(nullptr, "ESAlerts");
        sender.getAlertDeep()->setAlertState(AlertEnums::ActiveUnacknowledged);
        sender.getAlertDeep()->setAlertPriority(AlertEnums::Warning);
        sender.getAlertDeep()->setAlertText("Deep Water-Depth Below Keel >");
        sender.getAlertDeep()->setTimeOfActiveUnack(QDateTime(QDate(2023, 3, 5), QTime(14, 7, 9), Qt::UTC));
        // Serialized from the junction-box list, so the text carries no AlertDisplayError.
        QString text = sender.serializeProperties();
        QVERIFY(text.startsWith("Type_Alert,"));
        QVERIFY(!text.contains("AlertDisplayError"));

        ES_DisplayAlerts receiver(nullptr, "ESAlerts");
        // Set beforehand so that its survival shows the received text left the display's own
        // record alone.
        receiver.getAlertDisplayError()->setAlertText("Comms Fail");
        QSignalSpy redraw(&receiver, &ES_Alerts::dataReceivedFromCommunication);
        QVERIFY(receiver.deserializePropertiesFromCommunication(text));
        QCOMPARE(receiver.getAlertDeep()->getAlertState(), int(AlertEnums::ActiveUnacknowledged));
        QCOMPARE(receiver.getAlertDeep()->getAlertText(), QString("Deep Water-Depth Below Keel >"));
        QCOMPARE(
            receiver.getAlertDeep()->getTimeOfActiveUnack(), QDateTime(QDate(2023, 3, 5), QTime(14, 7, 9), Qt::UTC));
        QCOMPARE(receiver.getAlertDisplayError()->getAlertText(), QString("Comms Fail"));
        QCOMPARE(redraw.count(), 1);

        // A single property updates one field; state 3 is active acknowledged.
        QVERIFY(receiver.deserializeSingleProperty("Type_Alert,SingleProperty,ESAlerts,AlertDeep,AlertState=3"));
        QCOMPARE(receiver.getAlertDeep()->getAlertState(), int(AlertEnums::ActiveAcknowledged));
        // AckFromDisplay belongs to the list itself, not to a record.
        QVERIFY(receiver.deserializeSingleProperty("Type_Alert,SingleProperty,ESAlerts,AckFromDisplay=Comms Fail"));
        QCOMPARE(receiver.getAckFromDisplay(), QString("Comms Fail"));

        // A text with the type tag and no content is refused, yet the redraw count still rises to
        // 2.
        QString broken = "Type_Alert,,";
        QVERIFY(!receiver.deserializePropertiesFromCommunication(broken));
        QCOMPARE(redraw.count(), 2);
    }
};

ES_TEST(AlertListTest)
#include "alertlisttest.moc"
