/*
 * Tests AutoTvgDialogHandler, which asks on the main window's shared CustomDialog whether to set
 * both transducers' TVG to the automatic value (65 here) and mirrors the question through the
 * AutoTvgDialog setting, 1 while open and 0 once closed. init builds a fresh TestMainScreen,
 * handler and two spies on the serialization emitter for each test. cleanup deletes them and
 * restores TVG, automatic functions and the dialog state, because these settings are shared
 * singletons. Helpers pick the AutoTvgDialog values and the TVG senders out of the emitted
 * strings.
 */
#include "../widgets/testmainscreen.h"
#include "testregistry.h"

#include "diagnostics/autotvgdialoghandler.h"
#include "widgets/systemresetdialog.h"
#include "settings/esdataclass.h"
#include "settings/esoptionssetup.h"
#include "settings/esothersettings.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/serializableclass.h"
#include "settings/serializationcontroller.h"
#include "nmea/signalemitter.h"

#include <QSignalSpy>

// The question about the recommended TVG when the automatic functions come
// into use, shared with other displays through the "AutoTvgDialog" setting.
class AutoTvgDialogHandlerTest : public QObject
{
    Q_OBJECT
private:
    TestMainScreen* screen = nullptr;
    AutoTvgDialogHandler* handler = nullptr;
    QSignalSpy* sent = nullptr;
    QSignalSpy* marks = nullptr;
    int savedTvg1 = 0;
    int savedTvg2 = 0;
    int savedAutoFunctions = 0;

