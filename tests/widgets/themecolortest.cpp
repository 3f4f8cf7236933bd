#include "widgets/customcolordefinitions.h"
#include "widgets/themecolorsingleton.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

// The six theme colours, their names and style texts, and the holder of the
// current and previewed theme colour.
class ThemeColorTest : public QObject
{
    Q_OBJECT
private slots:
    void colourOfNumber_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("rgb");
        QTest::addColumn<QString>("name");
        QTest::newRow("bright green") << 0 << QColor(82, 255, 96) << "rgb(82, 255, 96)" << "Bright_Green";
        QTest::newRow("green") << 1 << QColor(82, 225, 96) << "rgb(82, 225, 96)" << "Green";
        QTest::newRow("pale green") << 2 << QColor(82, 190, 96) << "rgb(82, 190, 96)" << "Pale_Green";
        QTest::newRow("bright yellow") << 3 << QColor(215, 190, 0) << "rgb(215, 190, 0)" << "Bright_Yellow";
        QTest::newRow("yellow") << 4 << QColor(195, 175, 0) << "rgb(195, 175, 0)" << "Yellow";
        QTest::newRow("pale yellow") << 5 << QColor(175, 160, 0) << "rgb(175, 160, 0)" << "Pale_Yellow";
        QTest::newRow("below the list") << -1 << QColor(82, 255, 96) << "rgb(82, 255, 96)" << "Bright_Green";
        QTest::newRow("above the list") << 6 << QColor(82, 255, 96) << "rgb(82, 255, 96)" << "Bright_Green";
        QTest::newRow("far above") << 9 << QColor(82, 255, 96) << "rgb(82, 255, 96)" << "Bright_Green";
    }
    void colourOfNumber()
    {
        QFETCH(int, number);
        QFETCH(QColor, colour);
        QFETCH(QString, rgb);
        QFETCH(QString, name);
        QCOMPARE(CustomColorDefinitions::getCustomColorFromEnum(number), colour);
        QCOMPARE(CustomColorDefinitions::getCustomColorFromEnum(number).alpha(), 255);
        QCOMPARE(CustomColorDefinitions::getColorRgbFromEnum(number), rgb);
        QCOMPARE(CustomColorDefinitions::getColorNameFromEnum(number), name);
        QCOMPARE(CustomColorDefinitions::ListOfColors.indexOf(name) == number, number >= 0 && number <= 5);
    }

    void colourOfName()
    {
        QCOMPARE(CustomColorDefinitions::getColorFromColorName("Pale_Yellow"), QColor(175, 160, 0));
        QTest::ignoreMessage(QtDebugMsg,
                             "Wrong color name as argument in CustomColorDefinitions::getColorFromColorName()");
        QCOMPARE(CustomColorDefinitions::getColorFromColorName("pale_yellow"), QColor(82, 255, 96));
        QTest::ignoreMessage(QtDebugMsg,
                             "Wrong color name as argument in CustomColorDefinitions::getColorFromColorName()");
        QCOMPARE(CustomColorDefinitions::getColorFromColorName(QString()), QColor(82, 255, 96));
        QCOMPARE(CustomColorDefinitions::Invalid_Value_Yellow, QColor(180, 180, 85));
    }

    // The process-wide instance: first use reports Green for both colours;
    // every write emits, and the two colours stay apart.
    void singletonStoresAndAnnouncesEveryWrite()
    {
        ThemeColorSingleton* theme = ThemeColorSingleton::instance();
        QCOMPARE(theme, ThemeColorSingleton::instance());
        QCOMPARE(theme->getColorEnum(), Green);
        QCOMPARE(theme->getPreviewColorEnum(), Green);
        QCOMPARE(theme->getColor(), QColor(82, 225, 96));

        QSignalSpy colour(theme, SIGNAL(colorChanged(enum_ColorPalette)));
        QSignalSpy preview(theme, &ThemeColorSingleton::previewColorChanged);
        enum_ColorPalette seenInSlot = Bright_Green;
        QMetaObject::Connection c = connect(theme, &ThemeColorSingleton::colorChanged, this,
                                            [&](enum_ColorPalette) { seenInSlot = theme->getColorEnum(); });
        theme->setColorEnum(Yellow);
        theme->setColorEnum(Yellow);
        disconnect(c);
        QCOMPARE(colour.count(), 2);
        QCOMPARE(colour.at(1).at(0).value<enum_ColorPalette>(), Yellow);
        QCOMPARE(seenInSlot, Yellow);
        QCOMPARE(theme->getPreviewColorEnum(), Green);
        QCOMPARE(preview.count(), 0);

        theme->setPreviewColorEnum(Pale_Yellow);
        QCOMPARE(preview.count(), 1);
        QCOMPARE(theme->getPreviewColor(), QColor(175, 160, 0));
        QCOMPARE(theme->getColorEnum(), Yellow);

        theme->setColorEnum(Green);
        theme->setPreviewColorEnum(Green);
    }
};

ES_TEST(ThemeColorTest)
#include "themecolortest.moc"
