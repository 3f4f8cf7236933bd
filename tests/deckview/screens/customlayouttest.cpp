/*
 * Checks that CustomLayout rescales the widgets below it from an 800 x 480 design whenever its
 * window is resized, and how it treats exclusion markers, the runtime preview marker, scroll
 * areas, colour themes and deleted widgets. init builds one widget tree before every test function
 * and shows the layout. Each test changes size only through resizeTo and then reads back geometry,
 * font pixel sizes, style sheets and the ThemeColor property. cleanup deletes the tree and puts
 * the shared DisplayScale size back, so no test starts from the scale another one left behind.
 */
#include "testregistry.h"

#include "screens/customlayout.h"
#include "widgets/themecolorsingleton.h"
#include "widgets/displayscale.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace {

// The font is set in points, so QFont::pixelSize reads -1 until something sets a pixel size; a
// positive pixel size in the checks below shows that the layout converted the font.
QFont pointFont(int points)
{
    QFont font;
    font.setPointSize(points);
    return font;
}

} // namespace

// The layout that scales every screen from its 800 x 480 design.
class CustomLayoutTest : public QObject
{
    Q_OBJECT
private:
    CustomLayout* m_layout = nullptr;
    QWidget* m_page = nullptr;
    QPushButton* m_button = nullptr;
    QLabel* m_excluded = nullptr;
    QLabel* m_excludedChild = nullptr;
    QLabel* m_fontOnly = nullptr;
    QWidget* m_preview = nullptr;
    QLabel* m_previewLabel = nullptr;
    QScrollArea* m_area = nullptr;

    // All resizes go through here, so the queued events, including the layout's own resize
    // handling, are processed before any check reads a geometry.
    void resizeTo(QSize size)
    {
        m_layout->resize(size);
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        // The second argument is the design size that every factor is measured against; the widget
        // then starts at exactly that size, so the factors start at 1.
        m_layout = new CustomLayout(nullptr, QSize(800, 480));
        m_layout->resize(800, 480);
        m_page = new QWidget(m_layout);
        m_page->setGeometry(0, 40, 800, 440);
        m_button = new QPushButton(QStringLiteral("Config"), m_page);
        // At 1024 x 600 this becomes int(101*1.28)=129, int(33*1.25)=41, int(97*1.28)=124 and
        // int(45*1.25)=56, because each value is truncated.
        m_button->setGeometry(101, 33, 97, 45);
        m_button->setFont(pointFont(12));
        m_excluded = new QLabel(m_page);
        m_excluded->setAccessibleDescription(QStringLiteral("ExcludeFromCL"));
        m_excluded->setGeometry(10, 10, 200, 100);
        m_excluded->setFont(pointFont(12));
        // This child does not carry the marker itself, so exclusionMarkers expects it to scale
        // even though its parent is excluded.
        m_excludedChild = new QLabel(m_excluded);
        m_excludedChild->setGeometry(5, 5, 50, 20);
        m_fontOnly = new QLabel(m_page);
        m_fontOnly->setAccessibleDescription(QStringLiteral("ExcludeFromCL_G"));
        m_fontOnly->setGeometry(300, 10, 100, 30);
        m_fontOnly->setFont(pointFont(12));
        // The preview marker counts on the six nearest ancestors.
        m_preview = new QWidget(m_page);
        m_preview->setAccessibleDescription(QStringLiteral("Runtime Setup Screen"));
        m_preview->setGeometry(0, 0, 800, 480);
        QWidget* parent = m_preview;
        for (int level = 0; level < 5; ++level) {
            auto* nested = new QWidget(parent);
            nested->setGeometry(0, 0, 800, 480);
            parent = nested;
        }
        m_previewLabel = new QLabel(parent);
        m_previewLabel->setGeometry(80, 48, 160, 96);
        m_previewLabel->setFont(pointFont(12));
        m_area = new QScrollArea(m_page);
        m_area->setGeometry(400, 0, 380, 270);
        auto* content = new QWidget;
        content->resize(100, 90);
        m_area->setWidget(content);
        // A hidden widget gets its resize events only when shown.
        m_layout->show();
    }
    void cleanup()
    {
        delete m_layout;
        m_layout = nullptr;
        // The scale factors are static and DisplayScale reads them too, so without this reset the
        // next test would begin at the last test's size.
        DisplayScale::setLayoutSize(DisplayScale::baseSize());
    }

