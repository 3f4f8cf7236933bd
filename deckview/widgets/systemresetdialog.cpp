/*
 * Implements the system options panel: Restart, the two factory restores and Cancel. Buttons are
 * reached through connectSlotsByName, so their object names in buildForm must match the on_ slots.
 * Restart and Cancel report their option directly. A restore first closes the panel and asks
 * through the shared dialog found via DialogHost. If the answer is Yes, the restore member emits
 * its option and then destroyConnection removes the dialog links, which keeps the next question
 * from also triggering an earlier restore.
 */
#include "systemresetdialog.h"

#include "customdialog.h"
#include "dialoghost.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
const char* const FrameStyle =
    "QLabel {\n color: rgb(82, 255, 96);\n background-color: transparent;\n border-color: transparent;\n}\n"
    "QPushButton {\n color: rgb(82, 255, 96);\n background-color: rgb(130, 130, 130);\n"
    " border: 2px solid rgb(99, 99, 99);\n text-align: center;\n border-radius: 6px;\n}\n"
    "QPushButton:pressed {\n background-color: rgb(95, 95, 95);\n border: 1px solid rgb(82, 255, 96);\n}\n"
    "QPushButton:disabled {\n background-color: rgb(180, 180, 180);\n color: rgb(188, 188, 188);\n"
    " border: transparent;\n}\n"
    "/*QFrame#framed_dialog[frameColored=\"true\"] { border: 5px solid rgb(82, 255, 96); }*/\n"
    "/*QFrame#framed_dialog[frameColored=\"false\"] { border: 5px solid rgb(170, 170, 170); }*/\n"
    "QFrame#framed_dialog {\n background-color: rgba(40, 40, 40, 220);\n border: 5px solid rgb(170, 170, 170);\n}\n";

// T must take a text and a parent in its constructor, as QLabel and QPushButton both do. The font
// size is set in points.
template <typename T>
T* addChild(QWidget* parent, const char* name, const QRect& geometry, const QString& text, int points)
{
    auto* child = new T(text, parent);
    child->setObjectName(QLatin1String(name));
    child->setGeometry(geometry);
    QFont font = child->font();
    font.setPointSize(points);
    child->setFont(font);
    return child;
}
} // namespace

SystemResetDialog::SystemResetDialog(QWidget* parent)
    : QWidget(parent)
{
    // Registering the enum by name lets optionClicked carry it over queued connections.
    qRegisterMetaType<SystemResetOption>("SystemResetOption");
    buildForm();
    QMetaObject::connectSlotsByName(this);
}

void SystemResetDialog::buildForm()
{
    setObjectName(QStringLiteral("SystemResetDialog"));
    setWindowTitle(QStringLiteral("Form"));
    resize(800, 480);
    auto* frame = new QFrame(this);
    // This object name matches the QFrame#framed_dialog rule in FrameStyle, which gives the frame
    // its background and border.
    frame->setObjectName(QStringLiteral("framed_dialog"));
    frame->setGeometry(60, 60, 671, 331);
    frame->setStyleSheet(QLatin1String(FrameStyle));

    // Only the QPushButton children have matching on_ slots. The labels are plain text.
    addChild<QLabel>(frame, "title_label", QRect(32, 16, 191, 31), QStringLiteral("System options:"), 14);
    addChild<QPushButton>(frame, "restart_btn", QRect(30, 60, 171, 51), QStringLiteral("Restart"), 12);
    addChild<QPushButton>(frame, "restore_except_io_btn", QRect(30, 120, 171, 51),
                          QStringLiteral("Restore to Factory \n(Except Net)"), 12);
    addChild<QPushButton>(frame, "restore_all_btn", QRect(30, 180, 171, 51), QStringLiteral("Restore to Factory"),
                          12);
    addChild<QLabel>(frame, "title_label_3", QRect(210, 70, 431, 31), QStringLiteral(" - Restart the system"), 14);
    addChild<QLabel>(frame, "title_label_4", QRect(210, 120, 431, 51),
                     QStringLiteral(" - Restore system to factory settings, \n   except Communications Setup"), 14);
    addChild<QLabel>(frame, "title_label_5", QRect(210, 190, 431, 31),
                     QStringLiteral("- Restore system to factory settings"), 14);
    addChild<QPushButton>(frame, "cancel_btn", QRect(500, 250, 141, 51), QStringLiteral("Cancel"), 14);
}

CustomDialog* SystemResetDialog::sharedDialog() const
{
    DialogHost* host = DialogHost::of(this);
    // Without a DialogHost ancestor this returns null, and the restores then do nothing.
    return host ? host->getCustomDialog() : nullptr;
}

void SystemResetDialog::on_restart_btn_clicked()
{
    emit optionClicked(ResetOptionRestart);
}

void SystemResetDialog::on_cancel_btn_clicked()
{
    emit optionClicked(ResetOptionCancel);
}

void SystemResetDialog::askConfirmation(void (SystemResetDialog::*onYes)())
{
    CustomDialog* dialog = sharedDialog();
    if (!dialog)
        return;
    // The panel is closed before the question, so only the shared dialog is on screen while it
    // waits for an answer.
    close();
    // The dialog is given onYes for a Yes answer and destroyConnection for the other answer, so a
    // refusal only removes the links.
    dialog->connectAnswers(this, onYes, &SystemResetDialog::destroyConnection);
    dialog->showDialog(QStringLiteral("Are you sure to want to restore system?"), QStringLiteral("q"), 0);
}

void SystemResetDialog::on_restore_except_io_btn_clicked()
{
    askConfirmation(&SystemResetDialog::restoreFactorySettings_ExceptIO);
}

void SystemResetDialog::on_restore_all_btn_clicked()
{
    askConfirmation(&SystemResetDialog::restoreFactorySettings);
}

void SystemResetDialog::restoreFactorySettings_ExceptIO()
{
    emit optionClicked(ResetOptionRestoreExceptNet);
    // Disconnecting right after emitting keeps this restore from running again on a later,
    // unrelated Yes in the shared dialog.
    destroyConnection();
}

void SystemResetDialog::restoreFactorySettings()
{
    emit optionClicked(ResetOptionRestoreAll);
    destroyConnection();
}

void SystemResetDialog::destroyConnection()
{
    CustomDialog* dialog = sharedDialog();
    if (!dialog)
        return;
    // Both restore slots are always removed, whichever one was connected. Disconnecting a link
    // that does not exist has no effect.
    disconnect(dialog, &CustomDialog::okButtonClicked, this, &SystemResetDialog::restoreFactorySettings_ExceptIO);
    disconnect(dialog, &CustomDialog::okButtonClicked, this, &SystemResetDialog::restoreFactorySettings);
    disconnect(dialog, &CustomDialog::cancelButtonClicked, this, &SystemResetDialog::destroyConnection);
}
