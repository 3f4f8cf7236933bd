#pragma once

#include "keyeventinfo.h"

#include <QLineEdit>
#include <QTimer>
#include <QWidget>

class AlphabeticalKeyboard;
class KeyboardLayout;
class NumericalKeyboard;
class QLabel;
class QStackedLayout;

// The touch keyboard: a letter and a digit layout of which one is shown.
// Every key is reported through keyPressed(); the receiver decides what it
// means. Nothing typed for 15 s reports Cancel and hides the keyboard.
class QVirtualKeyboard : public QWidget
{
    Q_OBJECT
public:
    static constexpr int InactivityMs = 15000;

    explicit QVirtualKeyboard(QWidget* parent = nullptr);

    // "Alphabetical", "Numerical" or "" (hides QWidget::layout()).
    QString layout() const;
    QString text() const;
    void setEnabled1(bool enabled);
    // Masks what the entry lines show (the password entry types secrets).
    void setEchoMode(QLineEdit::EchoMode mode);

    AlphabeticalKeyboard* alphabeticalKeyboard() const { return m_alphabetical; }
    NumericalKeyboard* numericalKeyboard() const { return m_numerical; }
    QTimer* inactivityTimer() { return &m_inactivityTimer; }

signals:
    void keyPressed(KeyEventInfo);

public slots:
    void slotSetText(const QString& text);
    void slotSwitchLayout();
    void setLayout(const QString& layoutType);
    void enableLayoutSwitch();
    void disableLayoutSwitch();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void slotKeyPressed(KeyEventInfo info);

private:
    KeyboardLayout* shownLayout() const;

    QLabel* m_background = nullptr;
    QStackedLayout* m_layouts = nullptr;
    AlphabeticalKeyboard* m_alphabetical = nullptr;
    NumericalKeyboard* m_numerical = nullptr;
    QTimer m_inactivityTimer;
    bool m_layoutSwitchEnabled = true;
};
