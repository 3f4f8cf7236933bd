#pragma once

#include <QModelIndex>
#include <QString>
#include <QWidget>

#include "widgets/customcolordefinitions.h"

class BrightnessSliderWrapper;
class ColorBar;
class EchoSounderColorTables;
class LocalDimmingSetup;
class LocalDimmingSetupContainer;
class QAbstractButton;
class QButtonGroup;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class RemoteDimmingSetup;

// Editor of the display's four dimming presets (Day, Twilight, Night, Off).
// While shown it previews the preset being edited; while hidden it keeps the
// display in line with the remote dimming setting.
class DimmingSetupScreen : public QWidget
{
    Q_OBJECT
public:
    explicit DimmingSetupScreen(QWidget* parent = nullptr);
    ~DimmingSetupScreen() override;

    // The preset being edited; none while hidden.
    LocalDimmingSetup* selectedPreset() const { return m_selected; }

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

private:
    void setupUi();
    void setupPresetButtons();
    void setupThemeBox();
    void setupBrightnessColumn();
    void setupColorBars();
    QLabel* addLabel(const char* name, const QString& text, const QRect& geometry, int pointSize);
    void createEchogramColorConnections();
    void changeEchogramColorsToFitDimmingPreset();
    void updateColorBars();
    void changePreviewSettings(QString text);
    void populateListWithColors();
    void previewPalette(int palette);
    void repaintBar(ColorBar* bar, int palette);
    LocalDimmingSetup* activePreset() const;

    QButtonGroup* m_preset_group = nullptr;
    QFrame* m_color_theme_widget = nullptr;
    QListWidget* m_theme_list = nullptr;
    QSlider* m_brightness_slider = nullptr;
    QLabel* m_brightness_value_label = nullptr;
    QPushButton* m_brightness_inc_button = nullptr;
    QPushButton* m_brightness_red_button = nullptr;
    QLabel* m_arrow_up = nullptr;
    QLabel* m_arrow_down = nullptr;
    ColorBar* m_bars[3] = {nullptr, nullptr, nullptr};
    QLabel* m_page_labels[3] = {nullptr, nullptr, nullptr};
    QLabel* m_label_weak = nullptr;
    QLabel* m_label_strong = nullptr;
    QLabel* m_label_strength = nullptr;

    BrightnessSliderWrapper* m_slider_wrapper = nullptr;
    LocalDimmingSetupContainer* m_presets = nullptr;
    LocalDimmingSetup* m_selected = nullptr;
    RemoteDimmingSetup* m_remote = nullptr;
    EchoSounderColorTables* m_color_tables = nullptr;
    // The start-up emission of every setting must not recolour the display.
    bool m_skip_first_remote_colour = true;
    // A brightness set from the remote setting is not an edit of the preset.
    bool m_ignore_next_brightness_change = false;
};
