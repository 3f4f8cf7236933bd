/*
 * Qt Test cases for the dimming presets editor, organised as one shared fixture and three test
 * classes. setUp resets the presets to factory values, deletes their saved files and resets the
 * theme. It then builds the main window, brings the setup side forward, takes the window's own
 * DimmingSetupScreen, re-parents it onto the screen and hides it. Tests then toggle show and hide,
 * because showing previews the selected preset and hiding saves the edits and reapplies the active
 * preset. Saved presets are checked by reading their files as text. DimmingPresetLookupTest has no
 * init, so it only queries the preset container.
 */
#include "../screens/mainscreenfixture.h"
#include "../widgets/testmainscreen.h"
#include "testregistry.h"

#include "echogram/echosoundercolortables.h"
#include "settings/eslocalsetup.h"
#include "setup/colorbar.h"
#include "setup/dimmingsetupscreen.h"
#include "widgets/themecolorsingleton.h"

#include <QButtonGroup>
#include <QFile>
#include <QListWidget>
#include <QSignalSpy>

// The dimming presets editor inside the main window: preview while shown,
// the active presets while hidden, remote dimming and echo colours.
class DimmingEditorFixture : public QObject
{
    Q_OBJECT
protected:
    MainScreenFixture f;
    DimmingSetupScreen* editor = nullptr;

    static ESLocalSetup* local() { return ESDataClass::instance()->getESLocalSetup(); }
    static RemoteDimmingSetup* remote() { return local()->getDimmingSetup(); }
    static LocalDimmingSetupContainer* presets() { return local()->getDimmingSetupContainer(); }
    // Looks a preset up by its letter; presetLookup shows this returns null for anything but D, K,
    // N, O or a full object name.
    static LocalDimmingSetup* preset(const char* letter) { return presets()->getDimmingSetup(QLatin1String(letter)); }
    static ESRuntimeScreenSetup* page(const char* letter)
    {
        return local()->getRuntimeScreenSetup(QLatin1String(letter));
    }
    static ThemeColorSingleton* theme() { return ThemeColorSingleton::instance(); }
    static QString presetFile(LocalDimmingSetup* record) { return record->directory() + record->fileName(); }
    static QByteArray fileText(LocalDimmingSetup* record)
    {
        QFile file(presetFile(record));
        // Gives an empty array when the file cannot be opened, so a contains() check fails instead
        // of crashing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QPushButton* presetButton(const char* name) const { return editor->findChild<QPushButton*>(QLatin1String(name)); }
    QListWidget* themeList() const { return editor->findChild<QListWidget*>(QStringLiteral("theme_list")); }
    ColorBar* bar(const char* name) const { return editor->findChild<ColorBar*>(QLatin1String(name)); }
    // Echo colour table for a palette index, compared against what a ColorBar paints.
    static QVector<unsigned int> table(int palette)
    {
        return ESDataClass::instance()->getEchoSounderColorTables()->getColorTable(palette);
    }

    // Factory presets (Day 205, Twilight 129, Night 6, Off 1), Day active
    // for both letters, 50 % published, no saved presets.
    static void resetDimming()
    {
        presets()->setPresetDefaultValues();
        remote()->setDimmingPreset(QStringLiteral("D"));
        remote()->setColorPalette(QStringLiteral("D"));
        remote()->setCurrentBrightnessPercentage(50);
        // With the percentage marked valid, a preset letter change does not set the brightness;
        // letterChangeAppliesPresetBrightnessOnlyWithoutValidPercentage clears this flag to see
        // the other case.
        remote()->setPropertyValid(QStringLiteral("BrightnessPercentage"), true);
        for (const char* letter : {"D", "K", "N", "O"})
            QFile::remove(presetFile(preset(letter)));
        theme()->setColorEnum(Green);
        theme()->setPreviewColorEnum(Green);
    }
    void showEditor()
    {
        editor->show();
        editor->raise();
        QVERIFY(editor->isVisible());
    }

protected:
    void setUp()
    {
        resetDimming();
        f.build();
        // The editor is a setup page: the setup side is in front, and the
        // runtime slider does not follow its previews.
        f.showSetupSide();
        // The main window's own editor (one editor reacts to the settings),
        // lifted out of its hidden setup page so that it can be shown.
        editor = f.screen->findChild<DimmingSetupScreen*>(QStringLiteral("dimming_setup_screen"));
        QVERIFY(editor);
        // Moved onto the screen and placed below the top 33 pixels so it can be shown over the
        // hidden setup page.
        editor->setParent(f.screen);
        editor->setGeometry(0, 33, 800, 447);
        editor->hide();
    }
    void tearDown()
    {
        editor = nullptr;
        f.destroy();
    }

};

// Presets found by name or letter; no main window needed.
class DimmingPresetLookupTest : public DimmingEditorFixture
{
    Q_OBJECT
private slots:
    void presetLookup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("preset");
        QTest::newRow("Day by name") << "DayDimmingSetup" << "DayDimmingSetup";
        QTest::newRow("D") << "D" << "DayDimmingSetup";
        QTest::newRow("Twilight by name") << "TwilightDimmingSetup" << "TwilightDimmingSetup";
        QTest::newRow("K") << "K" << "TwilightDimmingSetup";
        QTest::newRow("N") << "N" << "NightDimmingSetup";
        QTest::newRow("Off by name") << "OffDimmingSetup" << "OffDimmingSetup";
        QTest::newRow("O") << "O" << "OffDimmingSetup";
        QTest::newRow("lower case") << "d" << "";
        QTest::newRow("other letter") << "U" << "";
        QTest::newRow("empty") << "" << "";
        // Matching is exact: lower case, other letters, the empty string and the button's object
        // name give no preset.
        QTest::newRow("button name") << "DayDimmingSetup_btn" << "";
    }
    void presetLookup()
    {
        QFETCH(QString, text);
        QFETCH(QString, preset);
        LocalDimmingSetup* found = presets()->getDimmingSetup(text);
        // A null result maps to an empty string, the expected value for rows that match nothing.
        QCOMPARE(found ? found->objectName() : QString(), preset);
    }
};

