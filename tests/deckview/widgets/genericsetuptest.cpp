/*
 * Tests setup pages built from settings objects and the press filter for the slider. Two small
 * settings classes give the field metadata: one shared with the junction box and one local to this
 * display. Their fields differ in which label attributes they carry. The page's init reads the
 * fields, applies an optional order list and exclusion list, and lays out one 64 px row per
 * option, each with a label and a named button. The tests read the rows back from the button
 * positions. The slider cases call the filter's eventFilter directly with a synthetic press and
 * check whether the press was consumed and where the value went.
 */
#include "testregistry.h"

#include "settings/localserializableclass.h"
#include "settings/settingsfield.h"
#include "settings/setupserializableclass.h"
#include "widgets/serializablebasedgenericsetup.h"
#include "widgets/sliderpressfilter.h"
#include "widgets/stringbasedgenericsetup.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTest>

namespace {

// A setting shared with the junction box, with the three kinds of label.
class PortSentences : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, X, "type=enum name=X labelText=Sentence_X nameToDisplay=Shown_X")
    ES_FIELD(int, Y, "type=enum name=Y nameToDisplay=Sentence_Y")
    ES_FIELD(int, Z, "type=enum name=Z")
public:
    // The string passed to the base class becomes part of every button name, as in
    // es_st_X_PortOne_btn.
    explicit PortSentences(QObject* parent = nullptr)
        : SetupSerializableClass(parent, QStringLiteral("PortOne"))
    {
    }
};

// A setting of this display only.
class LocalChoices : public LocalSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, Brightness, "type=value name=Brightness")
public:
    // Local settings get the ls_ prefix in button names instead of es_.
    explicit LocalChoices(QObject* parent = nullptr)
        : LocalSerializableClass(parent, QStringLiteral("LocalChoices"))
    {
    }
};

// Row of each button, by button name.
QMap<QString, int> rowsOf(const SimpleGenericSetup& page)
{
    // The row comes from the button's top edge: buttons sit 11 px into 64 px rows, so y 75 gives
    // (75 - 11) / 64 = 1.
    QMap<QString, int> rows;
    for (QPushButton* button : page.buttons())
        rows.insert(button->objectName(), (button->y() - 11) / 64);
    return rows;
}

} // namespace

