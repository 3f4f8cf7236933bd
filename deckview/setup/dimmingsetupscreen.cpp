/*
 * Gives the dimming setup screen its constructor, destructor and event overrides. Each slot takes
 * its arguments without acting on them, and the show and hide handlers pass straight to QWidget,
 * so neither declared signal is emitted from this code.
 */
#include "dimmingsetupscreen.h"

#include <QAbstractButton>

DimmingSetupScreen::DimmingSetupScreen(QWidget* parent)
    : QWidget(parent)
{
}

DimmingSetupScreen::~DimmingSetupScreen() = default;

void DimmingSetupScreen::reloadUpAndDownArrowIcons(enum_ColorPalette) {}
void DimmingSetupScreen::presetButtonClicked(QAbstractButton*) {}
void DimmingSetupScreen::on_theme_list_clicked(const QModelIndex&) {}
void DimmingSetupScreen::dimmingValueChanged(int) {}
void DimmingSetupScreen::remoteSetupForDimmingChanged(const QString&) {}
void DimmingSetupScreen::remoteSetupForColorChanged(const QString&) {}
void DimmingSetupScreen::remoteSetupForBrightnessPercentageChanged(int) {}
void DimmingSetupScreen::echogramColorChanged_FromRuntimeScreenSetup(int, const QString&) {}

void DimmingSetupScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
}

void DimmingSetupScreen::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
}
