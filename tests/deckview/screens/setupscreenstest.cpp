/*
 * Tests the setup side's name-driven binding and the standby button of its start page.
 * SetupScreens::setButtonPointersForSetupPropertyInfos binds each button under a root whose object
 * name spells a tree, a property and an object to the SetupPropertyInfo registered for them. The
 * standby button goes through the PasswordWidget before it changes the KX40 setup. The standby and
 * password tests build a whole main screen with MainScreenFixture and destroy it, which resizes it
 * back to the design size first.
 */
#include "mainscreenfixture.h"
#include "testregistry.h"
#include "../widgets/testmainscreen.h"

#include "binding/esdatainfoclass.h"
#include "binding/setuppropertyinfo.h"
#include "nmea/signalemitter.h"
#include "settings/eskx40setup.h"
#include "settings/essetup.h"
#include "widgets/passwordwidget.h"

#include <QSignalSpy>

// The setup side's binding of setup buttons by name, and the standby
// request of its start page.
class SetupScreensTest : public QObject
{
    Q_OBJECT
private slots:
    // Names follow tree_st_Property_Object_btn, optionally with a number or "_s" after "btn"; a
    // name naming no registered object or setting, or not following the pattern, binds nothing.
    void bindsButtonsThatSpellASetting_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("object");
        QTest::addColumn<bool>("bound");
        QTest::newRow("setup") << "es_st_AlarmShallow_AlertSetup_btn" << "es" << "AlarmShallow" << "AlertSetup" << true;
        QTest::newRow("numbered") << "es_st_AlertDeep_AlertSetup_btn_2" << "es" << "AlertDeep" << "AlertSetup" << true;
        QTest::newRow("status display") << "es_st_AlarmShallow_AlertSetup_btn_s" << "es" << "AlarmShallow"
                                        << "AlertSetup" << true;
        QTest::newRow("local") << "ls_st_ShowPage_RuntimeScreenSetupA_btn" << "ls" << "ShowPage"
                               << "RuntimeScreenSetupA" << true;
        QTest::newRow("no such object") << "es_st_TransducerPartNumber_btn" << "es" << "TransducerPartNumber"
                                        << "btn" << false;
        QTest::newRow("no such setting") << "es_st_Nothing_AlertSetup_btn" << "es" << "Nothing" << "AlertSetup"
                                         << false;
        QTest::newRow("other name") << "es_alert_setup_btn" << "es" << "setup" << "btn" << false;
    }
    void bindsButtonsThatSpellASetting()
    {
        QFETCH(QString, name);
        QFETCH(QString, tree);
        QFETCH(QString, property);
        QFETCH(QString, object);
        QFETCH(bool, bound);
        QWidget root;
        auto* page = new QWidget(&root);
        auto* button = new QPushButton(page);
        button->setObjectName(name);
        // The root holds the button one level down, so binding must search descendants; the return
        // value counts bound buttons, 1 or 0 here.
        QCOMPARE(SetupScreens::setButtonPointersForSetupPropertyInfos(&root), bound ? 1 : 0);
        SetupPropertyInfo* info = ESDataInfoClass::instance()->getSetupPropertyInfo(tree, property, object);
        QCOMPARE(info != nullptr, bound);
        if (!info)
            return;
        QCOMPARE(info->getButton(), button);
        // Binding also gives the button the setting's text.
        QCOMPARE(button->text(), info->text());
        // Unbinds, so no info keeps a pointer to the button destroyed with root at the end of the
        // row.
        info->setButton(nullptr);
    }

    // Standby is protected: the button asks for the password first, and the
    // correct password completes the press; a cancelled page forgets it.
    void standbyAsksForThePassword()
    {
        MainScreenFixture f;
        f.build();
        ESKX40Setup* kx40 = ESDataClass::instance()->getESSetup()->getKX40Setup();
        // Starts in mode 0; only the correct password may move it to 1.
        kx40->setSystemInNormalOrStandbyMode(0);
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        MainScreenFixture::tap(f.button("config_button"));
        MainScreenFixture::tap(f.button("system_standby_btn"));
        // The press alone changes nothing and sends nothing; the password page shows instead.
        QCOMPARE(kx40->getSystemInNormalOrStandbyMode(), 0);
        QCOMPARE(sent.count(), 0);
        PasswordWidget* page = f.screen->getPasswordWidget();
        QVERIFY(page->isVisible());
        // A login after a cancel must not complete the forgotten press; the logout then resets the
        // page for the next attempt.
        emit page->cancel();
        emit page->login();
        QCOMPARE(sent.count(), 0);
        emit page->logout();

        MainScreenFixture::tap(f.button("system_standby_btn"));
        QVERIFY(page->isVisible());
        WidgetTest::typePassword(page, QStringLiteral("quintal"));
        WidgetTest::pressPasswordEnter(page);
        // The correct password completes the press: mode 1, sent as exactly one setting string.
        QCOMPARE(kx40->getSystemInNormalOrStandbyMode(), 1);
        QCOMPARE(sent.count(), 1);
        QVERIFY(sent.first().at(0).toString().contains(QLatin1String("SystemInNormalOrStandbyMode")));
        emit f.screen->getPasswordWidget()->logout();
        // Mode and login are reset because the KX40 setup is shared with later tests.
        kx40->setSystemInNormalOrStandbyMode(0);
        f.destroy();
    }

    // The password page checks what is typed against the stored hash: the
    // factory password logs in, another text does not.
    void passwordPageChecksTheStoredPassword()
    {
        MainScreenFixture f;
        f.build();
        PasswordWidget* page = f.screen->getPasswordWidget();
        QSignalSpy login(page, &PasswordWidget::login);
        page->show();
        WidgetTest::typePassword(page, QStringLiteral("quintal"));
        WidgetTest::pressPasswordEnter(page);
        QCOMPARE(login.count(), 1);
        QVERIFY(page->isLogged());
        // endLogin clears the session so the second attempt starts logged out; the wrong text
        // neither emits login nor logs in.
        page->endLogin();

        page->show();
        WidgetTest::typePassword(page, QStringLiteral("quintals"));
        WidgetTest::pressPasswordEnter(page);
        QCOMPARE(login.count(), 1);
        QVERIFY(!page->isLogged());
        f.destroy();
    }
};

ES_TEST_DISPLAY(SetupScreensTest)
#include "setupscreenstest.moc"