    void scaleFactorsAndGeometry_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("widthScale");
        QTest::addColumn<double>("heightScale");
        QTest::addColumn<double>("scale");
        QTest::newRow("design size") << QSize(800, 480) << 1.0 << 1.0 << 1.0;
        QTest::newRow("twice as wide") << QSize(1600, 480) << 2.0 << 1.0 << 1.0;
        // In each row the single font scale is the smaller of the two factors: 1024/800 gives 1.28
        // across and 600/480 gives 1.25 down, so fonts use 1.25.
        QTest::newRow("1024 x 600") << QSize(1024, 600) << 1.28 << 1.25 << 1.25;
    }
    void scaleFactorsAndGeometry()
    {
        QFETCH(QSize, window);
        QFETCH(double, widthScale);
        QFETCH(double, heightScale);
        QFETCH(double, scale);
        resizeTo(window);
        QCOMPARE(CustomLayout::widthScale(), widthScale);
        QCOMPARE(CustomLayout::heightScale(), heightScale);
        QCOMPARE(CustomLayout::scale(), scale);
        // The widget library reads the same factors.
        QCOMPARE(DisplayScale::scale(), scale);
        QCOMPARE(m_button->geometry(), QRect(int(101 * widthScale), int(33 * heightScale), int(97 * widthScale),
                                             int(45 * heightScale)));
        // The expected value is points converted to pixels at 4/3 per point: 12 pt at scale 1
        // gives 16 px.
        QCOMPARE(m_button->font().pixelSize(), int(12 * scale * 4 / 3));
        QCOMPARE(m_page->geometry(), QRect(0, int(40 * heightScale), int(800 * widthScale), int(440 * heightScale)));
        // Inside the runtime page preview: 0.625 across, 0.75 down, fonts 0.625.
        QCOMPARE(m_previewLabel->geometry(),
                 QRect(int(80 * widthScale * 0.625), int(48 * heightScale * 0.75), int(160 * widthScale * 0.625),
                       int(96 * heightScale * 0.75)));
        QCOMPARE(m_previewLabel->font().pixelSize(), int(12 * scale * 0.625 * 4 / 3));
        // The layout also takes keyboard focus away from the buttons it manages.
        QCOMPARE(m_button->focusPolicy(), Qt::NoFocus);
    }

    void exclusionMarkers()
    {
        resizeTo(QSize(1600, 960));
        QCOMPARE(m_excluded->geometry(), QRect(10, 10, 200, 100));
        QCOMPARE(QFontInfo(m_excluded->font()).pointSize(), 12);
        QVERIFY(!m_excluded->property("ThemeColor").isValid());
        // At double size the child goes from (5,5,50,20) to (10,10,100,40), while its excluded
        // parent stays at the size it was drawn.
        QCOMPARE(m_excludedChild->geometry(), QRect(10, 10, 100, 40));
        QCOMPARE(m_fontOnly->geometry(), QRect(300, 10, 100, 30));
        // The _G marker keeps the geometry but still scales the font: 12 * 2 * 4/3 = 32 px.
        QCOMPARE(m_fontOnly->font().pixelSize(), 32);
    }

    void previewMarkerReachesSixAncestorsOnly()
    {
        // The label is the sixth generation below the marker; one more level
        // puts the marker out of reach.
        auto* deeper = new QLabel(m_previewLabel);
        deeper->setGeometry(80, 48, 160, 96);
        resizeTo(QSize(800, 480));
        // At the design size only the preview factor applies, so the width is 160 * 0.625 = 100;
        // the deeper label stays at 160.
        QCOMPARE(m_previewLabel->width(), 100);
        QCOMPARE(deeper->geometry(), QRect(80, 48, 160, 96));
    }

    // Every size comes from the design values, and so do the fonts: back at
    // the design size everything is exactly where it was drawn.
    void repeatedResizesDoNotDrift()
    {
        resizeTo(QSize(800, 480));
        const QRect button = m_button->geometry();
        const int pixels = m_button->font().pixelSize();
        const QRect preview = m_previewLabel->geometry();
        const int previewPixels = m_previewLabel->font().pixelSize();
        // Sizes such as 1013 x 597 give factors with no exact result, so any rounding carried from
        // one resize to the next would show up once the design size is restored.
        for (const QSize size : {QSize(1024, 600), QSize(1013, 597), QSize(640, 383), QSize(1280, 800)})
            resizeTo(size);
        resizeTo(QSize(800, 480));
        QCOMPARE(m_button->geometry(), button);
        QCOMPARE(m_button->font().pixelSize(), pixels);
        QCOMPARE(m_previewLabel->geometry(), preview);
        QCOMPARE(m_previewLabel->font().pixelSize(), previewPixels);
        QCOMPARE(pixels, 16);
        QCOMPARE(previewPixels, 10);
    }

    void scrollAreaContentSpansShortContent()
    {
        resizeTo(QSize(800, 480));
        // The content keeps its height of 90 but is widened to the area's 380, because it is
        // shorter than the area.
        QCOMPARE(m_area->widget()->size(), QSize(380, 90));
        QCOMPARE(m_area->frameShape(), QFrame::NoFrame);
        QVERIFY(m_area->styleSheet().startsWith(QStringLiteral("QScrollBar:vertical {background:rgb(186, 186, 186); width:16px;")));
        // The content is managed too: it scales, then spans the area again.
        resizeTo(QSize(1600, 960));
        // First the content scales to 200 x 180, then it is widened to the doubled area width of
        // 760; the scroll bar width in the style sheet doubles from 16 to 32 px.
        QCOMPARE(m_area->widget()->size(), QSize(760, 180));
        QVERIFY(m_area->styleSheet().contains(QStringLiteral("width:32px; border:2px solid")));
    }

    void themeAndPreviewColour()
    {
        resizeTo(QSize(800, 480));
        // The area is hidden before the theme changes, which lets the next checks tell the preview
        // theme apart from the page theme.
        m_area->hide();
        m_layout->setColorTheme(Pale_Yellow);
        QCOMPARE(m_button->property("ThemeColor").toString(), QStringLiteral("Pale_Yellow"));
        QCOMPARE(m_area->property("ThemeColor").toString(), QStringLiteral("Pale_Yellow"));
        m_layout->setPreviewColorTheme(Bright_Green);
        QCOMPARE(m_button->property("ThemeColor").toString(), QStringLiteral("Bright_Green"));
        // The preview theme reaches the visible button but leaves the hidden area on the page
        // theme.
        QCOMPARE(m_area->property("ThemeColor").toString(), QStringLiteral("Pale_Yellow"));
        ThemeColorSingleton::instance()->setColorEnum(Yellow);
        // A change to the global theme singleton reaches the hidden area as well, without any call
        // on the layout.
        QCOMPARE(m_area->property("ThemeColor").toString(), QStringLiteral("Yellow"));
        ThemeColorSingleton::instance()->setColorEnum(Green);
        // Even after a global theme change, an excluded widget never receives a ThemeColor
        // property.
        QVERIFY(!m_excluded->property("ThemeColor").isValid());
    }

    // A managed widget deleted later leaves no dangling entry.
    void deletedWidgetIsSkipped()
    {
        resizeTo(QSize(800, 480));
        delete m_button;
        m_button = nullptr;
        // A resize and a theme change after the deletion must run without touching the deleted
        // button; the page width, 800 * 1.28 = 1024, shows that the other entries are still
        // scaled.
        resizeTo(QSize(1024, 600));
        m_layout->setColorTheme(Yellow);
        QCOMPARE(m_page->width(), 1024);
    }
};

ES_TEST_DISPLAY(CustomLayoutTest)
#include "customlayouttest.moc"
