/*
 * Tests the transducer connector plan and the transducer frequency selector against the transducer
 * setups in SetupTree. The fixture f builds the main window in init and destroys it in cleanup;
 * the plan is placed on its screen. Positions are written to a transducer setup and then pushed to
 * the plan with the Position info's updateGUI, and the connectors' labels are read back as a
 * name-to-text map. From the checks, positions 0, 1, 2 and 3 land on Fwd, Aft, Port and Strb
 * connectors. Once logged in, a tap that selects a labelled connector followed by a tap on another
 * connector moves the transducer and sends one Position line.
 */
#include "essetupfixture.h"
#include "testregistry.h"

#include "binding/setuppropertyinfo.h"
#include "screens/runtimescreens.h"
#include "settings/esoptionssetup.h"
#include "settings/estransducersetup.h"
#include "setup/transducerfrequencyselector.h"
#include "setup/transducerselectwidget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTimer>

using namespace EsSetupTest;

namespace {
using Labels = QMap<QString, QString>;

// Connector name → label, for the labelled connectors.
Labels labelsOf(const TransducerSelectWidget* plan)
{
    // Connectors without text are left out, so an empty map means no connector is labelled.
    Labels labels;
    for (QAbstractButton* connector : plan->connectors()) {
        if (!connector->text().isEmpty())
            labels.insert(connector->objectName(), connector->text());
    }
    return labels;
}

// Looks up the Position enum info of one transducer, e.g. transducer 2 uses group
// "TransducerSetup2".
EnumPropertyInfo* positionInfo(int transducer)
{
    return setupEnum(QStringLiteral("Position"), QStringLiteral("TransducerSetup%1").arg(transducer));
}
EnumPropertyInfo* frequencyInfo(int transducer)
{
    return setupEnum(QStringLiteral("SensorFrequency"), QStringLiteral("TransducerSetup%1").arg(transducer));
}

// A position as the junction box reports it.
void reportPosition(int transducer, int position)
{
    // Marks Position valid before setting it, then calls updateGUI so the plan relabels at once.
    EsTransducerSetup* setup = SetupTree::transducer(transducer);
    setup->setPropertyValid(QStringLiteral("Position"), true);
    setup->setPosition(position);
    positionInfo(transducer)->updateGUI();
}
} // namespace

// The connector plan: labels that follow the positions, moving a transducer
// by two taps behind the password; and the transducer title and button of
// the runtime side.
class TransducerSelectTest : public QObject
{
    Q_OBJECT
private:
    EsSetupFixture f;
    // Owned by the main screen as its child; cleanup deletes it before the main window goes.
    TransducerSelectWidget* plan = nullptr;

    QAbstractButton* connector(const char* name) const
    {
        return plan->findChild<QAbstractButton*>(QLatin1String(name));
    }
    // Transducer 1 at Fwd, transducer 2 at Port, as the start case leaves them.
    void placeBoth()
    {
        // Position 0 puts transducer 1 on Fwd_1 and position 2 puts transducer 2 on Port_1, as the
        // check confirms.
        reportPosition(1, 0);
        reportPosition(2, 2);
        QCOMPARE(labelsOf(plan), (Labels{{"Fwd_1_btn", "1"}, {"Port_1_btn", "2"}}));
    }

private slots:
    void init()
    {
        // These values reach the plan only through updateGUI; until then the labels are the ones
        // the form was built with, as labelsStartFromTheForm shows.
        SetupTree::transducer(1)->setPosition(0);
        SetupTree::transducer(2)->setPosition(2);
        f.main.build();
        plan = new TransducerSelectWidget(f.main.screen);
        // Labelled connectors ("1" or "2") and the checked connector get their own colours in the
        // grabbed images.
        plan->setStyleSheet(QStringLiteral("QPushButton{border-radius: 24px; background-color: rgb(131, 131, 131);}"
                                           "QPushButton[text=\"1\"],QPushButton[text=\"2\"]{background-color: rgb(85, 32, 232);}"
                                           "QPushButton:checked{background-color: rgb(23, 5, 181);}"));
        plan->setGeometry(0, 33, 800, 447);
        plan->show();
        // Raised above the main window's other widgets so touches and grabs reach the plan.
        plan->raise();
    }
    void cleanup()
    {
        // Ends the login so the next test starts logged out, which tapAsksForThePassword needs;
        // the plan is deleted before destroy so it is not left dangling as a child of the
        // destroyed screen.
        f.password()->endLogin();
        emit f.password()->logout();
        delete plan;
        plan = nullptr;
        f.main.destroy();
    }

