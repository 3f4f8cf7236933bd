/*
 * Builds the setup form for runtime pages A, B and C. It holds a stack of three scrolling columns
 * of named setting buttons, one column per page, a preview area on the left, an echo colour bar
 * with its legend, and three selectors that switch the column. While the form is shown, the main
 * window's runtime screens are reparented into the preview holder and made to ignore the mouse.
 * They are handed back to their previous stacked parent when the form hides. The colour bar
 * follows only the edited page: updateConnectionsForColorBar keeps one EchoColourChanged
 * connection for the column on top, and hiding the form drops all three.
 */
#include "esruntimesetupscreen.h"

#include "colorbar.h"
#include "setupform.h"

#include "echogram/echosoundercolortables.h"
#include "screens/basescreen.h"
#include "screens/runtimescreens.h"
#include "settings/esdataclass.h"
#include "settings/eslocalsetup.h"
#include "settings/estransducersetup.h"
#include "settings/setuptree.h"
#include "system/systeminformation.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

namespace {

// Page letters indexed 0 to 2 by the page number used throughout. They end each button's object
// name and choose the runtime page setup through runtimePage.
const char* const kPages[] = {"A", "B", "C"};
// Object names of each column's widgets, indexed by the same page number as kPages.
const char* const kPageWidgets[] = {"page_a", "page_b", "page"};
const char* const kScrollAreas[] = {"scrollArea_2", "scrollArea_3", "scrollArea_4"};
const char* const kScrollContents[] = {"scrollAreaWidgetContents_A", "scrollAreaWidgetContents_4",
                                       "scrollAreaWidgetContents_5"};

// One settings row: the label text shown, and the property name that goes into the button's object
// name.
struct Row
{
    const char* label;
    const char* property;
};

// Page C has "Echogram Split" after the mark type; the other pages skip it.
const Row kRows[] = {{"Show Page", "ShowPage"},
                     {"Show Marks", "ShowMarks"},
                     {"Mark Type\nTo Show", "MarkTypeToShow"},
                     {"Echogram Split", "EchogramSplit"},
                     {"Digital Font \nSize", "DigitalFontSize"},
                     {"Depth Value", "DepthValue"},
                     {"Echogram Colour", "EchoColour"},
                     {"Picture Speed", "PicSpeed"},
                     {"Info Buttons", "Information"},
                     {"Information 1", "Information1"},
                     {"Information 2", "Information2"},
                     {"Information 3", "Information3"},
                     {"Information 4", "Information4"},
                     {"Information 5", "Information5"},
                     {"Bottom Bars", "BottomBars"},
                     {"Bottom Bar 1", "BottomBar1"},
                     {"Bottom Bar 2", "BottomBar2"},
                     {"Bottom Bar 3", "BottomBar3"}};

// The right-hand column starts at x 510 and is 290 wide. The stack and every scroll area use this
// strip.
constexpr int ColumnX = 510;
constexpr int ColumnWidth = 290;
using SetupForm::RowWidth;

const char* const kSelectorStyle =
    "QPushButton{\nborder: 2px solid rgb(140, 140, 140);\nborder-radius: 7px;\n}\n\n"
    "QPushButton:!checked{\nbackground-color: rgb(195, 195, 195);\n}\n"
    "QPushButton:WindowsHover{\ncolor:rgb(250,250,250);\n}\n\n/*selector=*=s*//*theme1:background-color*/\n";

// For example, property "ShowPage" with page 0 gives "ls_st_ShowPage_RuntimeScreenSetupA_btn". The
// constructor and showPageAlwaysOn look buttons up by this same pattern.
QString buttonName(const char* property, int page)
{
    return QStringLiteral("ls_st_") + QLatin1String(property) + QStringLiteral("_RuntimeScreenSetup")
        + QLatin1String(kPages[page]) + QStringLiteral("_btn");
}

// Fetches the runtime screen setup for a page letter from the local setup held by the data
// singleton.
ESRuntimeScreenSetup* runtimePage(const QString& letter)
{
    return ESDataClass::instance()->getESLocalSetup()->getRuntimeScreenSetup(letter);
}

// Rows of 11 points on plain backgrounds, with wider buttons centred in them.
SetupForm::RowLook rowLook()
{
    SetupForm::RowLook look;
    look.labelPoints = 11;
    look.blackText = false;
    look.button = QRect(156, 12, 112, 40);
    look.baseSizes = false;
    return look;
}

} // namespace

