#pragma once

#include <QModelIndex>
#include <QString>
#include <QWidget>

#include "widgets/customcolordefinitions.h"

class QAbstractButton;

// Editor of the display's four dimming presets (Day, Twilight, Night, Off).
// While shown it previews the preset being edited; while hidden it keeps the
// display in line with the remote dimming setting.
class DimmingSetupScreen : public QWidget
{
    Q_OBJECT
public:
    explicit DimmingSetupScreen(QWidget* parent = nullptr);
    ~DimmingSetupScreen() override;

signals:
    // The selected preset as its letter ("D", "K", "N", "O").
    void currentTabChanged(QString letter);
    // "(Default)" or "(Adjusted)", sent on every show.
    void dimmingAdjustedOrDefaultChanged(QString suffix);

public slots:
    void reloadUpAndDownArrowIcons(enum_ColorPalette palette);
    void presetButtonClicked(QAbstractButton* button);
    void on_theme_list_clicked(const QModelIndex& index);
    void dimmingValueChanged(int value);
    void remoteSetupForDimmingChanged(const QString& letter);
    void remoteSetupForColorChanged(const QString& letter);
    void remoteSetupForBrightnessPercentageChanged(int percentage);
    void echogramColorChanged_FromRuntimeScreenSetup(int value, const QString& page);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