    void labelsStartFromTheForm()
    {
        // The form starts with transducer 2 on Fwd_2 and 1 on Strb_2; after each updateGUI that
        // transducer moves to its setup position, and the plan has 8 connectors in all.
        QCOMPARE(labelsOf(plan), (Labels{{"Fwd_2_btn", "2"}, {"Strb_2_btn", "1"}}));
        QCOMPARE(plan->connectors().count(), 8);
        positionInfo(1)->updateGUI();
        QCOMPARE(labelsOf(plan), (Labels{{"Fwd_1_btn", "1"}, {"Fwd_2_btn", "2"}}));
        positionInfo(2)->updateGUI();
        QCOMPARE(labelsOf(plan), (Labels{{"Fwd_1_btn", "1"}, {"Port_1_btn", "2"}}));
        QVERIFY(!plan->selectedButton());
        WidgetTest::grabTo(plan, QStringLiteral("transducer_plan"));
    }

    // The first tap selects and checks Fwd_1 and starts the hold timer; the second tap on Strb_1
    // moves transducer 1 there as position 3, clears the selection and sends exactly one Position
    // line.
    void twoTapsMoveTheTransducer()
    {
        placeBoth();
        f.logIn();
        SentLines sent;
        WidgetTest::touch(connector("Fwd_1_btn"));
        QCOMPARE(plan->selectedButton(), connector("Fwd_1_btn"));
        QVERIFY(connector("Fwd_1_btn")->isChecked());
        QVERIFY(plan->holdTimer()->isActive());
        WidgetTest::grabTo(plan, QStringLiteral("transducer_plan_selected"));
        WidgetTest::touch(connector("Strb_1_btn"));
        QCOMPARE(labelsOf(plan), (Labels{{"Strb_1_btn", "1"}, {"Port_1_btn", "2"}}));
        QVERIFY(!plan->selectedButton());
        QVERIFY(!connector("Strb_1_btn")->isChecked());
        QCOMPARE(SetupTree::transducer(1)->getPosition(), 3);
        QCOMPARE(sent.of("TransducerSetup1", "Position"), QStringList{"TransducerSetup1,Position=3"});
    }

    void secondTapTooLateOnlyDeselects()
    {
        placeBoth();
        f.logIn();
        SentLines sent;
        WidgetTest::touch(connector("Fwd_1_btn"));
        QCOMPARE(plan->holdTimer()->interval(), TransducerSelectWidget::HoldMs);
        // Firing the timeout by hand ends the selection as an expired hold does, so the later tap
        // on an empty connector neither selects it nor moves anything and nothing is sent.
        QMetaObject::invokeMethod(plan->holdTimer(), "timeout");
        QVERIFY(!plan->selectedButton());
        QVERIFY(!connector("Fwd_1_btn")->isChecked());
        WidgetTest::touch(connector("Strb_1_btn"));
        QVERIFY(!connector("Strb_1_btn")->isChecked());
        QCOMPARE(labelsOf(plan), (Labels{{"Fwd_1_btn", "1"}, {"Port_1_btn", "2"}}));
        QVERIFY(sent.lines().isEmpty());
    }

    void sameConnectorAgainDeselects()
    {
        placeBoth();
        f.logIn();
        // A second tap on the selected connector clears the selection and moves nothing.
        WidgetTest::touch(connector("Port_1_btn"));
        WidgetTest::touch(connector("Port_1_btn"));
        QVERIFY(!plan->selectedButton());
        QVERIFY(!connector("Port_1_btn")->isChecked());
        QCOMPARE(labelsOf(plan), (Labels{{"Fwd_1_btn", "1"}, {"Port_1_btn", "2"}}));
    }

    // Position is protected: without the login a tap asks for the password.
    void tapAsksForThePassword()
    {
        placeBoth();
        SentLines sent;
        WidgetTest::touch(connector("Fwd_1_btn"));
        QVERIFY(f.password()->isVisible());
        QVERIFY(!plan->selectedButton());
        QVERIFY(!connector("Fwd_1_btn")->isChecked());
        // A second tap while the password popup is up moves nothing: position stays 0 and no line
        // is sent.
        WidgetTest::touch(connector("Strb_1_btn"));
        QCOMPARE(labelsOf(plan), (Labels{{"Fwd_1_btn", "1"}, {"Port_1_btn", "2"}}));
        QCOMPARE(SetupTree::transducer(1)->getPosition(), 0);
        QVERIFY(sent.lines().isEmpty());
    }

    void notConnectedThenAft_data()
    {
        QTest::addColumn<bool>("firstAtAft");
        QTest::addColumn<Labels>("expected");
        // Position 4 takes transducer 2 off every connector; back at Aft it lands on Aft_2 when
        // that is free, and on Aft_1 when transducer 1 already holds Aft_2.
        QTest::newRow("aft 2 free") << false << Labels{{"Fwd_1_btn", "1"}, {"Aft_2_btn", "2"}};
        QTest::newRow("aft 2 taken") << true << Labels{{"Aft_2_btn", "1"}, {"Aft_1_btn", "2"}};
    }
    void notConnectedThenAft()
    {
        QFETCH(bool, firstAtAft);
        placeBoth();
        if (firstAtAft)
            reportPosition(1, 1);
        reportPosition(2, 4);
        QVERIFY(!labelsOf(plan).values().contains(QStringLiteral("2")));
        reportPosition(2, 1);
        QTEST(labelsOf(plan), "expected");
    }

