/*
 * Guards protected settings behind a masked password typed on the touch keyboard. Keys arrive
 * through the keyboard's keyPressed signal and slotKeyPressed sends them to the cancel, backspace,
 * enter or character handlers. Enter asks the injected verifier, then either starts a timed login
 * with a single-shot timer or counts a failure and sets when the next attempt is allowed. Time is
 * read through a replaceable clock, and the timer only prompts checkLoginExpiry, which compares
 * against that clock before ending the login.
 */
#include "passwordwidget.h"

#include "customdialog.h"
#include "dialoghost.h"
#include "displayscale.h"
#include "qvirtualkeyboard.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {
const char* const EntryStyle = "QLineEdit {background-color: green; border: none;}";

qint64 monotonicMs()
{
    // Static, so every widget shares one clock, started on the first call; values are milliseconds
    // since then.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

QFont pixelFont(const QFont& base, int pixels)
{
    QFont font = base;
    // Clamped to 1 because a pixel size below 1 is not a valid font size.
    font.setPixelSize(std::max(1, pixels));
    return font;
}
} // namespace

PasswordWidget::PasswordWidget(QWidget* parent)
    : QWidget(parent)
    , m_clock(monotonicMs)
{
    initializeMembers();
    initializeOtherGuiElements();
    createConnections();
}

void PasswordWidget::initializeMembers()
{
    m_caption = new QLabel(QStringLiteral("PASSWORD:"), this);
    m_caption->setFont(pixelFont(m_caption->font(), 20));
    m_caption->setStyleSheet(QStringLiteral("QLabel { color : rgb(82, 255, 96); }"));

    m_entry = new QLineEdit(this);
    m_entry->setObjectName(QStringLiteral("password_entry"));
    m_entry->setEchoMode(QLineEdit::Password);
    m_entry->setStyleSheet(QStringLiteral("background-color: green;"));
    m_entry->setFont(pixelFont(m_entry->font(), 20));
    m_entry->hide();

    m_keyboard = new QVirtualKeyboard(this);
    m_keyboard->setEchoMode(QLineEdit::Password);
    m_keyboard->show();

    m_loginTimer.setSingleShot(true);
}

void PasswordWidget::initializeOtherGuiElements()
{
    QPalette page = palette();
    page.setColor(QPalette::Window, Qt::white);
    setPalette(page);
    setAutoFillBackground(true);
}

void PasswordWidget::createConnections()
{
    connect(m_keyboard, &QVirtualKeyboard::keyPressed, this, &PasswordWidget::slotKeyPressed);
    connect(&m_loginTimer, &QTimer::timeout, this, &PasswordWidget::checkLoginExpiry);
}

void PasswordWidget::setVerifier(Verifier verifier)
{
    m_verifier = std::move(verifier);
}

void PasswordWidget::setClock(Clock clock)
{
    // An empty clock falls back to the default instead of leaving a callable that would throw when
    // called.
    m_clock = clock ? std::move(clock) : Clock(monotonicMs);
}

qint64 PasswordWidget::now() const
{
    return m_clock();
}

bool PasswordWidget::isLogged() const
{
    // Both checks are needed: the flag ends on reset, and the time check covers the gap before the
    // timer fires.
    return m_logged && now() < m_loginEnd;
}

qint64 PasswordWidget::retryDelayMs() const
{
    if (m_wrongAttempts == 0)
        return 0;
    // Doublings stop at 5, so the shift stays small. Attempts 1 to 5 give 1, 2, 4, 8 and 16 s, and
    // the 6th gives 32 s, which is cut to the 30 s limit.
    const int doublings = std::min(m_wrongAttempts - 1, 5);
    return std::min(FirstRetryDelayMs << doublings, LongestRetryDelayMs);
}

void PasswordWidget::slotKeyPressed(KeyEventInfo event)
{
    switch (event.key) {
    case Qt::Key_Cancel:
        cancelKeyPressed();
        break;
    case Qt::Key_Backspace:
        backspaceKeyPressed();
        break;
    case Qt::Key_Enter:
        enterKeyPressed();
        break;
    default:
        letterOrNumberKeyPressed(event);
        break;
    }
}

void PasswordWidget::letterOrNumberKeyPressed(const KeyEventInfo& event)
{
    m_entry->setStyleSheet(QLatin1String(EntryStyle));
    m_entry->insert(event.text);
}