// The presets editor: echo colours per page, the theme list, the page A
// colour bar, what showing it selects.
class DimmingSetupScreenTest : public DimmingEditorFixture
{
    Q_OBJECT
private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void echoColourForPageStoresAndSignals_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QList<int>>("stored"); // A, B, C after setting 2
        QTest::newRow("A, B follows") << "A" << QList<int>{2, 2, 3};
        QTest::newRow("B alone") << "B" << QList<int>{3, 2, 3};
        QTest::newRow("C alone") << "C" << QList<int>{3, 3, 2};
        // The night preset starts with 3 on every page. Setting A also sets B, B and C change
        // alone, and an unknown page changes nothing.
        QTest::newRow("unknown page") << "D" << QList<int>{3, 3, 3};
    }
    void echoColourForPageStoresAndSignals()
    {
        QFETCH(QString, page);
        QFETCH(QList<int>, stored);
        LocalDimmingSetup* night = preset("N"); // all pages Grey (3)
        QSignalSpy pageB(night, &LocalDimmingSetup::EchogramColorPageBChanged);
        night->setEchogramColorForPage(2, page);
        QCOMPARE(QList<int>({night->getEchogramColorPageA(), night->getEchogramColorPageB(),
                             night->getEchogramColorPageC()}),
                 stored);
        // An unchanged value still reports itself.
        pageB.clear();
        night->setEchogramColorPageB(night->getEchogramColorPageB());
        QCOMPARE(pageB.count(), 1);
    }

    void themeListHoldsThePaletteNames()
    {
        QListWidget* list = themeList();
        QCOMPARE(list->count(), 6);
        QStringList names;
        for (int row = 0; row < list->count(); ++row)
            names << list->item(row)->text();
        QCOMPARE(names, QStringList({"Bright Green", "Green", "Pale Green", "Bright Yellow", "Yellow", "Pale Yellow"}));
    }

    // Only the page A bar and the weak, strong and strength scale labels are shown; all three page
    // labels stay hidden.
    void onlyPageABarAndItsScaleShow()
    {
        showEditor();
        QVERIFY(bar("Page_A_Color_Bar")->isVisible());
        QVERIFY(!bar("Page_B_Color_Bar")->isVisible());
        QVERIFY(!bar("Page_C_Color_Bar")->isVisible());
        for (const char* name : {"label_page_A_echocolor", "label_page_B_echocolor", "label_page_C_echocolor"})
            QVERIFY(!editor->findChild<QLabel*>(QLatin1String(name))->isVisible());
        for (const char* name : {"label_weak", "label_strong", "label_strength"})
            QVERIFY(editor->findChild<QLabel*>(QLatin1String(name))->isVisible());
    }

    // The preset of DimmingPreset is edited, whatever ColorPalette names.
    void showSelectsTheActivePreset()
    {
        // The editor takes N from DimmingPreset: Night's brightness 6, its palette in row 5 (Pale
        // Yellow) as preview, and its page A table 3. It emits one currentTabChanged with "N".
        remote()->setDimmingPreset(QStringLiteral("N"));
        remote()->setColorPalette(QStringLiteral("K"));
        QSignalSpy tab(editor, &DimmingSetupScreen::currentTabChanged);
        showEditor();
        QCOMPARE(editor->selectedPreset(), preset("N"));
        QVERIFY(presetButton("NightDimmingSetup_btn")->isChecked());
        QCOMPARE(themeList()->currentRow(), 5);
        QCOMPARE(theme()->getPreviewColorEnum(), Pale_Yellow);
        QCOMPARE(f.screen->getBrightness(), 6.0);
        QCOMPARE(tab.count(), 1);
        QCOMPARE(tab.at(0).at(0).toString(), QStringLiteral("N"));
        QCOMPARE(bar("Page_A_Color_Bar")->colorsVector(), table(3));
        WidgetTest::grabTo(editor, QStringLiteral("dimming_setup_night"));
    }

    void showSuffixComparesThePublishedPercentage_data()
    {
        QTest::addColumn<int>("published");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("50 for 128") << 50 << 128 << "(Default)";
        QTest::newRow("51 for 128") << 51 << 128 << "(Adjusted)";
        QTest::newRow("80 for 205") << 80 << 205 << "(Default)";
        // The published percentage is compared with the stored brightness / 2.56: 128 gives 50,
        // 205 gives 80.08 and 1 gives 0.39, read here as 50, 80 and 0. Any other value yields
        // "(Adjusted)".
        QTest::newRow("0 for 1") << 0 << 1 << "(Default)";
    }
    void showSuffixComparesThePublishedPercentage()
    {
        QFETCH(int, published);
        QFETCH(int, stored);
        QFETCH(QString, suffix);
        preset("D")->setBrightness(stored);
        remote()->setCurrentBrightnessPercentage(published);
        QSignalSpy sent(editor, &DimmingSetupScreen::dimmingAdjustedOrDefaultChanged);
        showEditor();
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.at(0).at(0).toString(), suffix);
    }

};

