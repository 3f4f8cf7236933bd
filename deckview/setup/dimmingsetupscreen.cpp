#include "dimmingsetupscreen.h"

#include "brightnesssliderwrapper.h"
#include "colorbar.h"

#include "echogram/echosoundercolortables.h"
#include "screens/brightnessscale.h"
#include "settings/esdataclass.h"
#include "settings/eslocalsetup.h"
#include "system/systeminformation.h"
#include "widgets/themecolorsingleton.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMetaClassInfo>
#include <QPushButton>
#include <QSlider>
#include <QtMath>

namespace {

const char* const kPresetNames[] = {"DayDimmingSetup", "TwilightDimmingSetup", "NightDimmingSetup",
                                    "OffDimmingSetup"};
const char* const kPresetTexts[] = {"Day (D)", "Twilight (K)", "Night (N)", "Off (O)"};
const char* const kPresetLetters[] = {"D", "K", "N", "O"};
const char* const kPages[] = {"A", "B", "C"};

const char* const kPresetButtonStyle =
    "QPushButton{\nborder: 2px solid rgb(140, 140, 140);\nborder-radius: 7px;\n}\n\n"
    "QPushButton:!checked{\nbackground-color: rgb(195, 195, 195);\n}\n\n"
    "/*selector=*=s*//*theme1:background-color*/";
const char* const kThemedLabelStyle = "QLabel{\nbackground-color: transparent;\n}\n"
                                      "/*selector=QLabel=s*//*theme1:color*/";
const char* const kGreyLabelStyle = "QLabel{\ncolor:rgb(150, 150, 150);\nbackground-color: transparent;\n}";
const char* const kStepButtonStyle = "QPushButton{\nbackground-color: rgb(60, 60, 60);\n"
                                     "border: 2px solid rgb(140, 140, 140);\nborder-radius: 7px;\n}";

// The letter of a preset name: the first of Day, Twilight, Night, Off it contains.
QString letterOfPresetName(const QString& name)
{
    for (int preset = 0; preset < 4; ++preset) {
        const QString word = QLatin1String(kPresetNames[preset]).chopped(int(qstrlen("DimmingSetup")));
        if (name.contains(word))
            return QLatin1String(kPresetLetters[preset]);
    }
    return QString();
}

ESLocalSetup* localSetup()
{
    return ESDataClass::instance()->getESLocalSetup();
}

} // namespace

// The arrow images live in the screens' resource file of a static library.
static void loadArrowImages()
{
    Q_INIT_RESOURCE(screens);
}

DimmingSetupScreen::DimmingSetupScreen(QWidget* parent)
    : QWidget(parent)
{
    static const bool loaded = (loadArrowImages(), true);
    Q_UNUSED(loaded);
    setupUi();
    for (int page = 1; page < 3; ++page) {
        m_bars[page]->hide();
        m_page_labels[page]->hide();
    }
    m_page_labels[0]->hide();
    for (QWidget* widget : {static_cast<QWidget*>(m_label_weak), static_cast<QWidget*>(m_label_strength),
                            static_cast<QWidget*>(m_label_strong), static_cast<QWidget*>(m_bars[0])})
        widget->move(widget->x() - 30, widget->y());

    reloadUpAndDownArrowIcons(enum_ColorPalette(0));
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::previewColorChanged, this,
            &DimmingSetupScreen::reloadUpAndDownArrowIcons);
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, this,
            &DimmingSetupScreen::reloadUpAndDownArrowIcons);
    m_arrow_down->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_arrow_up->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_slider_wrapper = new BrightnessSliderWrapper(m_brightness_slider, m_brightness_inc_button,
                                                   m_brightness_red_button, m_brightness_value_label, true, this, false);
    populateListWithColors();

    m_remote = localSetup()->getDimmingSetup();
    m_presets = localSetup()->getDimmingSetupContainer();
    m_color_tables = ESDataClass::instance()->getEchoSounderColorTables();
    m_selected = m_presets->getDimmingSetup(m_remote->getColorPalette());

    connect(m_preset_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &DimmingSetupScreen::presetButtonClicked);
    connect(m_slider_wrapper, &BrightnessSliderWrapper::valueChanged, this, &DimmingSetupScreen::dimmingValueChanged);
    connect(m_remote, &RemoteDimmingSetup::DimmingPresetChanged, this,
            &DimmingSetupScreen::remoteSetupForDimmingChanged);
    connect(m_remote, &RemoteDimmingSetup::ColorPaletteChanged, this, &DimmingSetupScreen::remoteSetupForColorChanged);
    connect(m_remote, &RemoteDimmingSetup::BrightnessPercentageChanged, this,
            &DimmingSetupScreen::remoteSetupForBrightnessPercentageChanged);
    createEchogramColorConnections();
}

