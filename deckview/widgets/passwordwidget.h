#pragma once

#include "keyeventinfo.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QVirtualKeyboard;

// The full-screen page that asks for the maintenance password before a
// protected setting may change. A right password logs in for four hours.
// What is typed is masked and cleared after every attempt; attempts after a
// wrong one are held back for a growing time. The password itself is never
// known here: a verifier decides, and without one every entry is refused.
class PasswordWidget : public QWidget
{
    Q_OBJECT
public:
    using Verifier = std::function<bool(const QString&)>;
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    static constexpr qint64 LoginPeriodMs = 14400000;
    static constexpr qint64 FirstRetryDelayMs = 1000;
    static constexpr qint64 LongestRetryDelayMs = 30000;

    explicit PasswordWidget(QWidget* parent = nullptr);

    void setVerifier(Verifier verifier);
    void setClock(Clock clock);

    bool isLogged() const;
    QVirtualKeyboard* getKeyboard() const { return m_keyboard; }
    // How long attempts are held back after the last wrong one (0 = none).
    qint64 retryDelayMs() const;

signals:
    void login();
    void logout();
    void cancel();

public slots:
    // Ends the log-in at once.
    void endLogin();
    // Ends the log-in when its period is over by the clock.
    void checkLoginExpiry();

protected:
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void slotKeyPressed(KeyEventInfo event);
    void reset();

private:
    void initializeMembers();
    void initializeOtherGuiElements();
    void createConnections();

    void cancelKeyPressed();
    void backspaceKeyPressed();
    void enterKeyPressed();
    void letterOrNumberKeyPressed(const KeyEventInfo& event);
    void correctPasswordEntered();
    void wrongPasswordEntered();
    void attemptTooEarly();
    void clearEntry();
    void tellOperator(const QString& text, qint64 lockMs);
    qint64 now() const;

    QLabel* m_caption = nullptr;
    QLineEdit* m_entry = nullptr;
    QVirtualKeyboard* m_keyboard = nullptr;
    QTimer m_loginTimer;
    Verifier m_verifier;
    Clock m_clock;
    bool m_logged = false;
    qint64 m_loginEnd = 0;
    int m_wrongAttempts = 0;
    qint64 m_nextAttemptAllowed = 0;
};