void PasswordWidget::backspaceKeyPressed()
{
    m_entry->backspace();
    m_keyboard->slotSetText(m_keyboard->text());
}

void PasswordWidget::enterKeyPressed()
{
    // Enter during the hold-back neither checks the text nor counts as a wrong attempt.
    if (now() < m_nextAttemptAllowed) {
        attemptTooEarly();
        return;
    }
    // Without a verifier nothing can be checked, so nothing is accepted.
    const bool right = m_verifier && m_verifier(m_entry->text());
    if (right)
        correctPasswordEntered();
    else
        wrongPasswordEntered();
}

void PasswordWidget::correctPasswordEntered()
{
    emit login();
    clearEntry();
    // A right password wipes the failure count, so the next wrong one starts again at 1 s.
    m_wrongAttempts = 0;
    m_nextAttemptAllowed = 0;
    m_logged = true;
    // Example: a login at t = 1000 ms ends at 14401000 ms; the timer runs 14400000 ms, which fits
    // in an int.
    m_loginEnd = now() + LoginPeriodMs;
    m_loginTimer.start(int(LoginPeriodMs));
}

// The dialog's buttons stay locked for the hold-back time, so the operator
// reads the message while the next attempt is not yet allowed.
void PasswordWidget::wrongPasswordEntered()
{
    clearEntry();
    ++m_wrongAttempts;
    const qint64 delay = retryDelayMs();
    // Example: a third wrong attempt at t = 10000 gives a 4000 ms delay and allows the next
    // attempt at 14000.
    m_nextAttemptAllowed = now() + delay;
    tellOperator(QStringLiteral("Wrong password!"), delay);
}

void PasswordWidget::attemptTooEarly()
{
    clearEntry();
    // The lock passed on is only what remains, e.g. 2500 ms when tried at 11500 with the next
    // attempt allowed at 14000.
    tellOperator(QStringLiteral("Please wait before trying again."), m_nextAttemptAllowed - now());
}

void PasswordWidget::tellOperator(const QString& text, qint64 lockMs)
{
    DialogHost* host = DialogHost::of(this);
    // With no host found the message is dropped, but the hold-back still applies.
    if (!host)
        return;
    if (CustomDialog* dialog = host->getCustomDialog())
        dialog->showDialog(text, QStringLiteral("x"), int(lockMs));
    host->raiseBrightnessWidget();
}

void PasswordWidget::cancelKeyPressed()
{
    m_entry->clear();
    m_entry->setStyleSheet(QLatin1String(EntryStyle));
    // The keyboard's lines are set from the now empty entry, so no typed characters stay on
    // screen.
    m_keyboard->slotSetText(m_entry->text());
    emit cancel();
}

void PasswordWidget::clearEntry()
{
    m_entry->clear();
    m_keyboard->slotSetText(QString());
}

void PasswordWidget::checkLoginExpiry()
{
    if (!m_logged)
        return;
    const qint64 left = m_loginEnd - now();
    // The clock decides, not the timer: if the timer fired early, it is restarted for what is
    // left, capped at one login period.
    if (left <= 0)
        reset();
    else
        m_loginTimer.start(int(std::min<qint64>(left, LoginPeriodMs)));
}

void PasswordWidget::endLogin()
{
    // Only a live login is ended, so logout is not emitted twice.
    if (m_logged)
        reset();
}

void PasswordWidget::reset()
{
    m_logged = false;
    m_loginTimer.stop();
    emit logout();
}

void PasswordWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_entry->setStyleSheet(QLatin1String(EntryStyle));
    // Hiding the page clears the entry, so half-typed text does not wait for the next visit.
    clearEntry();
}

void PasswordWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int pixels = int(20 * DisplayScale::scale());
    // Example for 800×480: the entry sits at y 48 and is 200×48; the caption sits at y 96 and is
    // 48 high; the keyboard sits at y 144 and is 800×288.
    m_entry->setGeometry(0, int(0.1 * h), w / 4, h / 10);
    m_entry->setFont(pixelFont(m_entry->font(), pixels));
    m_caption->setFont(pixelFont(m_caption->font(), pixels));
    m_caption->setGeometry(0, int(0.2 * h), w, int(0.1 * h));
    m_keyboard->setFixedSize(w, int(h * 3 / 5));
    m_keyboard->move(0, int(0.3 * h));
}
