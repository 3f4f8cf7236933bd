/*
 * Tests the receiving side of the alerts. TimeoutConditionEvaluator and SimpleConditionEvaluator
 * reach their alert type through the SignalExtender name registry. AlfController parses ACN
 * commands into AcmData, and AlrController reads the identifier of an ACK. A data-driven case
 * traces the timeout counter through sequences of evaluations and direct counts, with and without
 * the evaluator's own counting. FakeAlertType records each slot call as text so that a test can
 * compare the whole call sequence.
 */
#include "alerts/acmdata.h"
#include "alerts/alfcontroller.h"
#include "alerts/alrcontroller.h"
#include "alerts/basicalert.h"
#include "alerts/simpleconditionevaluator.h"
#include "alerts/singlealerttypecontroller.h"
#include "alerts/timeoutconditionevaluator.h"
#include "settings/signalextender.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

namespace
{
// Stands for an alert type registered by name.
class FakeAlertType : public QObject
{
    Q_OBJECT
public:
    // One entry per slot call, in call order, such as "raise Clock" or "text Unsync".
    QStringList calls;
public slots:
    void raiseAlert(QString source) { calls << "raise " + source; }
    void clearAlert(QString source) { calls << "clear " + source; }
    void setAlertDeactivated(bool deactivated) { calls << QString("deactivated %1").arg(deactivated); }
    void setAlertText(QString text) { calls << "text " + text; }
    void setAlertState(bool state) { calls << QString("state %1").arg(state); }
};
} // namespace

// The clock supervisor's evaluator and the receivers of alert commands and
// acknowledgements.
class AlertReceiversTest : public QObject
{
    Q_OBJECT
private slots:
    void evaluatorReachesItsAlertByName()
    {
        FakeAlertType alert;
        // The fake is registered under the name the evaluator is given. updateConnections, called
        // after the evaluator exists, makes the links by name.
        SignalExtender::getInstance()->registerObject("AlertReceiversTestAlert", &alert);
        TimeoutConditionEvaluator evaluator("AlertReceiversTestAlert", "Clock", nullptr);
        SignalExtender::getInstance()->updateConnections();

        // With the default limit, ten false evaluations raise once. The following true clears the
        // alert. The repeated text is passed on only once.
        for (int i = 0; i < 10; ++i)
            evaluator.evaluateCondition(false);
        evaluator.evaluateCondition(true);
        evaluator.changeAlertText("Unsync");
        evaluator.changeAlertText("Unsync");
        QCOMPARE(alert.calls, QStringList({ "raise Clock", "clear Clock", "text Unsync" }));
    }

    // A condition reported while its alert is switched off (identifier 0)
    // is kept and raises the alert once it is switched on.
    void reportedStateReachesTheSwitchedOffAlert_data()
    {
        QTest::addColumn<bool>("normal");
        QTest::addColumn<int>("afterSwitchOn");
        // A reported abnormal condition becomes ActiveUnacknowledged as soon as the alert gets an
        // identifier; a normal one stays Normal.
        QTest::newRow("abnormal reported") << false << int(AlertEnums::ActiveUnacknowledged);
        QTest::newRow("normal reported") << true << int(AlertEnums::Normal);
    }

    void reportedStateReachesTheSwitchedOffAlert()
    {
        QFETCH(bool, normal);
        QFETCH(int, afterSwitchOn);
        SingleAlertTypeController alert("AlertReceiversTestOffAlert", nullptr, 0, AlertEnums::Warning,
            AlertEnums::CatB, AlertEnums::WarningToWarning, true, 60);
        SimpleConditionEvaluator evaluator("AlertReceiversTestOffAlert", "Depth", nullptr);
        SignalExtender::getInstance()->updateConnections();
        // The first call changes the condition (a raise the switched-off
        // alert ignores) or repeats it; the second reports it.
        evaluator.setConditionStateNormal(normal);
        evaluator.setConditionStateNormal(normal);
        // With identifier 0 the alert stays Normal whatever was reported.
        QCOMPARE(alert.basicAlert()->alertState(), AlertEnums::Normal);
        // Giving the alert an identifier switches it on, and the kept condition is applied at
        // once.
        alert.basicAlert()->setAlertIdentifier(3033);
        QCOMPARE(int(alert.basicAlert()->alertState()), afterSwitchOn);
    }

    void counting_data()
    {
        QTest::addColumn<bool>("internalCounter");
        QTest::addColumn<bool>("onlyReport");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("calls");
        QTest::addColumn<QStringList>("signalsSeen");
        // "f" one evaluation with false, "t" one with true, "c" one count of the evaluator's own
        QTest::newRow("raised at the tenth false") << false << false << 10 << "fffffffff" << QStringList();
        QTest::newRow("raised once") << false << false << 10 << "ffffffffffff" << QStringList { "raise" };
        QTest::newRow("true clears and restarts")
            << false << false << 2 << "fftff" << QStringList({ "raise", "clear", "raise" });
        QTest::newRow("true while normal clears nothing") << false << false << 2 << "ftft" << QStringList();
        // With its own counting, evaluateCondition(false) adds nothing; only increaseCounter
        // counts, so two "c" reach limit 2.
        QTest::newRow("own counting ignores false") << true << false << 2 << "fffff" << QStringList();
        QTest::newRow("own counting raises") << true << false << 2 << "cct" << QStringList({ "raise", "clear" });
        // In report-only mode a true does not clear the raised alert.
        QTest::newRow("report only never clears") << true << true << 2 << "cct" << QStringList { "raise" };
    }

