/*
 * Adapts the shared CustomDialog to callback records: openDialog stores the record, routes both
 * answers to its own slots through connectAnswers and shows the text.
 */
#include "customdialogmanager.h"

#include "customdialog.h"

CustomDialogManager::CustomDialogManager(QObject* parent)
    : QObject(parent)
{
}

void CustomDialogManager::openDialog(CustomDialog* dialog, const DialogParameters& parameters)
{
    if (!dialog)
        return;
    m_parameters = parameters;
    m_dialog = dialog;
    dialog->connectAnswers(this, &CustomDialogManager::okClicked, &CustomDialogManager::cancelClicked);
    dialog->showDialog(parameters.text, parameters.icon, parameters.lockTime);
}

void CustomDialogManager::okClicked()
{
    // Copied before closeDialog resets m_parameters, so the callback outlives the reset and may
    // open the next dialog.
    const std::function<void()> callback = m_parameters.okCallback;
    closeDialog();
    if (callback)
        callback();
}

void CustomDialogManager::cancelClicked()
{
    const std::function<void()> callback = m_parameters.cancelCallback;
    closeDialog();
    if (callback)
        callback();
}

void CustomDialogManager::closeDialog()
{
    if (m_dialog) {
        disconnect(m_dialog, &CustomDialog::okButtonClicked, this, &CustomDialogManager::okClicked);
        disconnect(m_dialog, &CustomDialog::cancelButtonClicked, this, &CustomDialogManager::cancelClicked);
    }
    m_dialog = nullptr;
    m_parameters = DialogParameters();
}