// Setup pages built from a settings object, and the slider's jump on press.
class GenericSetupTest : public QObject
{
    Q_OBJECT
private slots:
    void rowsFromASettingsObject_data()
    {
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QStringList>("excluded");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("rows");
        const QString x = "es_st_X_PortOne_btn";
        const QString y = "es_st_Y_PortOne_btn";
        const QString z = "es_st_Z_PortOne_btn";
        // QMap keys come out sorted, so the names are in alphabetical order and the row list is
        // read in that same order.
        QTest::newRow("all, in class order") << QStringList() << QStringList() << QStringList({ x, y, z })
                                             << QList<int>({ 0, 1, 2 });
        // The order list also filters: Y is not listed and gets no row, Z takes row 0 and X row 1.
        QTest::newRow("order list") << QStringList({ "Z", "X" }) << QStringList() << QStringList({ x, z })
                                    << QList<int>({ 1, 0 });
        QTest::newRow("exclusion") << QStringList() << QStringList({ "Y" }) << QStringList({ x, z })
                                   << QList<int>({ 0, 1 });
        // Exclusion wins over the order list: Y is dropped, and the rows close up to 0 and 1.
        QTest::newRow("order and exclusion") << QStringList({ "X", "Y", "Z" }) << QStringList({ "Y" })
                                             << QStringList({ x, z }) << QList<int>({ 0, 1 });
    }
    void rowsFromASettingsObject()
    {
        QFETCH(QStringList, order);
        QFETCH(QStringList, excluded);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, rows);
        PortSentences settings;
        SerializableBasedGenericSetup page;
        page.init(&settings, QSize(291, 300), order, excluded);
        const QMap<QString, int> found = rowsOf(page);
        QCOMPARE(found.keys(), names);
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(found.value(names.at(i)), rows.at(i));
        QCOMPARE(page.totalOptionsCount(), names.size());
    }

    void labelsAndRowLooks()
    {
        PortSentences settings;
        SerializableBasedGenericSetup page;
        page.init(&settings, QSize(291, 300), {}, {});
        QStringList labels;
        for (QLabel* label : page.labels())
            labels << label->text();
        // The label text comes from labelText if present, else from nameToDisplay, else from the
        // field name. Underscores become spaces.
        QCOMPARE(labels, QStringList({ "Sentence X", "Sentence Y", "Z" }));
        QCOMPARE(page.labels().at(0)->geometry(), QRect(0, 0, 291, 64));
        // Row backgrounds alternate, so rows 1 and 2 have different greys.
        QCOMPARE(page.labels().at(1)->styleSheet(), QStringLiteral("background-color:rgb(206, 206, 206);"));
        QCOMPARE(page.labels().at(2)->styleSheet(), QStringLiteral("background-color:rgb(149, 149, 149);"));
        QCOMPARE(page.buttons().at(1)->geometry(), QRect(165, 75, 100, 40));
        QVERIFY(page.buttons().at(1)->text().isEmpty());
        // The content height is three rows of 64 px, 192 in all.
        QCOMPARE(page.scrollContents()->size(), QSize(291, 192));

        page.setOptionsEnabled({ "Y" }, false);
        QVERIFY(!page.buttons().at(1)->isEnabled());
        // An unknown name is logged and skipped, and the known names in the same call are still
        // applied.
        QTest::ignoreMessage(QtDebugMsg, "SimpleGenericSetup::setOptionsEnabled(): Option does not exist: W");
        page.setOptionsEnabled({ "W", "Z" }, false);
        QVERIFY(!page.buttons().at(2)->isEnabled());

        // Limiting the visible options to two shrinks the content to 2 × 64 = 128 px high.
        page.setOptionsVisible(2);
        QCOMPARE(page.scrollContents()->size(), QSize(291, 128));
        page.resize(800, 480);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The grab is saved only when ES_WIDGET_GRABS names a directory.
        if (!qEnvironmentVariableIsEmpty("ES_WIDGET_GRABS")) {
            page.setOptionsVisible(3);
            page.grab().save(qEnvironmentVariable("ES_WIDGET_GRABS") + "/generic_setup.png");
        }
    }

    void localSettingsGetTheLocalPrefix()
    {
        LocalChoices settings;
        SerializableBasedGenericSetup page;
        page.init(&settings, QSize(291, 300), {}, {});
        QCOMPARE(page.buttons().at(0)->objectName(), QStringLiteral("ls_st_Brightness_LocalChoices_btn"));
        QCOMPARE(page.getOptionButtonName("Brightness"), QStringLiteral("ls_st_Brightness_LocalChoices_btn"));
    }

    void contentSizeWithAndWithoutScrollBar()
    {
        StringBasedGenericSetup page;
        QStringList names;
        QStringList labels;
        for (int i = 0; i < 10; ++i) {
            names << QStringLiteral("button%1").arg(i);
            labels << QStringLiteral("Label %1").arg(i);
        }
        page.init(QSize(291, 300), names, labels);
        // Ten rows make 640 px, more than the 300 px height, and the content width drops from 291
        // to 275.
        QCOMPARE(page.scrollContents()->size(), QSize(275, 640));
        // The base-size calculation uses the base row size: 3 × 64 = 192 high at the full 291
        // width.
        QCOMPARE(page.calculateScrollContentsBaseSize(3), QSize(291, 192));
        QCOMPARE(page.buttons().at(9)->objectName(), QStringLiteral("button9"));
        for (QLabel* label : page.labels())
            label->resize(582, 128);
        // The current-size calculation follows the labels as resized: 582 wide and 3 × 128 = 384
        // high.
        QCOMPARE(page.calculateScrollContentsSize(3), QSize(582, 384));
    }

    // Slider 200 px high at 50 of 0..100: the handle is 100 px from the bottom.
    void sliderPress_data()
    {
        QTest::addColumn<int>("fromBottom");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<int>("value");
        // The handle is 100 px from the bottom. A press 20 px away from it is left to the slider
        // and the value stays 50.
        QTest::newRow("near the handle") << 120 << false << 50;
        // A press 20 px from the bottom of the 200 px slider is consumed and jumps to 20/200 of
        // the range, which is 10.
        QTest::newRow("far below") << 20 << true << 10;
        QTest::newRow("49 px from the handle") << 149 << false << 50;
        // The limit is 50 px: at 49 px the press is passed on, and at 50 px it is consumed and
        // jumps to 150/200 of the range, which is 75.
        QTest::newRow("50 px from the handle") << 150 << true << 75;
        QTest::newRow("49 px below the handle") << 51 << false << 50;
    }
    void sliderPress()
    {
        QFETCH(int, fromBottom);
        QFETCH(bool, handled);
        QFETCH(int, value);
        QSlider slider(Qt::Vertical);
        slider.setRange(0, 100);
        slider.resize(30, 200);
        slider.setValue(50);
        SliderPressFilter filter;
        filter.setSlider(&slider);
        QCOMPARE(filter.getSlider(), &slider);
        // The slider's y axis grows downward, so a distance from the bottom becomes y = 200 -
        // fromBottom.
        const QPointF at(15, 200 - fromBottom);
        QMouseEvent press(QEvent::MouseButtonPress, at, slider.mapToGlobal(at.toPoint()), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(filter.eventFilter(&slider, &press), handled);
        QCOMPARE(slider.value(), value);
    }
};

ES_TEST_DISPLAY(GenericSetupTest)
#include "genericsetuptest.moc"
