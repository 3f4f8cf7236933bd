#pragma once

#include "../screens/mainscreenfixture.h"
#include "../widgets/testmainscreen.h"

#include "binding/enumpropertyinfo.h"
#include "binding/esdatainfoclass.h"
#include "binding/setupdatainfo.h"
#include "nmea/signalemitter.h"
#include "screens/setupscreens.h"
#include "settings/serializableclass.h"
#include "settings/setuptree.h"
#include "setup/essetupsetupscreen.h"
#include "widgets/passwordwidget.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

// The echo-sounder setup screen inside a real main screen (its config
// button, shared dialog, choice list and password page), its buttons bound
// by name as the setup side binds them.
struct EsSetupFixture
{
    MainScreenFixture main;
    ESSetupSetupScreen* screen = nullptr;

    void build()
    {
        main.build();
        // Where the setup side shows its pages: above the page stack, below
        // the shared pop-ups.
        screen = new ESSetupSetupScreen(main.child("custom_layout"));
        screen->setGeometry(0, 33, 802, 447);
        SetupScreens::setButtonPointersForSetupPropertyInfos(screen);
        screen->init();
        screen->show();
        screen->stackUnder(main.child("long_press_menu"));
    }
    void destroy()
    {
        password()->endLogin();
        emit password()->logout();
        delete screen;
        screen = nullptr;
        main.destroy();
    }

    PasswordWidget* password() const { return main.screen->getPasswordWidget(); }
    void logIn()
    {
        password()->show();
        WidgetTest::typePassword(password(), QStringLiteral("quintal"));
        WidgetTest::pressPasswordEnter(password());
        QVERIFY(password()->isLogged());
    }

    QPushButton* button(const QString& name) const { return screen->findChild<QPushButton*>(name); }
    int page() const { return screen->pageStack()->currentIndex(); }
    void tap(const QString& name) const
    {
        QPushButton* b = button(name);
        QVERIFY2(b, qPrintable(name));
        WidgetTest::touch(b);
    }
};

namespace EsSetupTest {

inline EnumPropertyInfo* setupEnum(const QString& property, const QString& object)
{
    return ESDataInfoClass::instance()->getSetupInfo()->getEnumPropertyInfo(property, object);
}
inline EnumPropertyInfo* localEnum(const QString& property, const QString& object)
{
    return ESDataInfoClass::instance()->getLocalSetupInfo()->getEnumPropertyInfo(property, object);
}

// Every single-property line sent to the junction box from now on.
struct SentLines
{
    QSignalSpy spy{SerializableClass::emitter(), &SignalEmitter::signalEmitString};

    QStringList lines() const
    {
        QStringList all;
        for (const QList<QVariant>& call : spy)
            all.append(call.at(0).toString());
        return all;
    }
    // The sends of the object's property, each as "Object,Property=value"
    // (the line names the object's path in the tree before it).
    QStringList of(const QString& object, const QString& property) const
    {
        const QString key = QLatin1Char(',') + object + QLatin1Char(',') + property + QLatin1Char('=');
        QStringList found;
        for (const QString& line : lines()) {
            const int at = line.indexOf(key);
            if (at >= 0)
                found.append(line.mid(at + 1));
        }
        return found;
    }
};

} // namespace EsSetupTest
