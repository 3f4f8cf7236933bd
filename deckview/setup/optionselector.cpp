/*
 * Drives one shared choice dialog for one question: init or setDialog attaches the dialog and its
 * description, and openDialog fills and shows it. Each value the dialog reports is re-emitted as
 * optionSelectedSig until the dialog closes, which drops the listening connection again.
 */
#include "optionselector.h"

#include "widgets/dialoghost.h"
#include "widgets/setuplongpressscreen.h"

OptionSelector::OptionSelector(QObject* parent)
    : QObject(parent)
{
}

void OptionSelector::init(SetupLongPressScreen* dialog, const QString& description)
{
    setDialog(dialog);
    setDescriptionText(description);
}

void OptionSelector::setDialog(SetupLongPressScreen* dialog)
{
    // Replacing the dialog first cuts every connection from the old one to this object, so a
    // former dialog can no longer report choices here.
    if (m_dialog)
        disconnect(m_dialog, nullptr, this, nullptr);
    m_dialog = dialog;
    if (m_dialog)
        connect(m_dialog, &SetupLongPressScreen::closed, this, &OptionSelector::destroyConnectionsToDialog);
}

void OptionSelector::setDescriptionText(const QString& description)
{
    m_description = description;
}

void OptionSelector::openDialog(const QStringList& options)
{
    // The dialog is held by a QPointer, so a destroyed dialog reads as null and opening does
    // nothing.
    if (!m_dialog)
        return;
    createConnectionsToDialog();
    m_dialog->setupValuesList(options, QString());
    m_dialog->setDescriptionText(m_description);
    m_dialog->setHasAutoMode(false);
    m_dialog->show();
    m_dialog->raise();
    if (DialogHost* host = DialogHost::of(m_dialog))
        host->raiseBrightnessWidget();
}

void OptionSelector::optionSelected(const QString& option)
{
    emit optionSelectedSig(option);
}

void OptionSelector::createConnectionsToDialog()
{
    // Unique, so opening the question twice still emits each choice only once.
    if (m_dialog)
        connect(m_dialog, &SetupLongPressScreen::valueChanged, this, &OptionSelector::optionSelected,
                Qt::UniqueConnection);
}

void OptionSelector::destroyConnectionsToDialog()
{
    if (m_dialog)
        disconnect(m_dialog, &SetupLongPressScreen::valueChanged, this, &OptionSelector::optionSelected);
}