// setupUi runs first so every named child exists before the lookups below. Otherwise, selector
// clicks go to navigationButtonClicked, and changes to transducer 1's approved primary go to
// channel_1_PrimaryChanged.
ESRuntimeSetupScreen::ESRuntimeSetupScreen(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    if (SystemInformation::instance().isTka100()) {
        adaptToSingleEditedPage();
    } else {
        connect(m_page_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
                &ESRuntimeSetupScreen::navigationButtonClicked);
        connect(SetupTree::transducer(1), &EsTransducerSetup::ApprovedPrimaryChanged, this,
                &ESRuntimeSetupScreen::channel_1_PrimaryChanged);
    }
    // Page A's first bottom bar row is disabled on every product. This must come after setupUi,
    // because findChild needs the button to exist.
    findChild<QPushButton*>(QStringLiteral("ls_st_BottomBar1_RuntimeScreenSetupA_btn"))->setEnabled(false);
}

// ---------------------------------------------------------------- the form

void ESRuntimeSetupScreen::setupUi()
{
    setObjectName(QStringLiteral("ESRuntimeSetupScreen"));
    resize(800, 447);
    setBaseSize(800, 447);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stacked_es_rt_setup"));
    m_stack->setGeometry(ColumnX, 0, ColumnWidth, 447);
    // Not exclusive, so one value button being checked never unchecks another. Only the buttons of
    // pages A and B are added, in setupPageColumn.
    m_value_group = new QButtonGroup(this);
    m_value_group->setObjectName(QStringLiteral("es_runtime_setup_enum_btn_group"));
    m_value_group->setExclusive(false);
    for (int page = 0; page < 3; ++page)
        setupPageColumn(page);
    // Column A starts on top. showEvent later picks the column from the runtime screens.
    m_stack->setCurrentIndex(0);
    setupPreview();
    setupPageSelectors();
}

void ESRuntimeSetupScreen::setupPageColumn(int page)
{
    // Created without a parent. addWidget makes the stack its parent.
    auto* pageWidget = new QWidget;
    pageWidget->setObjectName(QLatin1String(kPageWidgets[page]));
    m_stack->addWidget(pageWidget);

    auto* area = new QScrollArea(pageWidget);
    area->setObjectName(QLatin1String(kScrollAreas[page]));
    area->setGeometry(0, 0, ColumnWidth, 447);
    // Not resizable, so the contents keep the height computed from the row count below and the
    // area scrolls instead of squeezing the rows.
    area->setWidgetResizable(false);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    m_scroll_areas[page] = area;

    auto* contents = new QWidget;
    contents->setObjectName(QLatin1String(kScrollContents[page]));
    auto* box = new QGroupBox(contents);
    box->setObjectName(QStringLiteral("grpBox_RuntimeScreenSetup") + QLatin1String(kPages[page]));
    box->setStyleSheet(QStringLiteral("QGroupBox{border: none;}"));
    m_group_boxes[page] = box;

    // Computed once and shared by the three columns.
    static const SetupForm::RowLook look = rowLook();
    int row = 0;
    for (const Row& entry : kRows) {
        // kRows has 18 entries. Skipping EchogramSplit leaves 17 rows for pages A and B and 18 for
        // page C.
        if (page != 2 && qstrcmp(entry.property, "EchogramSplit") == 0)
            continue;
        // y comes from the running row count, not the kRows index, so a skipped entry leaves no
        // gap. Odd rows get the other shading.
        QPushButton* button = SetupForm::addRow(box, row * RowHeight, row % 2 != 0, QLatin1String(entry.label),
                                                buttonName(entry.property, page), look)
                                  .button;
        // Page C's buttons stay out of the value group.
        if (page < 2)
            m_value_group->addButton(button);
        ++row;
    }
    // For example, page C is 18 × 64 = 1152 pixels tall, and pages A and B are 17 × 64 = 1088.
    const QSize size(RowWidth, row * RowHeight);
    box->setGeometry(QRect(QPoint(0, 0), size));
    contents->setBaseSize(size);
    contents->resize(size);
    area->setWidget(contents);
}

QLabel* ESRuntimeSetupScreen::addGreyLabel(const char* name, const QString& text, const QRect& geometry)
{
    // Parented to the screen itself, not to the holder, so the labels stay put when the runtime
    // screens are lent into the holder.
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    SetupForm::setPoints(label, 12);
    label->setStyleSheet(QStringLiteral("QLabel{\ncolor:rgb(150, 150, 150);\nbackground-color: transparent;\n}"));
    return label;
}

void ESRuntimeSetupScreen::setupPreview()
{
    // showEvent reparents the borrowed runtime screens into this 501 × 331 area.
    m_holder = new QWidget(this);
    m_holder->setObjectName(QStringLiteral("es_rt_holder"));
    m_holder->setGeometry(0, 10, 501, 331);
    m_holder->setAccessibleDescription(QStringLiteral("Runtime Setup Screen"));

    m_color_bar = new ColorBar(this);
    m_color_bar->setObjectName(QStringLiteral("echogram_color_bar"));
    m_color_bar->setGeometry(70, 365, 361, 20);
    m_color_bar->setAccessibleDescription(QStringLiteral("Runtime Setup Screen"));

    m_label_strength = addGreyLabel("label_strength", QStringLiteral("Signal Strength"), QRect(190, 343, 130, 20));
    m_label_weak = addGreyLabel("label_weak", QStringLiteral("Weak"), QRect(20, 365, 45, 20));
    m_label_strong = addGreyLabel("label_strong", QStringLiteral("Strong"), QRect(436, 365, 55, 20));
}