    void planFollowsTheVesselType()
    {
        // After the vessel image goes from 1 to 2 the plan's boat picture is 431 by 421 pixels.
        SetupTree::options()->setVesselImage(1);
        SetupTree::options()->setVesselImage(2);
        QCOMPARE(plan->boatImageLabel()->pixmap(Qt::ReturnByValue).size(), QSize(431, 421));
        placeBoth();
        WidgetTest::grabTo(plan, QStringLiteral("transducer_plan_offshore"));
    }

    // Position, a blank (its empty unit), "/", then the frequency with its unit.
    void titleOfTheTransducer()
    {
        // Both properties are marked valid; position 2 and frequency 1 make the title "Port /50
        // kHz". Setting the connector alone emits no title; changeLabelText does.
        EsTransducerSetup* second = SetupTree::transducer(2);
        for (const char* property : {"Position", "SensorFrequency"})
            second->setPropertyValid(QLatin1String(property), true);
        second->setPosition(2);
        second->setSensorFrequency(1);
        TransducerFrequencySelector selector;
        QSignalSpy titles(&selector, &TransducerFrequencySelector::signalRightTitleLableText);
        selector.setCurrentConnector(QStringLiteral("2"));
        QCOMPARE(selector.getCurrentConnector(), QStringLiteral("2"));
        QCOMPARE(titles.count(), 0);
        selector.changeLabelText();
        QCOMPARE(titles.last().at(0).toString(), QStringLiteral("Port /50 kHz"));
    }

    // The transducer button stands for the frequency button of the current
    // connector only.
    void transducerButtonActsOnTheCurrentConnector()
    {
        QPushButton frequencyButton1;
        QPushButton frequencyButton2;
        // Each transducer's frequency info is bound to its own button, so a press can be reported
        // as that info's button press.
        frequencyInfo(1)->setButton(&frequencyButton1);
        frequencyInfo(2)->setButton(&frequencyButton2);
        QList<EnumPropertyInfo*> pressed;
        // The recorder writes into a local list; it is disconnected before the function returns,
        // because its context object, the test, lives on.
        QMetaObject::Connection recorder = connect(
            SetupPropertyInfo::getSignalEmitter(), &SignalEmitter::signalButtonOfEnumPropertyInfoPressed, this,
            [&pressed](EnumPropertyInfo* info) { pressed.append(info); });
        QPushButton transducerButton;
        TransducerFrequencySelector selector;
        QSignalSpy titles(&selector, &TransducerFrequencySelector::signalRightTitleLableText);
        selector.setBaseScreenButton(&transducerButton);
        selector.setCurrentConnector(QStringLiteral("2"));
        // With a base screen button set, one title has been emitted by the time the connector is
        // set.
        QCOMPARE(titles.count(), 1);
        // A press of the transducer button is reported for the current connector's frequency info
        // only: first 2, then 1 after switching.
        emit transducerButton.pressed();
        QCOMPARE(pressed, QList<EnumPropertyInfo*>{frequencyInfo(2)});
        selector.setCurrentConnector(QStringLiteral("1"));
        emit transducerButton.pressed();
        QCOMPARE(pressed, (QList<EnumPropertyInfo*>{frequencyInfo(2), frequencyInfo(1)}));
        // A frequency change of the connector shown renews the title.
        const int before = titles.count();
        // Connector 1 is current, so only its frequency update adds a title; connector 2's update
        // adds none.
        frequencyInfo(1)->updateGUI();
        QCOMPARE(titles.count(), before + 1);
        frequencyInfo(2)->updateGUI();
        QCOMPARE(titles.count(), before + 1);
        disconnect(recorder);
        emit transducerButton.released();
        // Unbound because the buttons are locals that die at return while the infos are shared.
        frequencyInfo(1)->setButton(nullptr);
        frequencyInfo(2)->setButton(nullptr);
    }

    // The main window's right title shows the transducer of the page shown.
    void runtimeSideShowsTheTransducerTitle()
    {
        // Position 3 reads Strb in the title; on the runtime screen frequency 0 shows "200 kHz"
        // and 1 shows "50 kHz" in the right title label.
        EsTransducerSetup* first = SetupTree::transducer(1);
        for (const char* property : {"Position", "SensorFrequency"})
            first->setPropertyValid(QLatin1String(property), true);
        first->setPosition(3);
        f.main.screen->goToRuntimeScreen();
        first->setSensorFrequency(1);
        first->setSensorFrequency(0);
        QCOMPARE(f.main.label("title_label_right")->text(), QStringLiteral("Strb /200 kHz"));
        first->setSensorFrequency(1);
        QCOMPARE(f.main.label("title_label_right")->text(), QStringLiteral("Strb /50 kHz"));
    }
};

ES_TEST_DISPLAY(TransducerSelectTest)
#include "transducerselecttest.moc"