// Editing presets and the remote dimming changes.
class DimmingPresetEditingTest : public DimmingEditorFixture
{
    Q_OBJECT
private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void nightPreviewedWhileEditedAndSavedOnLeaving()
    {
        // The colour letter K is set apart from the preset letter D, so the checks after hide can
        // tell which one the theme follows.
        remote()->setColorPalette(QStringLiteral("K"));
        showEditor();
        QSignalSpy tab(editor, &DimmingSetupScreen::currentTabChanged);
        // Switching presets previews Night (brightness 6, Pale Yellow) while the live theme stays
        // Green. It also saves Day, the preset being left.
        WidgetTest::touch(presetButton("NightDimmingSetup_btn"));
        QCOMPARE(editor->selectedPreset(), preset("N"));
        QCOMPARE(tab.count(), 1);
        QCOMPARE(tab.at(0).at(0).toString(), QStringLiteral("N"));
        QCOMPARE(f.screen->getBrightness(), 6.0);
        QCOMPARE(theme()->getPreviewColorEnum(), Pale_Yellow);
        QCOMPARE(theme()->getColorEnum(), Green);
        // Leaving Day for Night saved Day.
        QVERIFY(fileText(preset("D")).contains("Brightness=205"));
        QVERIFY(!QFile::exists(presetFile(preset("N"))));

        // Hiding clears the selection, saves Night, applies the active Day brightness and the
        // Twilight colour named by ColorPalette, and publishes 80.
        editor->hide();
        QVERIFY(!editor->selectedPreset());
        QVERIFY(fileText(preset("N")).contains("Brightness=6"));
        QCOMPARE(f.screen->getBrightness(), 205.0);               // the active Day preset
        QCOMPARE(theme()->getColorEnum(), Pale_Green);            // the colour preset, Twilight
        QCOMPARE(theme()->getPreviewColorEnum(), Pale_Green);
        QCOMPARE(remote()->getCurrentBrightnessPercentage(), 80); // 205 / 2.56
    }