    void counting()
    {
        QFETCH(bool, internalCounter);
        QFETCH(bool, onlyReport);
        QFETCH(int, limit);
        QFETCH(QString, calls);
        QFETCH(QStringList, signalsSeen);
        // The name is not registered, so the raise and clear signals go only to the lambdas
        // connected below.
        TimeoutConditionEvaluator evaluator("AlertReceiversTestUnregistered", "Source", nullptr);
        evaluator.setUseInternalCounter(internalCounter);
        evaluator.setOnlyReportAlertState(onlyReport);
        evaluator.setTimeoutCountLimit(limit);
        QStringList seen;
        connect(&evaluator, &AlertConditionEvaluator::raiseAlert, &evaluator, [&] { seen << "raise"; });
        connect(&evaluator, &AlertConditionEvaluator::clearAlert, &evaluator, [&] { seen << "clear"; });
        for (const QChar call : calls) {
            if (call == 'c')
                evaluator.increaseCounter();
            else
                evaluator.evaluateCondition(call == 't');
        }
        QCOMPARE(seen, signalsSeen);
        // A final true always leaves the counter at 0.
        if (calls.endsWith('t'))
            QCOMPARE(evaluator.timeoutCounter(), 0);
    }

    void commandsAreParsed()
    {
        AlfController alf(nullptr, nullptr);
        // Before any command arrives, the data counts as handled.
        QVERIFY(alf.acmData()->isHandled());
        // The source is not taken from the sentence; the second argument is stored as it is.
        alf.handleAcm("$IIACN,123045.00,,3033,1,A,C*4F\r\n", "AB0001");
        AcmData* command = alf.acmData();
        QCOMPARE(command->talkerID(), QString("II"));
        QCOMPARE(command->sentenceTime(), QString("123045.00"));
        QCOMPARE(command->alertIdentifier(), 3033);
        QCOMPARE(command->alertInstance(), 1);
        QCOMPARE(command->alertCommand(), QString("A"));
        QCOMPARE(command->sentenceStatus(), QString("C"));
        QCOMPARE(command->sentenceSource(), QString("AB0001"));
        QCOMPARE(command->sentenceBody(), QString("123045.00,,3033,1,A,C"));
        // Not executed while the alert sentences are off.
        QVERIFY(!command->isHandled());

        // With alert communication on, a parsed command is marked handled. An empty instance field
        // reads as -1.
        alf.setAlfAlertCommunicationOn(true);
        alf.handleAcm("$IIACN,,,0,,S,C*00\r\n", "Serial_1");
        QCOMPARE(command->alertInstance(), -1);
        QCOMPARE(command->sentenceSource(), QString("Serial_1"));
        QVERIFY(command->isHandled());
    }

    void malformedCommandChangesOnlyTheBody()
    {
        // A body with too few fields changes only the stored body text. The parsed identifier and
        // the handled flag keep their earlier values.
        AcmData command;
        command.setData("123045.00,,3033,1,A,C");
        command.setIsHandled(true);
        command.setData("123045.00,,230,2,A");
        QCOMPARE(command.sentenceBody(), QString("123045.00,,230,2,A"));
        QCOMPARE(command.alertIdentifier(), 3033);
        QVERIFY(command.isHandled());
    }

    void acknowledgedIdentifier_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<int>("identifier");
        // The checksum and line end are ignored. An empty field, a non-number or a missing field
        // all give -1.
        QTest::newRow("with checksum") << "$IIACK,3033*4F\r\n" << 3033;
        QTest::newRow("without checksum") << "$IIACK,230" << 230;
        QTest::newRow("empty field") << "$IIACK,*00\r\n" << -1;
        QTest::newRow("no number") << "$IIACK,abc*00" << -1;
        QTest::newRow("no field") << "$IIACK" << -1;
    }

    void acknowledgedIdentifier()
    {
        QFETCH(QString, sentence);
        QFETCH(int, identifier);
        QCOMPARE(AlrController::alertIdentifierOfAck(sentence), identifier);
    }

    void controllersRegisterByName()
    {
        // Constructing the controllers registers each of them under its class name.
        AlfController alf(nullptr, nullptr);
        AlrController alr(nullptr, nullptr);
        QCOMPARE(SignalExtender::getInstance()->getObjectByName("AlfController"), &alf);
        QCOMPARE(SignalExtender::getInstance()->getObjectByName("AlrController"), &alr);
    }
};

// Registers the test class with the macro from testregistry.h.
ES_TEST(AlertReceiversTest)
#include "alertreceiverstest.moc"