    ESSetup* root() const { return ESDataClass::instance()->getESSetup(); }
    EsTransducerSetup* transducer(int n) const
    {
        ESTransducerSelectSetup* select = root()->getSetupSetup()->getTransducerSelectSetup();
        return n == 1 ? select->getTransducerSetup1() : select->getTransducerSetup2();
    }
    ESOptionsSetup* options() const { return root()->getSetupSetup()->getOptionsSetup(); }
    ESOtherSettings* other() const { return root()->getOtherSettings(); }
    CustomDialog* dialog() const { return screen->getCustomDialog(); }
    // Checks the text too, because other questions use the same dialog.
    bool asking() const
    {
        return dialog()->isVisible() && dialog()->labelText() == AutoTvgDialogHandler::questionText();
    }
    // The values of "AutoTvgDialog" sent, in order.
    QStringList dialogStatesSent() const
    {
        // A string counts when it contains ",AutoTvgDialog"; its value is taken after the last
        // '='.
        QStringList states;
        for (const QList<QVariant>& call : *sent) {
            const QString text = call.at(0).toString();
            if (text.contains(QLatin1String(",AutoTvgDialog")))
                states.append(text.section(QLatin1Char('='), -1));
        }
        return states;
    }
    QStringList tvgSentBy() const
    {
        // A TVG string naming TransducerSetup1 counts as channel 1, any other as channel 2.
        QStringList owners;
        for (const QList<QVariant>& call : *sent) {
            const QString text = call.at(0).toString();
            if (text.contains(QLatin1String(",TvgPercentage")))
                owners.append(text.contains(QLatin1String("TransducerSetup1")) ? QStringLiteral("1")
                                                                               : QStringLiteral("2"));
        }
        return owners;
    }
    void setTvg(int tvg1, int tvg2)
    {
        transducer(1)->setTvgPercentage(tvg1);
        transducer(2)->setTvgPercentage(tvg2);
        // The spies are cleared after the TVG is set, so tests see only what the handler sends.
        sent->clear();
        marks->clear();
    }

private slots:
    void init()
    {
        savedTvg1 = transducer(1)->getTvgPercentage();
        savedTvg2 = transducer(2)->getTvgPercentage();
        savedAutoFunctions = options()->getAutoFunctions();
        screen = new TestMainScreen;
        screen->show();
        // The handler is a child of the screen, so deleting the screen in cleanup also deletes it.
        handler = new AutoTvgDialogHandler(screen);
        handler->setESSetup(root());
        handler->setTvgAutoValue(65);
        handler->setDialog(dialog());
        sent = new QSignalSpy(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        marks = new QSignalSpy(SerializableClass::emitter(), &SignalEmitter::signalMarkString);
    }
    void cleanup()
    {
        delete screen;
        delete sent;
        delete marks;
        transducer(1)->setTvgPercentage(savedTvg1);
        transducer(2)->setTvgPercentage(savedTvg2);
        options()->setAutoFunctions(savedAutoFunctions);
        // 0 is the closed state, so no test starts with the question open.
        other()->setAutoTvgDialog(0);
    }

    // Both channels already have it: Closed goes out twice, nothing shows.
    void bothChannelsAtTheValueAskNothing()
    {
        setTvg(65, 65);
        handler->openDialog();
        QVERIFY(!dialog()->isVisible());
        // Closed by the follower, then the value after it, sent once more.
        QCOMPARE(dialogStatesSent(), QStringList({"0", "0"}));
        QCOMPARE(other()->getAutoTvgDialog(), 0);
    }

    void yesSetsBothChannelsAndClosesEverywhere()
    {
        // Only channel 1 differs from 65, so the question shows and "1" is sent once.
        setTvg(50, 65);
        handler->openDialog();
        QVERIFY(asking());
        QCOMPARE(dialog()->labelText(),
                 QStringLiteral("Recommended TVG value for Auto mode is 65%. Do you want to change TVG to 65%?"));
        QCOMPARE(dialogStatesSent(), QStringList({"1"}));
        WidgetTest::grabTo(screen, QStringLiteral("autotvg_question"));
        WidgetTest::touch(dialog()->okButton());
        QCOMPARE(transducer(1)->getTvgPercentage(), 65);
        QCOMPARE(transducer(2)->getTvgPercentage(), 65);
        QVERIFY(tvgSentBy().contains(QStringLiteral("1")));
        QVERIFY(tvgSentBy().contains(QStringLiteral("2")));
        // Only the channel that changed is marked on the echogram.
        QCOMPARE(marks->count(), 1);
        QVERIFY(marks->first().at(0).toString().contains(QLatin1String("TransducerSetup1")));
        QCOMPARE(dialogStatesSent().last(), QStringLiteral("0"));
        QVERIFY(!dialog()->isVisible());
        // No connection to the shared dialog is left behind.
        transducer(1)->setTvgPercentage(40);
        emit dialog()->okButtonClicked();
        emit dialog()->cancelButtonClicked();
        QCOMPARE(transducer(1)->getTvgPercentage(), 40);
    }

    void noKeepsTheValuesAndSendsClosed()
    {
        setTvg(50, 70);
        handler->openDialog();
        QVERIFY(asking());
        // No keeps 50 and 70, sends no TVG, and closes with states "1" then "0".
        WidgetTest::touch(dialog()->cancelButton());
        QCOMPARE(transducer(1)->getTvgPercentage(), 50);
        QCOMPARE(transducer(2)->getTvgPercentage(), 70);
        QVERIFY(tvgSentBy().isEmpty());
        QCOMPARE(dialogStatesSent(), QStringList({"1", "0"}));
        QVERIFY(!dialog()->isVisible());
    }

    void closedFromAnotherDisplayHidesOnlyThisQuestion()
    {
        setTvg(50, 65);
        handler->openDialog();
        QVERIFY(asking());
        // Switching the automatic functions off leaves the question open.
        options()->setAutoFunctions(1);
        QVERIFY(asking());
        // A 0 from another display closes the question here, and a later Yes does nothing.
        other()->setAutoTvgDialog(0);
        QVERIFY(!dialog()->isVisible());
        emit dialog()->okButtonClicked();
        QCOMPARE(transducer(1)->getTvgPercentage(), 50);

        // Another screen's question stays when the value comes again.
        dialog()->showDialog(QStringLiteral("Are you sure to want to restore system?"), QStringLiteral("q"), 0);
        // The 0 closes only the TVG question, so another screen's question stays visible.
        other()->setAutoTvgDialog(0);
        QVERIFY(dialog()->isVisible());
        dialog()->hide();
    }

    void openedFromAnotherDisplayAsksHereToo()
    {
        setTvg(30, 65);
        // A 1 from another display opens the question here without sending a state back.
        other()->setAutoTvgDialog(1);
        QVERIFY(asking());
        QVERIFY(dialogStatesSent().isEmpty());
    }

    // The question can come over another one that waits for its answer: a Yes
    // answers only the question on show, in either order.
    void oneQuestionOneAnswer_data()
    {
        QTest::addColumn<bool>("tvgAskedLast");
        QTest::addColumn<bool>("pressYes");
        QTest::newRow("TVG over restore, Yes") << true << true;
        QTest::newRow("TVG over restore, No") << true << false;
        QTest::newRow("restore over TVG, Yes") << false << true;
    }
    void oneQuestionOneAnswer()
    {
        QFETCH(bool, tvgAskedLast);
        QFETCH(bool, pressYes);
        setTvg(50, 65);
        // The restore panel asks through the same dialog; its choice is recorded, "restore all" as
        // option 2.
        SystemResetDialog panel(screen);
        QList<int> restores;
        connect(&panel, &SystemResetDialog::optionClicked, this, [&](SystemResetOption o) { restores << int(o); });
        const auto askRestore = [&] {
            panel.show();
            WidgetTest::touch(panel.findChild<QPushButton*>(QStringLiteral("restore_all_btn")));
        };
        if (tvgAskedLast) {
            askRestore();
            handler->openDialog();
            QVERIFY(asking());
        } else {
            handler->openDialog();
            askRestore();
            QVERIFY(!asking());
        }
        // Whichever question was asked last is the one answered: TVG 65 only after a Yes to the
        // TVG question, and option 2 only after a Yes to the restore question.
        WidgetTest::touch(pressYes ? dialog()->okButton() : dialog()->cancelButton());
        QCOMPARE(transducer(1)->getTvgPercentage(), tvgAskedLast && pressYes ? 65 : 50);
        QCOMPARE(restores, tvgAskedLast || !pressYes ? QList<int>() : QList<int>({2}));

        // Neither asker hears a later question's answer.
        dialog()->showDialog(QStringLiteral("Another question"), QStringLiteral("q"), 0);
        WidgetTest::touch(dialog()->okButton());
        QCOMPARE(transducer(1)->getTvgPercentage(), tvgAskedLast && pressYes ? 65 : 50);
        QCOMPARE(restores.size(), tvgAskedLast || !pressYes ? 0 : 1);
    }

    void triggers_data()
    {
        QTest::addColumn<bool>("completeSetup");
        QTest::addColumn<bool>("newConnection");
        QTest::addColumn<int>("autoFunctions");
        QTest::addColumn<bool>("asks");
        QTest::newRow("first complete setup, auto on") << true << true << 0 << true;
        QTest::newRow("first complete setup, auto off") << true << true << 1 << false;
        QTest::newRow("later complete setup, auto on") << true << false << 0 << false;
        QTest::newRow("auto switched on") << false << false << 0 << true;
        QTest::newRow("auto switched off") << false << false << 1 << false;
    }
    void triggers()
    {
        QFETCH(bool, completeSetup);
        QFETCH(bool, newConnection);
        QFETCH(int, autoFunctions);
        QFETCH(bool, asks);
        setTvg(50, 50);
        if (completeSetup) {
            // The blocker keeps the options change silent, so only the finished complete setup can
            // ask.
            const QSignalBlocker quiet(options());
            options()->setAutoFunctions(autoFunctions);
            emit SerializationController::instance()->finishedDeserializingCompleteSetup(newConnection);
        } else {
            options()->setAutoFunctions(autoFunctions);
        }
        // While (re)connecting only the complete setup that follows may ask.
        const bool expected = asks && (completeSetup || !SerializationController::instance()->isConnectingToJb());
        QCOMPARE(asking(), expected);
        // The first state sent is "1" exactly when the question shows.
        QCOMPARE(dialogStatesSent().value(0) == QLatin1String("1"), expected);
    }
};

ES_TEST_DISPLAY(AutoTvgDialogHandlerTest)
#include "autotvgdialoghandlertest.moc"