DimmingSetupScreen::~DimmingSetupScreen() = default;

// ---------------------------------------------------------------- the form

void DimmingSetupScreen::setupUi()
{
    setObjectName(QStringLiteral("DimmingSetupScreen"));
    resize(800, 447);
    setupPresetButtons();
    setupThemeBox();
    setupBrightnessColumn();
    setupColorBars();
    QMetaObject::connectSlotsByName(this);
}

QLabel* DimmingSetupScreen::addLabel(const char* name, const QString& text, const QRect& geometry, int pointSize)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void DimmingSetupScreen::setupPresetButtons()
{
    m_preset_group = new QButtonGroup(this);
    m_preset_group->setObjectName(QStringLiteral("preset_btn_group"));
    for (int preset = 0; preset < 4; ++preset) {
        auto* button = new QPushButton(QLatin1String(kPresetTexts[preset]), this);
        button->setObjectName(QLatin1String(kPresetNames[preset]) + QStringLiteral("_btn"));
        button->setGeometry(10, 20 + preset * 80, 130, 64);
        button->setCheckable(true);
        button->setChecked(preset == 0);
        button->setStyleSheet(QLatin1String(kPresetButtonStyle));
        QFont font = button->font();
        font.setPointSize(14);
        button->setFont(font);
        m_preset_group->addButton(button);
    }
}

void DimmingSetupScreen::setupThemeBox()
{
    m_color_theme_widget = new QFrame(this);
    m_color_theme_widget->setObjectName(QStringLiteral("color_theme_widget"));
    m_color_theme_widget->setGeometry(150, 10, 210, 320);
    m_color_theme_widget->setStyleSheet(QStringLiteral(
        "QFrame#color_theme_widget{\nbackground-color: rgb(40, 40, 40);\nborder: 2px solid rgb(140, 140, 140);\n"
        "border-radius: 7px;\n}\nQLabel{\nbackground-color: transparent;\n}\n/*selector=*=s*//*theme1:color*/"));
    auto* title = new QLabel(QStringLiteral("Theme color"), m_color_theme_widget);
    title->setObjectName(QStringLiteral("title_label_2"));
    title->setGeometry(5, 5, 200, 35);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSize(14);
    title->setFont(font);
    m_theme_list = new QListWidget(m_color_theme_widget);
    m_theme_list->setObjectName(QStringLiteral("theme_list"));
    m_theme_list->setGeometry(8, 45, 194, 265);
    font.setPointSize(14);
    m_theme_list->setFont(font);
    m_theme_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_theme_list->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_theme_list->setStyleSheet(QStringLiteral(
        "QListWidget{\nbackground-color: rgb(60, 60, 60);\ncolor: rgb(230, 230, 230);\nborder: none;\n}\n"
        "QListWidget::item{\nheight: 42px;\n}\nQListWidget::item:selected{\ncolor: rgb(0, 0, 0);\n"
        "background-color: rgb(195, 195, 195);\n}"));
    // The form's own items; construction replaces them with the palette names.
    for (const char* item : {"Green", "Blue", "Yellow", "Red", "Magenta"})
        m_theme_list->addItem(QLatin1String(item));
}

