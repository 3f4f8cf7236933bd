#pragma once

#include "screens/basescreen.h"
#include "screens/setupscreens.h"
#include "testhelpers.h"

#include "hardware/dimmingcontroller.h"
#include "settings/esdataclass.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

// One main screen as the system core builds it, shown offscreen.
struct MainScreenFixture
{
    DimmingController dimming;
    BaseScreen* screen = nullptr;

    void build(QSize size = QSize(800, 480))
    {
        // The board's backlight, which the screen dims.
        QVERIFY(EsTest::writeBoardFile(DimmingController::brightnessFile(), "128\n"));
        screen = new BaseScreen(ESDataClass::instance()->getESAlerts(), &dimming, nullptr);
        screen->init();
        screen->resize(size);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
    }
    // Back at the design size first: the scale factors are process-wide.
    void destroy()
    {
        screen->resize(800, 480);
        QCoreApplication::processEvents();
        delete screen;
        screen = nullptr;
    }

    // The main screen's own part of that name: the runtime side's form and
    // the setup pages use some of the same names (brightness controls, the
    // system stack).
    template<typename T = QWidget>
    T* child(const char* name) const
    {
        const QList<T*> found = screen->findChildren<T*>(QLatin1String(name));
        T* best = found.value(0);
        int bestRank = 3;
        for (T* candidate : found) {
            const auto* widget = qobject_cast<const QWidget*>(candidate);
            const int rank = !widget ? 0
                : insideSide(widget, screen->getRuntimeScreens()) ? 2
                : insideSide(widget, screen->getSetupScreens()) ? 1 : 0;
            if (rank < bestRank) {
                best = candidate;
                bestRank = rank;
            }
        }
        return best;
    }
    static bool insideSide(const QWidget* widget, const QWidget* side)
    {
        return side && widget != side && side->isAncestorOf(widget);
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QLabel* label(const char* name) const { return child<QLabel>(name); }
    int side() const { return child<QStackedWidget>("stacked_basescreen")->currentIndex(); }
    QTimer* timer(const char* name) const { return screen->findChild<QTimer*>(QLatin1String(name)); }
    // The setup side in front, as the config button leaves it: the runtime
    // slider, whose range starts at 2, no longer follows the brightness.
    void showSetupSide()
    {
        tap(button("config_button"));
        QCOMPARE(side(), 0);
    }

    static void tap(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    }
};
