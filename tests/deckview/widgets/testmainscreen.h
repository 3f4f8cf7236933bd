#pragma once

#include "widgets/alphabeticalkeyboard.h"
#include "widgets/customdialog.h"
#include "widgets/dialoghost.h"
#include "widgets/passwordwidget.h"
#include "widgets/qvirtualkeyboard.h"

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QWidget>

// Stands for the main screen: an 800 x 480 window that hosts the shared
// dialog and counts the requests to raise its dimming overlay.
class TestMainScreen : public QWidget, public DialogHost
{
public:
    TestMainScreen()
    {
        resize(800, 480);
        QPalette dark = palette();
        dark.setColor(QPalette::Window, Qt::black);
        setPalette(dark);
        setAutoFillBackground(true);
        m_dialog = new CustomDialog(this);
    }

    CustomDialog* getCustomDialog() const override { return m_dialog; }
    void raiseBrightnessWidget() override { ++raiseCount; }

    int raiseCount = 0;

private:
    CustomDialog* m_dialog = nullptr;
};

namespace WidgetTest {

// A tap of a finger: press and release at the widget's centre.
inline void touch(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Saves a picture of the widget when ES_WIDGET_GRABS names a folder.
inline void grabTo(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("ES_WIDGET_GRABS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Types the text on the password page's letter keys and presses enter.
inline void typePassword(PasswordWidget* page, const QString& text)
{
    AlphabeticalKeyboard* letters = page->getKeyboard()->alphabeticalKeyboard();
    for (const QChar c : text) {
        QPushButton* key = nullptr;
        for (QPushButton* candidate : letters->findChildren<QPushButton*>()) {
            if (candidate->text().compare(QString(c), Qt::CaseInsensitive) == 0)
                key = candidate;
        }
        QVERIFY(key);
        if (c.isUpper() != key->text().at(0).isUpper())
            touch(letters->functionKey(0));
        touch(key);
    }
}

inline void pressPasswordEnter(PasswordWidget* page)
{
    touch(page->getKeyboard()->alphabeticalKeyboard()->functionKey(5));
}

} // namespace WidgetTest