void DimmingSetupScreen::setupBrightnessColumn()
{
    QLabel* title = addLabel("brightnes_label", QStringLiteral("Dimming"), QRect(375, 10, 120, 30), 14);
    title->setStyleSheet(QLatin1String(kThemedLabelStyle));

    m_brightness_inc_button = new QPushButton(this);
    m_brightness_inc_button->setObjectName(QStringLiteral("brightness_inc_button"));
    m_brightness_inc_button->setGeometry(385, 45, 90, 55);
    m_brightness_inc_button->setAutoRepeat(false);
    m_brightness_inc_button->setStyleSheet(QLatin1String(kStepButtonStyle));
    m_brightness_red_button = new QPushButton(this);
    m_brightness_red_button->setObjectName(QStringLiteral("brightness_red_button"));
    m_brightness_red_button->setGeometry(385, 280, 90, 55);
    m_brightness_red_button->setAutoRepeat(false);
    m_brightness_red_button->setStyleSheet(QLatin1String(kStepButtonStyle));

    m_arrow_up = addLabel("arrow_up", QString(), QRect(410, 52, 40, 40), 12);
    m_arrow_down = addLabel("arrow_down", QString(), QRect(410, 287, 40, 40), 12);
    for (QLabel* arrow : {m_arrow_up, m_arrow_down}) {
        arrow->setScaledContents(true);
        arrow->setStyleSheet(QStringLiteral("background-color: transparent;"));
    }

    m_brightness_slider = new QSlider(Qt::Vertical, this);
    m_brightness_slider->setObjectName(QStringLiteral("brightness_slider"));
    m_brightness_slider->setGeometry(415, 110, 30, 160);
    m_brightness_slider->setRange(0, 255);
    m_brightness_slider->setPageStep(5);
    m_brightness_slider->setValue(128);
    m_brightness_slider->setTickPosition(QSlider::NoTicks);
    m_brightness_slider->setStyleSheet(QStringLiteral(
        "QSlider::groove:vertical{\nbackground: rgb(100, 100, 100);\nwidth: 8px;\nborder-radius: 4px;\n}\n"
        "QSlider::handle:vertical{\nbackground: rgb(195, 195, 195);\nheight: 24px;\nmargin: 0 -8px;\n"
        "border-radius: 6px;\n}"));

    m_brightness_value_label = addLabel("brightness_value_label", QStringLiteral("100%"), QRect(450, 175, 55, 30), 12);
    m_brightness_value_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_brightness_value_label->setStyleSheet(
        QStringLiteral("QLabel{\nbackground-color: rgba(60, 60, 60, 210);\n}\n/*selector=QLabel=s*//*theme1:color*/"));
}

void DimmingSetupScreen::setupColorBars()
{
    m_label_strength = addLabel("label_strength", QStringLiteral("Signal Strength"), QRect(170, 345, 200, 20), 12);
    m_label_weak = addLabel("label_weak", QStringLiteral("Weak"), QRect(55, 370, 50, 20), 12);
    m_label_strong = addLabel("label_strong", QStringLiteral("Strong"), QRect(415, 370, 60, 20), 12);
    for (QLabel* label : {m_label_strength, m_label_weak, m_label_strong})
        label->setStyleSheet(QLatin1String(kGreyLabelStyle));
    for (int page = 0; page < 3; ++page) {
        const QString letter = QLatin1String(kPages[page]);
        m_page_labels[page] = addLabel(qPrintable(QStringLiteral("label_page_%1_echocolor").arg(letter)),
                                       QStringLiteral("Page ") + letter, QRect(10, 370 + page * 25, 45, 20), 12);
        m_page_labels[page]->setStyleSheet(QLatin1String(kThemedLabelStyle));
        m_bars[page] = new ColorBar(this);
        m_bars[page]->setObjectName(QStringLiteral("Page_%1_Color_Bar").arg(letter));
        m_bars[page]->setGeometry(110, 370 + page * 25, 300, 20);
    }
}

void DimmingSetupScreen::populateListWithColors()
{
    m_theme_list->clear();
    const QMetaObject& meta = LocalDimmingSetup::staticMetaObject;
    const int index = meta.indexOfClassInfo("ColorPalette");
    if (index < 0)
        return;
    const QStringList parts = QString::fromLatin1(meta.classInfo(index).value()).split(QLatin1Char(' '));
    for (QString part : parts) {
        if (!part.contains(QLatin1String("enumList")))
            continue;
        part.replace(QLatin1Char('_'), QLatin1Char(' '));
        m_theme_list->addItems(part.section(QLatin1Char('='), 1).split(QLatin1Char(';')));
    }
}

// ---------------------------------------------------------------- links

