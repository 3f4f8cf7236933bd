/*
 * Builds the full-screen message and question overlay and routes each answer only to whoever asked
 * the question on show. showDialog picks the button texts from the icon letter, drops the handlers
 * of whatever it replaces and takes over the handlers queued by connectAnswers as the shown set. A
 * button press hides the panel, emits the matching signal and only then disconnects that set, so a
 * handler may queue and show the next question. An optional lock time disables both buttons until
 * m_unlockTimer fires, and any hide re-enables them. Presses beside the panel flash its frame
 * three times.
 */
#include "customdialog.h"

#include "widgetresources.h"

#include "dialoghost.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include <utility>

namespace {
// Each change of the frame colour lasts this long, so one flash, on and then off, takes 200 ms.
constexpr int FlashPhaseMs = 100;
// How many times the frame turns coloured before flashFrame resets its count and stops.
constexpr int FlashTimes = 3;

// The panel's two border rules are selected by the dynamic frameColored property, which
// setFrameColored changes and then re-polishes.
const char* const PanelStyle =
    "QLabel {\n color: rgb(82, 255, 96);\n background-color: transparent;\n border-color: transparent;\n"
    " qproperty-alignment: AlignCenter;\n}\n"
    "QPushButton {\n color: rgb(82, 255, 96);\n background-color: rgb(130, 130, 130);\n"
    " border: 2px solid rgb(99, 99, 99);\n text-align: center;\n border-radius: 6px;\n}\n"
    "QPushButton:pressed {\n background-color: rgb(95, 95, 95);\n border: 1px solid rgb(82, 255, 96);\n}\n"
    "QPushButton:disabled {\n background-color: rgb(75, 75, 75);\n border: 1px solid rgb(160, 160, 160);\n"
    " color: rgb(160, 160, 160);\n}\n"
    "QWidget#dialog_widget[frameColored=\"false\"] {\n background-color: rgba(40, 40, 40, 240);\n"
    " border: 5px solid rgb(170, 170, 170);\n}\n"
    "QWidget#dialog_widget[frameColored=\"true\"] {\n background-color: rgba(40, 40, 40, 240);\n"
    " border: 5px solid rgb(82, 255, 96);\n}\n";

// Copies the widget's font with only the point size changed, so family and weight stay.
QFont pointFont(const QFont& base, int points)
{
    QFont font = base;
    font.setPointSize(points);
    return font;
}
} // namespace

CustomDialog::CustomDialog(QWidget* parent)
    : QWidget(parent)
{
    WidgetResources::load();
    buildForm();
    m_unlockTimer.setSingleShot(true);
    connect(&m_unlockTimer, &QTimer::timeout, this, &CustomDialog::enableButtons);
    // Filtering both the overlay and the panel lets eventFilter swallow presses on the panel and
    // flash the frame for presses beside it.
    installEventFilter(this);
    m_dialogWidget->installEventFilter(this);
    // Wires on_ok_btn_clicked and on_cancel_btn_clicked through the object names given in
    // buildForm; renaming ok_btn or cancel_btn would leave the buttons without answers.
    QMetaObject::connectSlotsByName(this);
    hide();
}

// Geometry is fixed in 800 x 480 design coordinates. The icon label is a child of the overlay, not
// of the panel, and is created after it, so at 70,110 it sits on top of the panel's left edge at x
// 90.
void CustomDialog::buildForm()
{
    setObjectName(QStringLiteral("CustomDialog"));
    setWindowTitle(QStringLiteral("Form"));
    resize(800, 480);
    m_dialogWidget = new QWidget(this);
    m_dialogWidget->setObjectName(QStringLiteral("dialog_widget"));
    m_dialogWidget->setGeometry(90, 130, 531, 211);
    m_dialogWidget->setAttribute(Qt::WA_StyledBackground);
    m_dialogWidget->setProperty("frameColored", false);
    m_dialogWidget->setStyleSheet(QLatin1String(PanelStyle));

    m_label = new QLabel(QStringLiteral("Question / info"), m_dialogWidget);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setGeometry(20, 30, 491, 101);
    m_label->setFont(pointFont(m_label->font(), 16));
    m_label->setWordWrap(true);

    m_okButton = new QPushButton(QStringLiteral("Ok"), m_dialogWidget);
    m_okButton->setObjectName(QStringLiteral("ok_btn"));
    m_okButton->setGeometry(220, 150, 141, 51);
    m_okButton->setFont(pointFont(m_okButton->font(), 14));
    m_okButton->setFlat(false);

    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), m_dialogWidget);
    m_cancelButton->setObjectName(QStringLiteral("cancel_btn"));
    m_cancelButton->setGeometry(370, 150, 141, 51);
    m_cancelButton->setFont(pointFont(m_cancelButton->font(), 14));

    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("icon_label"));
    m_iconLabel->setGeometry(70, 110, 51, 51);
    m_iconLabel->setStyleSheet(QStringLiteral("\tbackground-color:transparent;\n\tborder: transparent;"));
    m_iconLabel->setPixmap(QPixmap(QStringLiteral(":/Resources/warning.png")));
    m_iconLabel->setScaledContents(true);
}