void ESRuntimeSetupScreen::setupPageSelectors()
{
    m_page_group = new QButtonGroup(this);
    m_page_group->setObjectName(QStringLiteral("es_rt_st_btn_group"));
    const char* const names[] = {"page_a_btn", "page_b_btn", "page_c_btn"};
    const char* const texts[] = {"Transducer 1", "Transducer 2", "Both"};
    const SetupForm::TabLook look{QLatin1String(kSelectorStyle), 0, false};
    // The selectors sit 150 pixels apart from x 30, at 30, 180 and 330. Only the first starts
    // checked.
    for (int page = 0; page < 3; ++page) {
        QPushButton* button = SetupForm::addTabButton(this, names[page], QLatin1String(texts[page]),
                                                      QRect(30 + page * 150, 397, 110, 41), look);
        button->setChecked(page == 0);
        m_page_group->addButton(button);
        m_page_buttons[page] = button;
    }
}

// Only page A is edited: no selectors, the bar takes their room, and page B
// follows page A's "Show Page" so that row is scrolled out of reach.
void ESRuntimeSetupScreen::adaptToSingleEditedPage()
{
    for (QPushButton* button : m_page_buttons)
        button->hide();
    // The legend and bar move down 30 pixels into the room the hidden selectors leave.
    for (QWidget* widget : {static_cast<QWidget*>(m_label_weak), static_cast<QWidget*>(m_label_strength),
                            static_cast<QWidget*>(m_label_strong), static_cast<QWidget*>(m_color_bar)})
        widget->move(widget->x(), widget->y() + 30);
    // The group box is shifted up by one row height (64), so the first row, Show Page, sits above
    // the contents and cannot be scrolled to.
    m_group_boxes[0]->move(m_group_boxes[0]->x(), -RowHeight);
    QWidget* contents = m_scroll_areas[0]->widget();
    // Both the base size and the real height shrink by 64, for example 1088 to 1024 for page A, so
    // scrolling ends at the last row.
    const QSize shorter(contents->baseSize().width(), contents->baseSize().height() - RowHeight);
    contents->setBaseSize(shorter);
    contents->resize(contents->width(), contents->height() - RowHeight);
}

// ---------------------------------------------------------------- lending

void ESRuntimeSetupScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The runtime screens are found through the top-level window only when it is a BaseScreen.
    // Otherwise nothing is borrowed.
    auto* main = qobject_cast<BaseScreen*>(window());
    m_runtime_screens = main ? qobject_cast<RuntimeScreens*>(main->getRuntimeScreens()) : nullptr;
    int index = 0;
    if (!SystemInformation::instance().isTka100() && m_runtime_screens) {
        // The runtime screens' current page, clamped to 0–2, picks the column and checks its
        // selector. On the single-page product, or without runtime screens, column A is used.
        index = qBound(0, m_runtime_screens->getCurrentPageIndex(), 2);
        m_page_buttons[index]->setChecked(true);
    }
    m_stack->setCurrentIndex(index);
    if (m_runtime_screens) {
        // Stays null when the runtime screens' parent is not a stacked widget. hideEvent then
        // leaves them in the holder.
        m_previous_parent = qobject_cast<QStackedWidget*>(m_runtime_screens->parentWidget());
        m_runtime_screens->setParent(m_holder);
        // The preview only displays; mouse events pass through it.
        m_runtime_screens->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_runtime_screens->getStackedSystems()->setCurrentIndex(0);
        m_runtime_screens->show();
    }
    // Rewires the bar for the chosen column. The argument -1 makes updateEchogramColorBar read
    // that page's palette itself.
    updateConnectionsForColorBar();
    updateEchogramColorBar(-1);
}

void ESRuntimeSetupScreen::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Connections are dropped first, so palette changes made while hidden do not repaint the bar.
    removeConnectionsForColorBar();
    if (!m_runtime_screens)
        return;
    // Given back only if it is still ours: a page never shown lends nothing.
    if (m_runtime_screens->parentWidget() == m_holder && m_previous_parent) {
        // setParent alone would only reparent. addWidget makes the runtime screens a page of the
        // old stack again.
        m_runtime_screens->setParent(m_previous_parent);
        m_previous_parent->addWidget(m_runtime_screens);
    }
    // These resets run even when the runtime screens were not handed back. Clearing the pointer
    // makes the next show look them up afresh.
    m_runtime_screens->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_runtime_screens->getStackedSystems()->setCurrentIndex(0);
    m_runtime_screens->getStackES()->setCurrentIndex(0);
    m_runtime_screens = nullptr;
}