void DimmingSetupScreen::createEchogramColorConnections()
{
    for (const char* page : kPages) {
        const QString letter = QLatin1String(page);
        connect(localSetup()->getRuntimeScreenSetup(letter), &ESRuntimeScreenSetup::EchoColourChanged, this,
                [this, letter](int value) { echogramColorChanged_FromRuntimeScreenSetup(value, letter); });
    }
    const bool pageCFollows = SystemInformation::instance().isTka200();
    for (const char* name : kPresetNames) {
        LocalDimmingSetup* preset = m_presets->getDimmingSetup(QLatin1String(name));
        connect(preset, &LocalDimmingSetup::EchogramColorPageAChanged, this, [preset, pageCFollows](int value) {
            preset->setEchogramColorPageB(value);
            if (pageCFollows)
                preset->setEchogramColorPageC(value);
        });
        connect(preset, &LocalDimmingSetup::EchogramColorPageAChanged, this,
                [this](int value) { repaintBar(m_bars[0], value); });
        connect(preset, &LocalDimmingSetup::EchogramColorPageBChanged, this,
                [this](int value) { repaintBar(m_bars[1], value); });
        connect(preset, &LocalDimmingSetup::EchogramColorPageCChanged, this,
                [this](int value) { repaintBar(m_bars[2], value); });
    }
}

void DimmingSetupScreen::repaintBar(ColorBar* bar, int palette)
{
    if (isVisible())
        bar->setColorsVector(m_color_tables->getColorTable(palette));
}

void DimmingSetupScreen::echogramColorChanged_FromRuntimeScreenSetup(int value, const QString& page)
{
    ESRuntimeScreenSetup* runtimePage = localSetup()->getRuntimeScreenSetup(page);
    if (!runtimePage || runtimePage->isEchoColourWriteFromDimming())
        return;
    LocalDimmingSetup* preset = activePreset();
    if (!preset)
        return;
    preset->setEchogramColorForPage(value, page);
    preset->writeToFile();
}

void DimmingSetupScreen::changeEchogramColorsToFitDimmingPreset()
{
    LocalDimmingSetup* preset = activePreset();
    if (!preset)
        return;
    ESRuntimeScreenSetup* pageA = localSetup()->getRuntimeScreenSetup(QStringLiteral("A"));
    for (const char* page : kPages)
        localSetup()->getRuntimeScreenSetup(QLatin1String(page))->setEchoColourWriteFromDimming(true);
    pageA->setEchoColour(preset->getEchogramColorPageA());
    for (const char* page : kPages)
        localSetup()->getRuntimeScreenSetup(QLatin1String(page))->setEchoColourWriteFromDimming(false);
    pageA->writeToFile();
}

LocalDimmingSetup* DimmingSetupScreen::activePreset() const
{
    return m_presets->getDimmingSetup(m_remote->getDimmingPreset());
}

// ---------------------------------------------------------------- preview

void DimmingSetupScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Compared with what was published before the preview changes the brightness.
    const int published = m_remote->getCurrentBrightnessPercentage();
    changePreviewSettings(QString());
    if (!m_selected)
        return;
    const bool atDefault = published == BrightnessScale::percentFromSteps(m_selected->getBrightness());
    emit dimmingAdjustedOrDefaultChanged(atDefault ? QStringLiteral("(Default)") : QStringLiteral("(Adjusted)"));
}

void DimmingSetupScreen::changePreviewSettings(QString text)
{
    if (text.isEmpty())
        text = m_remote->getDimmingPreset();
    m_selected = m_presets->getDimmingSetup(text);
    if (!m_selected)
        return;
    for (int preset = 0; preset < 4; ++preset) {
        if (text == QLatin1String(kPresetLetters[preset]))
            m_preset_group->buttons().at(preset)->setChecked(true);
    }
    m_slider_wrapper->setBrightnessValue(m_selected->getBrightness(), true, true);
    previewPalette(m_selected->getColorPalette());
    updateColorBars();
    emit currentTabChanged(text);
}

void DimmingSetupScreen::previewPalette(int palette)
{
    ThemeColorSingleton::instance()->setPreviewColorEnum(enum_ColorPalette(palette));
    m_theme_list->setCurrentRow(palette);
}