// A question puts Yes on the ok button and No on cancel; a message passes an empty ok text, which
// hides the ok button, and labels cancel Ok.
void CustomDialog::showDialog(const QString& text, const QString& icon, int ms)
{
    if (icon == QLatin1String("q")) {
        showDialog(text, icon, QStringLiteral("Yes"), QStringLiteral("No"), ms);
    } else if (icon == QLatin1String("e") || icon == QLatin1String("i") || icon == QLatin1String("x")) {
        showDialog(text, icon, QString(), QStringLiteral("Ok"), ms);
    } else {
        qDebug() << "CustomDialog::showDialog: Wrong icon identifier!";
        // Nothing is asked: the answers connected for it must not wait for
        // the next question.
        dropAnswers(std::exchange(m_next_answers, {}));
    }
}

void CustomDialog::showDialog(const QString& text, const QString& icon, const QString& okText,
                              const QString& cancelText, int ms)
{
    // What was on show is replaced: its asker hears no answer meant for this one.
    dropAnswers(m_shown_answers);
    // Handlers queued by connectAnswers since the last show now belong to this dialog, and the
    // queue is left empty for the next asker.
    m_shown_answers = std::exchange(m_next_answers, {});
    // A lock time of zero leaves the buttons as they are; any other value disables them until the
    // single-shot timer calls enableButtons, and a new show restarts that timer.
    if (ms != 0) {
        m_unlockTimer.start(ms);
        disableButtons();
    }
    m_label->setText(text);
    // The result is not checked: an unknown letter logs and keeps the previous pixmap.
    setIcon(icon);
    m_okButton->setText(okText);
    // An empty text hides its button, so a caller can show one button or none.
    m_okButton->setVisible(!okText.isEmpty());
    m_cancelButton->setText(cancelText);
    m_cancelButton->setVisible(!cancelText.isEmpty());
    show();
    raise();
    // Raising the brightness overlay after raise() keeps the dimming above the dialog.
    if (DialogHost* host = DialogHost::of(this))
        host->raiseBrightnessWidget();
}

bool CustomDialog::setIcon(const QString& icon)
{
    static const QHash<QString, QString> images { { "q", ":/Resources/question.png" },
                                                  { "x", ":/Resources/warning.png" },
                                                  { "e", ":/Resources/exclamation.png" },
                                                  { "i", ":/Resources/information.png" } };
    const auto image = images.constFind(icon);
    if (image == images.constEnd()) {
        qDebug() << "CustomDialog::showDialog: Wrong icon identifier!";
        return false;
    }
    m_iconLabel->setPixmap(QPixmap(image.value()));
    return true;
}

void CustomDialog::setLabelText(const QString& text)
{
    m_label->setText(text);
}

QString CustomDialog::labelText() const
{
    return m_label->text();
}

void CustomDialog::on_ok_btn_clicked()
{
    answered(&CustomDialog::okButtonClicked);
}

void CustomDialog::on_cancel_btn_clicked()
{
    answered(&CustomDialog::cancelButtonClicked);
}

// An answer may ask the next question: only the answered one's handlers go.
void CustomDialog::answered(void (CustomDialog::*answer)())
{
    hide();
    // Taking the shown handlers out before the emit means a showDialog called from a handler finds
    // nothing to drop and installs its own set intact.
    const QList<QMetaObject::Connection> handlers = std::exchange(m_shown_answers, {});
    emit(this->*answer)();
    // Disconnected only after the emit, so every handler of this answer still runs.
    dropAnswers(handlers);
}

void CustomDialog::dropAnswers(const QList<QMetaObject::Connection>& answers)
{
    // A connection already broken, for example because its receiver was destroyed, just makes
    // disconnect return false.
    for (const QMetaObject::Connection& connection : answers)
        disconnect(connection);
}

void CustomDialog::enableButtons()
{
    // Stopping the timer leaves no timeout of an earlier lock pending after an early unlock.
    m_unlockTimer.stop();
    m_okButton->setEnabled(true);
    m_cancelButton->setEnabled(true);
}

void CustomDialog::disableButtons()
{
    m_okButton->setEnabled(false);
    m_cancelButton->setEnabled(false);
}

void CustomDialog::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Any hide, by an answer or by a caller, clears a pending lock, so the next show has enabled
    // buttons unless it sets a lock of its own.
    enableButtons();
}

// A press on the panel itself is swallowed; a press beside it flashes the frame.
bool CustomDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true for the panel keeps its presses from reaching the overlay behind it; the
    // buttons get their own presses, as only the overlay and the panel carry the filter.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_dialogWidget)
            return true;
        if (watched == this)
            flashFrame();
    }
    return QWidget::eventFilter(watched, event);
}

void CustomDialog::setFrameColored(bool colored)
{
    m_dialogWidget->setProperty("frameColored", colored);
    // Re-polishing makes the style re-evaluate the frameColored selectors; setting the property
    // alone would leave the old border.
    m_dialogWidget->style()->unpolish(m_dialogWidget);
    m_dialogWidget->style()->polish(m_dialogWidget);
    m_dialogWidget->update();
}

void CustomDialog::flashFrame()
{
    // Runs as a chain of single-shot timers. From uncoloured with count 0 it goes on (1), off, on
    // (2), off, on (3), off; the seventh call sees 3, resets the count and leaves the frame
    // uncoloured, ending after six 100 ms phases.
    if (m_flashCount >= FlashTimes) {
        m_flashCount = 0;
        setFrameColored(false);
        return;
    }
    if (m_dialogWidget->property("frameColored").toBool()) {
        setFrameColored(false);
    } else {
        ++m_flashCount;
        setFrameColored(true);
    }
    QTimer::singleShot(FlashPhaseMs, this, &CustomDialog::flashFrame);
}