void ESRuntimeSetupScreen::navigationButtonClicked(QAbstractButton* button)
{
    if (!button)
        return;
    const QString name = button->objectName();
    const char* const keys[] = {"page_a", "page_b", "page_c"};
    int index = -1;
    // The first key found in the object name wins, so "page_b_btn" gives 1. A name with no key is
    // ignored.
    for (int page = 0; page < 3 && index < 0; ++page) {
        if (name.contains(QLatin1String(keys[page])))
            index = page;
    }
    if (index < 0)
        return;
    // Keeps the edited column and the runtime screens' ES stack on the same index.
    m_stack->setCurrentIndex(index);
    if (m_runtime_screens)
        m_runtime_screens->getStackES()->setCurrentIndex(index);
    updateConnectionsForColorBar();
    updateEchogramColorBar(-1);
}

void ESRuntimeSetupScreen::navigateRightEpvCommand(bool right)
{
    // Does nothing while the form is hidden, since hideEvent clears the pointer.
    if (!m_runtime_screens)
        return;
    if (right)
        m_runtime_screens->navigateRightFromEpvCommand();
    else
        m_runtime_screens->navigateLeftFromEpvCommand();
}

// ---------------------------------------------------------------- colour bar

void ESRuntimeSetupScreen::updateConnectionsForColorBar()
{
    const int edited = m_stack->currentIndex();
    // An out-of-range index, such as -1 from an empty stack, changes no connection.
    if (edited < 0 || edited > 2)
        return;
    for (int page = 0; page < 3; ++page) {
        ESRuntimeScreenSetup* setup = runtimePage(QLatin1String(kPages[page]));
        if (page == edited) {
            // UniqueConnection keeps repeated calls, made on each show and navigation, from
            // stacking duplicate connections to the same page.
            connect(setup, &ESRuntimeScreenSetup::EchoColourChanged, this,
                    QOverload<int>::of(&ESRuntimeSetupScreen::updateEchogramColorBar), Qt::UniqueConnection);
        } else {
            disconnect(setup, &ESRuntimeScreenSetup::EchoColourChanged, this,
                       QOverload<int>::of(&ESRuntimeSetupScreen::updateEchogramColorBar));
        }
    }
}

void ESRuntimeSetupScreen::removeConnectionsForColorBar()
{
    // Disconnects all three pages, whichever is edited.
    for (const char* page : kPages)
        disconnect(runtimePage(QLatin1String(page)), &ESRuntimeScreenSetup::EchoColourChanged, this,
                   QOverload<int>::of(&ESRuntimeSetupScreen::updateEchogramColorBar));
}

QString ESRuntimeSetupScreen::editedPageLetter() const
{
    const int index = m_stack->currentIndex();
    // Any index other than 0 or 1 maps to "C".
    return QLatin1String(index == 0 ? "A" : index == 1 ? "B" : "C");
}

void ESRuntimeSetupScreen::updateEchogramColorBar(int palette)
{
    // -1 means "read the edited page's echo colour". Any other value, as sent by
    // EchoColourChanged, is used directly as the colour table index.
    if (palette == -1)
        palette = runtimePage(editedPageLetter())->getEchoColour();
    m_color_bar->setColorsVector(ESDataClass::instance()->getEchoSounderColorTables()->getColorTable(palette));
}

// ---------------------------------------------------------------- primary transducer

void ESRuntimeSetupScreen::channel_1_PrimaryChanged(int value)
{
    // Value 0 pins page A and frees page B. Any other value pins B and frees A.
    if (value == 0)
        showPageAlwaysOn(QStringLiteral("A"), QStringLiteral("B"));
    else
        showPageAlwaysOn(QStringLiteral("B"), QStringLiteral("A"));
}

// The primary transducer's page cannot be hidden; the change stays local.
void ESRuntimeSetupScreen::showPageAlwaysOn(const QString& onPage, const QString& otherPage)
{
    // Writes 0 into the pinned page's ShowPage and disables its button so this form cannot change
    // it. The other page's button is enabled again. A button that is not found is skipped.
    runtimePage(onPage)->setShowPage(0);
    const QString prefix = QStringLiteral("ls_st_ShowPage_RuntimeScreenSetup");
    if (auto* on = findChild<QPushButton*>(prefix + onPage + QStringLiteral("_btn")))
        on->setEnabled(false);
    if (auto* other = findChild<QPushButton*>(prefix + otherPage + QStringLiteral("_btn")))
        other->setEnabled(true);
}