void DimmingSetupScreen::updateColorBars()
{
    if (!m_selected)
        return;
    m_bars[0]->setColorsVector(m_color_tables->getColorTable(m_selected->getEchogramColorPageA()));
    m_bars[1]->setColorsVector(m_color_tables->getColorTable(m_selected->getEchogramColorPageB()));
    if (!SystemInformation::instance().isTka100())
        m_bars[2]->setColorsVector(m_color_tables->getColorTable(m_selected->getEchogramColorPageC()));
}

void DimmingSetupScreen::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_selected)
        m_selected->writeToFile();
    m_selected = nullptr;
    if (LocalDimmingSetup* active = activePreset())
        m_slider_wrapper->setBrightnessValue(active->getBrightness(), true, false);
    if (LocalDimmingSetup* colour = m_presets->getDimmingSetup(m_remote->getColorPalette())) {
        const auto palette = enum_ColorPalette(colour->getColorPalette());
        ThemeColorSingleton::instance()->setPreviewColorEnum(palette);
        ThemeColorSingleton::instance()->setColorEnum(palette);
    }
    m_slider_wrapper->updateSetupValue();
    changeEchogramColorsToFitDimmingPreset();
}

// ---------------------------------------------------------------- edits

void DimmingSetupScreen::presetButtonClicked(QAbstractButton* button)
{
    if (m_selected)
        m_selected->writeToFile();
    const QString name = button->objectName().section(QLatin1Char('_'), 0, 0);
    m_selected = m_presets->getDimmingSetup(name);
    if (!m_selected)
        return;
    m_slider_wrapper->setBrightnessValue(m_selected->getBrightness(), false, true);
    previewPalette(m_selected->getColorPalette());
    updateColorBars();
    emit currentTabChanged(letterOfPresetName(name));
}

void DimmingSetupScreen::on_theme_list_clicked(const QModelIndex& index)
{
    if (!m_selected || !index.isValid())
        return;
    m_selected->setColorPalette(index.row());
    ThemeColorSingleton::instance()->setPreviewColorEnum(enum_ColorPalette(index.row()));
}

void DimmingSetupScreen::dimmingValueChanged(int value)
{
    if (!m_ignore_next_brightness_change && m_selected)
        m_selected->setBrightness(value);
    m_ignore_next_brightness_change = false;
}

void DimmingSetupScreen::reloadUpAndDownArrowIcons(enum_ColorPalette palette)
{
    using CustomColorDefinitions::tintedAlphaPixmap;
    const QColor colour = CustomColorDefinitions::getCustomColorFromEnum(int(palette));
    m_arrow_up->setPixmap(tintedAlphaPixmap(QStringLiteral(":/Resources/arrow_up"), colour));
    m_arrow_down->setPixmap(tintedAlphaPixmap(QStringLiteral(":/Resources/arrow_down"), colour));
}

// ---------------------------------------------------------------- remote changes

void DimmingSetupScreen::remoteSetupForColorChanged(const QString& letter)
{
    if (isVisible())
        return;
    if (m_skip_first_remote_colour) {
        m_skip_first_remote_colour = false;
        return;
    }
    LocalDimmingSetup* preset = m_presets->getDimmingSetup(letter);
    if (!preset)
        return;
    const auto palette = enum_ColorPalette(preset->getColorPalette());
    ThemeColorSingleton::instance()->setPreviewColorEnum(palette);
    ThemeColorSingleton::instance()->setColorEnum(palette);
}

void DimmingSetupScreen::remoteSetupForDimmingChanged(const QString& letter)
{
    changeEchogramColorsToFitDimmingPreset();
    if (isVisible() || m_remote->propertyIsValid(QStringLiteral("BrightnessPercentage")))
        return;
    LocalDimmingSetup* preset = m_presets->getDimmingSetup(letter);
    if (!preset)
        return;
    m_ignore_next_brightness_change = true;
    m_slider_wrapper->setBrightnessValue(preset->getBrightness(), false, false);
    m_slider_wrapper->updateSetupValue();
}

void DimmingSetupScreen::remoteSetupForBrightnessPercentageChanged(int percentage)
{
    m_ignore_next_brightness_change = true;
    m_slider_wrapper->setBrightnessValue(BrightnessScale::stepsFromPercent(percentage), false, isVisible());
    m_slider_wrapper->updateSetupValue();
}
