/*
 * Tests the dimming records in two parts: the preset defaults a LocalDimmingSetupContainer writes
 * onto its four named children, and the one-letter codes a RemoteDimmingSetup keeps in step with
 * an enum index. The codes are checked for both the dimming preset and the colour palette. Each
 * record first gets its class-info defaults, then a change is made, and the resulting values and
 * signal counts are compared. The static code and index conversions are also checked on their own,
 * including out-of-range and unknown input.
 */
#include "settings/localdimmingsetupcontainer.h"
#include "settings/remotedimmingsetup.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

class DimmingSetupsTest : public QObject
{
    Q_OBJECT
private slots:
    void presetDefaults_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("brightness");
        QTest::addColumn<int>("palette");
        QTest::addColumn<int>("pageColour");
        // Each row names a child by object name and gives the brightness, palette and single page
        // colour that setPresetDefaultValues should leave on it.
        QTest::newRow("day") << "DayDimmingSetup" << 205 << 4 << 0;
        QTest::newRow("twilight") << "TwilightDimmingSetup" << 129 << 2 << 1;
        QTest::newRow("night") << "NightDimmingSetup" << 6 << 5 << 3;
        QTest::newRow("off") << "OffDimmingSetup" << 1 << 5 << 3;
    }
    void presetDefaults()
    {
        QFETCH(QString, preset);
        QFETCH(int, brightness);
        QFETCH(int, palette);
        QFETCH(int, pageColour);
        LocalDimmingSetupContainer container(nullptr, "DimmingSetupContainer");
        container.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        auto* record = qobject_cast<LocalDimmingSetup*>(container.childOfField(preset));
        QVERIFY(record);
        // Before any preset, every child reads the class-info default brightness of 128. Page B is
        // set to 2, a value no row expects, so each row sees page B change.
        QCOMPARE(record->getBrightness(), 128);
        record->setEchogramColorPageB(2);

        QSignalSpy brightnessSpy(record, &LocalDimmingSetup::BrightnessChanged);
        QSignalSpy pageSpy(record, &LocalDimmingSetup::EchogramColorPageCChanged);
        container.setPresetDefaultValues();
        QCOMPARE(record->getBrightness(), brightness);
        QCOMPARE(record->getColorPalette(), palette);
        QCOMPARE(record->getEchogramColorPageA(), pageColour);
        QCOMPARE(record->getEchogramColorPageB(), pageColour);
        QCOMPARE(record->getEchogramColorPageC(), pageColour);
        // Each spy counts exactly one emission, so brightness and page C each change once while
        // the preset is applied.
        QCOMPARE(brightnessSpy.count(), 1);
        QCOMPARE(pageSpy.count(), 1);
    }

    void letterCodes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("code");
        // Indices 0 to 3 pair with the codes D, K, N and O, and the test checks the pairing in
        // both directions.
        QTest::newRow("day") << 0 << "D";
        QTest::newRow("dusk") << 1 << "K";
        QTest::newRow("night") << 2 << "N";
        QTest::newRow("off") << 3 << "O";
    }
    void letterCodes()
    {
        QFETCH(int, index);
        QFETCH(QString, code);
        QCOMPARE(RemoteDimmingSetup::presetFromEnumIndex(index), code);
        QCOMPARE(RemoteDimmingSetup::enumIndexFromPreset(code), index);
    }

    void unknownCodes()
    {
        // Indices outside 0 to 3 map to "U". Codes are matched exactly, so lower case, two
        // letters, the empty string and "U" itself all give -1.
        QCOMPARE(RemoteDimmingSetup::presetFromEnumIndex(-1), QString("U"));
        QCOMPARE(RemoteDimmingSetup::presetFromEnumIndex(4), QString("U"));
        QCOMPARE(RemoteDimmingSetup::enumIndexFromPreset("d"), -1);
        QCOMPARE(RemoteDimmingSetup::enumIndexFromPreset("DK"), -1);
        QCOMPARE(RemoteDimmingSetup::enumIndexFromPreset(""), -1);
        QCOMPARE(RemoteDimmingSetup::enumIndexFromPreset("U"), -1);
    }

    // Whichever side changes, the other follows once and the exchange stops.
    void codeAndIndexFollowEachOther()
    {
        RemoteDimmingSetup dimming(nullptr, "DimmingSetup");
        dimming.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        // After class-info defaults, the preset code is D and its index is 0.
        QCOMPARE(dimming.getDimmingPreset(), QString("D"));
        QCOMPARE(dimming.getDimmingPresetEnum(), 0);

        QSignalSpy text(&dimming, &RemoteDimmingSetup::DimmingPresetChanged);
        QSignalSpy index(&dimming, &RemoteDimmingSetup::DimmingPresetEnumChanged);
        // Setting code N moves the index to 2, and each side emits exactly once, so the two
        // setters do not keep re-triggering each other.
        dimming.setDimmingPreset("N");
        QCOMPARE(dimming.getDimmingPresetEnum(), 2);
        QCOMPARE(text.count(), 1);
        QCOMPARE(index.count(), 1);

        // Changing the index instead updates the code to O, again with one emission per side.
        dimming.setDimmingPresetEnum(3);
        QCOMPARE(dimming.getDimmingPreset(), QString("O"));
        QCOMPARE(text.count(), 2);
        QCOMPARE(index.count(), 2);

        // Writing the code already held emits nothing.
        dimming.setDimmingPreset("O");
        QCOMPARE(text.count(), 2);

        QSignalSpy palette(&dimming, &RemoteDimmingSetup::ColorPaletteChanged);
        // The palette uses the same letter table: index 1 gives K, and code N gives index 2.
        dimming.setColorPaletteEnum(1);
        QCOMPARE(dimming.getColorPalette(), QString("K"));
        QCOMPARE(palette.count(), 1);
        dimming.setColorPalette("N");
        QCOMPARE(dimming.getColorPaletteEnum(), 2);
    }

    // An unknown code settles at index -1 and code "U" until a valid one arrives.
    void unknownCodeSettles()
    {
        RemoteDimmingSetup dimming(nullptr, "DimmingSetup");
        dimming.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        // X is not a known code, so the index becomes -1, which maps back to code U. The exchange
        // settles there instead of looping.
        dimming.setDimmingPreset("X");
        QCOMPARE(dimming.getDimmingPresetEnum(), -1);
        QCOMPARE(dimming.getDimmingPreset(), QString("U"));
        // Index 7 is out of range, so the code becomes U, and U in turn gives index -1.
        dimming.setColorPaletteEnum(7);
        QCOMPARE(dimming.getColorPalette(), QString("U"));
        QCOMPARE(dimming.getColorPaletteEnum(), -1);
        // A valid code written afterwards leaves the unknown state, and K gives index 1.
        dimming.setDimmingPreset("K");
        QCOMPARE(dimming.getDimmingPresetEnum(), 1);
    }
};

ES_TEST(DimmingSetupsTest)
#include "dimmingsetupstest.moc"