    void sliderEditsTheSelectedPreset()
    {
        showEditor();
        auto* slider = editor->findChild<QSlider*>(QStringLiteral("brightness_slider"));
        // The slider edits Day at once and shows 150 / 255 = 58.8, so 59%. The file is written
        // only when the editor hides.
        slider->setValue(150);
        QCOMPARE(preset("D")->getBrightness(), 150);
        QCOMPARE(f.screen->getBrightness(), 150.0);
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("brightness_value_label"))->text(), QStringLiteral("59%"));
        // Not saved by the edit alone.
        QVERIFY(!QFile::exists(presetFile(preset("D"))));
        editor->hide();
        QVERIFY(fileText(preset("D")).contains("Brightness=150"));
    }

    void themeClickStoresAndOnlyPreviews()
    {
        showEditor();
        QListWidget* list = themeList();
        QSignalSpy palette(preset("D"), &LocalDimmingSetup::ColorPaletteChanged);
        const QRect item = list->visualItemRect(list->item(4));
        // Clicks the centre of row 4 (Yellow). The preset stores palette 4 and signals once. Only
        // the preview changes until hide.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
        QCOMPARE(preset("D")->getColorPalette(), 4);
        QCOMPARE(palette.count(), 1);
        QCOMPARE(theme()->getPreviewColorEnum(), Yellow);
        QCOMPARE(theme()->getColorEnum(), Green);
        editor->hide();
        QCOMPARE(theme()->getColorEnum(), Yellow);
    }

    void remotePercentageSetsBrightnessNotPresets_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("brightness");
        QTest::newRow("99") << 99 << 253;
        QTest::newRow("50") << 50 << 128;
        QTest::newRow("0") << 0 << 0;
    }
    void remotePercentageSetsBrightnessNotPresets()
    {
        QFETCH(int, percent);
        QFETCH(int, brightness);
        // Runs once hidden and once shown. After each pass it sets a different percentage, so the
        // next pass's call is a change. 99 times 2.56 gives 253, and presets stay untouched.
        for (bool shown : {false, true}) {
            if (shown)
                showEditor();
            remote()->setBrightnessPercentage(percent);
            QCOMPARE(f.screen->getBrightness(), double(brightness));
            QCOMPARE(preset("D")->getBrightness(), 205);
            QCOMPARE(preset("K")->getBrightness(), 129);
            remote()->setBrightnessPercentage(percent == 50 ? 51 : 50);
        }
    }

    void letterChangeAppliesPresetBrightnessOnlyWithoutValidPercentage()
    {
        f.screen->setBrightness(100, false);
        remote()->setDimmingPreset(QStringLiteral("K"));
        QCOMPARE(f.screen->getBrightness(), 100.0);

        remote()->setPropertyValid(QStringLiteral("BrightnessPercentage"), false);
        remote()->setDimmingPreset(QStringLiteral("N"));
        // Without a valid percentage, Night's 6 is applied and published as 6 / 2.56, so 2.
        QCOMPARE(f.screen->getBrightness(), 6.0);
        QCOMPARE(remote()->getCurrentBrightnessPercentage(), 2);
        // The construction-time selection (Day) keeps its brightness.
        QCOMPARE(preset("D")->getBrightness(), 205);
        QCOMPARE(preset("N")->getBrightness(), 6);
    }

    void firstRemoteColourIsSkipped()
    {
        remote()->setColorPalette(QStringLiteral("K"));
        // The first remote colour after the fixture is built leaves the theme unchanged; the
        // second one applies.
        QCOMPARE(theme()->getColorEnum(), Green);
        remote()->setColorPalette(QStringLiteral("N"));
        QCOMPARE(theme()->getColorEnum(), Pale_Yellow);
        QCOMPARE(theme()->getPreviewColorEnum(), Pale_Yellow);
        // While the editor is shown a remote colour waits for the hide.
        showEditor();
        remote()->setColorPalette(QStringLiteral("K"));
        QCOMPARE(theme()->getColorEnum(), Pale_Yellow);
        editor->hide();
        QCOMPARE(theme()->getColorEnum(), Pale_Green);
    }

    void runtimeEchoColourGoesIntoTheActivePreset()
    {
        remote()->setDimmingPreset(QStringLiteral("K")); // Twilight: Orange everywhere
        // Page A's colour 2 goes into the active Twilight preset for A and B and saves its file;
        // Day keeps 0.
        page("A")->setEchoColour(2);
        QCOMPARE(preset("K")->getEchogramColorPageA(), 2);
        QCOMPARE(preset("K")->getEchogramColorPageB(), 2);
        QCOMPARE(preset("D")->getEchogramColorPageA(), 0);
        QVERIFY(QFile::exists(presetFile(preset("K"))));

        // A direct call for page B changes only B.
        editor->echogramColorChanged_FromRuntimeScreenSetup(3, QStringLiteral("B"));
        QCOMPARE(preset("K")->getEchogramColorPageA(), 2);
        QCOMPARE(preset("K")->getEchogramColorPageB(), 3);
    }

    void presetChangeWritesPageAWithoutStoringBack()
    {
        page("A")->setEchoColour(0);
        preset("N")->setEchogramColorPageA(3);
        preset("N")->setEchogramColorPageB(1);
        QSignalSpy pageA(page("A"), &ESRuntimeScreenSetup::EchoColourChanged);
        // The preset change writes Night's page A value 3 to runtime page A with one signal. It
        // clears the from-dimming flag afterwards and neither alters nor saves the preset.
        remote()->setDimmingPreset(QStringLiteral("N"));
        QCOMPARE(page("A")->getEchoColour(), 3);
        QCOMPARE(pageA.count(), 1);
        QVERIFY(!page("A")->isEchoColourWriteFromDimming());
        // Page B of the runtime pages followed A; the preset's own B stays.
        QCOMPARE(preset("N")->getEchogramColorPageB(), 1);
        QVERIFY(!QFile::exists(presetFile(preset("N"))));
    }

    void echoColourEditRepaintsTheBarWhileShown()
    {
        showEditor();
        // While shown, an edit repaints the page A bar and copies A into B. Once hidden, further
        // edits leave the bar as it was.
        preset("D")->setEchogramColorPageA(2);
        QCOMPARE(bar("Page_A_Color_Bar")->colorsVector(), table(2));
        QCOMPARE(preset("D")->getEchogramColorPageB(), 2);
        editor->hide();
        preset("D")->setEchogramColorPageA(1);
        QCOMPARE(bar("Page_A_Color_Bar")->colorsVector(), table(2));
    }

    void arrowsFollowTheShownThemeColour()
    {
        auto* arrow = editor->findChild<QLabel*>(QStringLiteral("arrow_up"));
        // Returns the colour of the first fully opaque pixel of the arrow, or an invalid colour if
        // there is none.
        auto arrowColour = [arrow] {
            const QImage image = arrow->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) == 255)
                        return QColor(image.pixel(x, y));
            return QColor();
        };
        QVERIFY(!arrow->pixmap(Qt::ReturnByValue).isNull());
        theme()->setPreviewColorEnum(Yellow);
        QCOMPARE(arrowColour(), CustomColorDefinitions::getCustomColorFromEnum(Yellow));
        // After the preview is set to Yellow, the live colour is set to Bright Green, and the
        // arrow takes whichever of the two was set last.
        theme()->setColorEnum(Bright_Green);
        QCOMPARE(arrowColour(), CustomColorDefinitions::getCustomColorFromEnum(Bright_Green));
    }
};

ES_TEST_DISPLAY(DimmingPresetLookupTest)
ES_TEST_DISPLAY(DimmingSetupScreenTest)
ES_TEST_DISPLAY(DimmingPresetEditingTest)
#include "dimmingsetupscreentest.moc"
