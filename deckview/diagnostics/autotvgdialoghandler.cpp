/*
 * Keeps one TVG question in step across displays through the shared AutoTvgDialog setting. A
 * complete setup from a new connection writes Opened, and so does auto functions switching on
 * outside a reconnection. The setting's change signal then shows the question here, unless both
 * channels already hold the auto value; in that case Closed is written at once. OK sets both TVGs
 * and writes Closed, Cancel writes Closed, and Closed hides this handler's question and drops its
 * button connections. setESSetup and setDialog must come before any of these signals.
 */
#include "autotvgdialoghandler.h"

#include "settings/esoptionssetup.h"
#include "settings/esothersettings.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/serializationcontroller.h"
#include "widgets/customdialog.h"

namespace {
// The options setup reports automatic functions as on with the value 0; any other value counts as
// off here.
constexpr int AutoFunctionsOn = 0;
const QString DialogProperty = QStringLiteral("AutoTvgDialog");
const QString TvgProperty = QStringLiteral("TvgPercentage");
} // namespace

AutoTvgDialogHandler::AutoTvgDialogHandler(QObject* parent)
    : QObject(parent)
{
    // The question is asked only when the connection is new and auto functions are on at that
    // moment.
    connect(SerializationController::instance(), &SerializationController::finishedDeserializingCompleteSetup, this,
            &AutoTvgDialogHandler::completeSetupReceived);
}

// Must run before any handler signal arrives, since showAutoTvgDialog and writeDialogState use
// m_setup unchecked; each call adds both connections again.
void AutoTvgDialogHandler::setESSetup(ESSetup* setup)
{
    m_setup = setup;
    connect(m_setup->getSetupSetup()->getOptionsSetup(), &ESOptionsSetup::AutoFunctionsChanged, this,
            &AutoTvgDialogHandler::autoFunctionsChanged);
    connect(m_setup->getOtherSettings(), &ESOtherSettings::AutoTvgDialogChanged, this,
            &AutoTvgDialogHandler::dialogStateChanged);
}

// Needed before an Opened state arrives, because showAutoTvgDialog uses the dialog without
// checking it.
void AutoTvgDialogHandler::setDialog(CustomDialog* dialog)
{
    m_dialog = dialog;
}

void AutoTvgDialogHandler::setTvgAutoValue(int value)
{
    m_tvg_auto_value = value;
}

// The text names 65 % whatever value is set: it is the system's fixed advice.
QString AutoTvgDialogHandler::questionText()
{
    return QStringLiteral("Recommended TVG value for Auto mode is 65%. Do you want to change TVG to 65%?");
}

void AutoTvgDialogHandler::completeSetupReceived(bool newConnection)
{
    if (newConnection && autoFunctionsOn())
        openDialog();
}

// While (re)connecting, the complete setup that follows asks instead.
void AutoTvgDialogHandler::autoFunctionsChanged(int value)
{
    if (value == AutoFunctionsOn && !SerializationController::instance()->isConnectingToJb())
        openDialog();
}

void AutoTvgDialogHandler::dialogStateChanged(int value)
{
    // Opened from any display, this one included, shows the question here; every other value
    // counts as closed.
    if (value == Opened) {
        showAutoTvgDialog();
        return;
    }
    // Another display's answer hides our question, never some other one.
    if (showsOwnQuestion())
        m_dialog->hide();
    // Runs even when the dialog was already hidden, so a later OK or Cancel on the shared dialog
    // no longer reaches this handler.
    destroyConnectionsToAutoFunctionsDialog();
}

bool AutoTvgDialogHandler::autoFunctionsOn() const
{
    return m_setup && m_setup->getSetupSetup()->getOptionsSetup()->getAutoFunctions() == AutoFunctionsOn;
}

bool AutoTvgDialogHandler::showsOwnQuestion() const
{
    // The dialog is shared, so only its text tells whether it is showing this handler's question.
    return m_dialog && m_dialog->isVisible() && m_dialog->labelText() == questionText();
}

void AutoTvgDialogHandler::showAutoTvgDialog()
{
    ESTransducerSelectSetup* transducers = m_setup->getSetupSetup()->getTransducerSelectSetup();
    const int tvg1 = transducers->getTransducerSetup1()->getTvgPercentage();
    const int tvg2 = transducers->getTransducerSetup2()->getTvgPercentage();
    // With the auto value 65 and TVGs of 65 and 70 the question is still asked; with 65 on both it
    // is answered at once.
    if (m_tvg_auto_value == tvg1 && tvg1 == tvg2) {
        setDialogClosed();
        return;
    }
    // OK sets both TVGs, Cancel only writes Closed; either way the Closed state then hides the
    // question.
    m_dialog->connectAnswers(this, &AutoTvgDialogHandler::changeTvgToAutoValue, &AutoTvgDialogHandler::setDialogClosed);
    m_dialog->showDialog(questionText(), QStringLiteral("q"), 0);
}

void AutoTvgDialogHandler::openDialog()
{
    writeDialogState(Opened);
}

// The transducer setting marks a changed value on the echogram itself.
void AutoTvgDialogHandler::changeTvgToAutoValue()
{
    ESTransducerSelectSetup* transducers = m_setup->getSetupSetup()->getTransducerSelectSetup();
    for (EsTransducerSetup* transducer : {transducers->getTransducerSetup1(), transducers->getTransducerSetup2()}) {
        transducer->setTvgPercentage(m_tvg_auto_value);
        transducer->serializeSingleProperty(TvgProperty);
    }
    destroyConnectionsToAutoFunctionsDialog();
    setDialogClosed();
}

void AutoTvgDialogHandler::destroyConnectionsToAutoFunctionsDialog()
{
    if (!m_dialog)
        return;
    disconnect(m_dialog, &CustomDialog::okButtonClicked, this, &AutoTvgDialogHandler::changeTvgToAutoValue);
    disconnect(m_dialog, &CustomDialog::cancelButtonClicked, this, &AutoTvgDialogHandler::setDialogClosed);
}

void AutoTvgDialogHandler::setDialogClosed()
{
    writeDialogState(Closed);
}

// Written and announced here, so the follower runs also for an unchanged
// value; what is sent is the value after the follower has run.
void AutoTvgDialogHandler::writeDialogState(DialogState state)
{
    ESOtherSettings* other = m_setup->getOtherSettings();
    other->setAutoTvgDialog(state);
    other->serializeSingleProperty(DialogProperty);
}
