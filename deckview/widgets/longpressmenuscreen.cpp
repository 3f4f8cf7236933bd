/*
 * A pop-up menu: a framed stacked widget with an options page and an information page, switched by
 * two tab buttons of which only the first is shown. setOptions parses an option string into button
 * texts. Showing the screen resets both pages, fills the option buttons and reloads the list from
 * the property-names source. Clicking an option reports its text, Ok or Apply reports the selected
 * list entry, and Cancel hides the screen. A press outside the frame flashes its border green
 * twice.
 */
#include "longpressmenuscreen.h"

#include "choicelistsizing.h"
#include "displayscale.h"

#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>

namespace {
// Each on or off phase of the frame flash lasts this long.
constexpr int FlashPhaseMs = 100;
// Number of green phases per flash before the frame settles uncolored.
constexpr int FlashTimes = 2;
// Number of buttons on the options page; setOptions may produce more texts than this.
constexpr int OptionButtonCount = 3;

// The frameColored dynamic property selects the grey or the green border, and setFrameColored
// repolishes so the selector is evaluated again.
const char* const FrameStyle =
    "QStackedWidget#stacked_long_press[frameColored=\"false\"] {\n background-color: rgba(40, 40, 40, 220);\n"
    " border: 5px solid rgb(170, 170, 170);\n}\n"
    "QStackedWidget#stacked_long_press[frameColored=\"true\"] {\n background-color: rgba(40, 40, 40, 220);\n"
    " border: 5px solid rgb(82, 255, 96);\n}\n"
    "QLabel {\n color: rgb(82, 255, 96);\n background-color: transparent;\n border-color: transparent;\n}\n"
    "QPushButton {\n color: rgb(82, 255, 96);\n background-color: rgb(130, 130, 130);\n"
    " border: 2px solid rgb(99, 99, 99);\n border-radius: 6px;\n text-align: center;\n}\n"
    "QPushButton:pressed {\n background-color: rgb(95, 95, 95);\n border: 1px solid rgb(82, 255, 96);\n}\n"
    "QPushButton:disabled {\n background-color: rgb(180, 180, 180);\n color: rgb(188, 188, 188);\n"
    " border: none;\n}\n"
    "QListWidget {\n background-color: rgb(167, 167, 167);\n padding: 2px;\n}\n"
    "QListWidget::item {\n background-color: rgb(145, 145, 145);\n}\n"
    "QListWidget::item:alternate {\n background-color: rgb(120, 120, 120);\n}\n"
    "QListWidget::item:selected {\n background-color: rgba(82, 255, 96, 100);\n}\n"
    "QScrollBar:vertical {\n width: 16px;\n background: rgb(186, 186, 186);\n border-radius: 5px;\n}\n"
    "QScrollBar::handle:vertical {\n background: rgb(84, 84, 84);\n border-radius: 5px;\n}\n"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {\n height: 0px;\n}\n";

const char* const TabStyle = "QPushButton {\n background-color: rgb(195, 195, 195);\n"
                             " border: 2px solid rgb(140, 140, 140);\n border-radius: 7px;\n}\n"
                             "QPushButton:checked {\n background-color: rgb(82, 255, 96);\n}\n";

// A parentless page widget styled through its own object name; addWidget on the stacked widget
// reparents it.
QWidget* page(const char* name, const char* style)
{
    auto* widget = new QWidget;
    widget->setObjectName(QLatin1String(name));
    widget->setStyleSheet(QLatin1String(style));
    return widget;
}
} // namespace

LongPressMenuScreen::LongPressMenuScreen(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    m_optionButtons = new QButtonGroup(this);
    // The buttons are added in page order, so buttons() returns options 1 to 3 in that order, and
    // showOptionButtons relies on this.
    for (const char* name : { "option_1_btn", "option_2_btn", "option_3_btn" })
        m_optionButtons->addButton(findChild<QPushButton*>(QLatin1String(name)));
    // The connections need the option group and the form's children, so they follow buildForm.
    createConnections();
    prepareWidgets();
}

void LongPressMenuScreen::buildForm()
{
    setWindowTitle(QStringLiteral("Form"));
    resize(800, 480);
    m_stacked = new QStackedWidget(this);
    m_stacked->setObjectName(QStringLiteral("stacked_long_press"));
    m_stacked->setGeometry(40, 40, 500, 401);
    m_stacked->setProperty("frameColored", false);
    m_stacked->setStyleSheet(QLatin1String(FrameStyle));

    QWidget* pageA = page("page_a", "#page_a{\nbackground: transparent;\n}");
    m_title = ChoiceListSizing::formChild<QLabel>(pageA, "title_label", QRect(40, 60, 431, 31), "Options for variable:");
    ChoiceListSizing::formChild<QPushButton>(pageA, "option_1_btn", QRect(40, 110, 171, 51), "Option 1");
    ChoiceListSizing::formChild<QPushButton>(pageA, "option_2_btn", QRect(40, 170, 171, 51), "Option 2");
    ChoiceListSizing::formChild<QPushButton>(pageA, "option_3_btn", QRect(40, 230, 171, 51), "Option 3");
    ChoiceListSizing::formChild<QPushButton>(pageA, "help_btn", QRect(40, 330, 171, 51), "Help");
    ChoiceListSizing::formChild<QPushButton>(pageA, "cancel_btn", QRect(290, 330, 171, 51), "Cancel");
    m_stacked->addWidget(pageA);

    QWidget* pageB = page("page_b", "#page_b{\nbackground:transparent;\n}");
    ChoiceListSizing::formChild<QLabel>(pageB, "title_label_2", QRect(20, 50, 431, 31), "Select the variable:");
    m_list = new QListWidget(pageB);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setGeometry(10, 90, 291, 291);
    ChoiceListSizing::configureList(m_list);
    // Fifteen entries, enum_1 to enum_15, that the first show clears and replaces.
    for (int i = 1; i <= 15; ++i)
        m_list->addItem(QStringLiteral("enum_%1").arg(i));
    m_applyButton = ChoiceListSizing::formChild<QPushButton>(pageB, "apply_btn", QRect(320, 90, 141, 51), "Apply");
    m_applyButton->setEnabled(false);
    m_okButton = ChoiceListSizing::formChild<QPushButton>(pageB, "ok_btn", QRect(320, 150, 141, 51), "Ok");
    m_okButton->setEnabled(false);
    m_okButton->setFlat(true);
    ChoiceListSizing::formChild<QPushButton>(pageB, "cancel_btn_2", QRect(320, 210, 141, 51), "Cancel");
    ChoiceListSizing::formChild<QPushButton>(pageB, "help_btn_2", QRect(320, 330, 141, 51), "Help");
    m_stacked->addWidget(pageB);

    m_pageAButton = ChoiceListSizing::formChild<QPushButton>(this, "page_a_btn", QRect(50, 50, 115, 40), "Options");
    m_pageAButton->setCheckable(true);
    m_pageAButton->setChecked(true);
    m_pageBButton = ChoiceListSizing::formChild<QPushButton>(this, "page_b_btn", QRect(165, 50, 115, 40), "Information");
    m_pageBButton->setCheckable(true);
    for (QPushButton* tab : { m_pageAButton, m_pageBButton })
        tab->setStyleSheet(QLatin1String(TabStyle));
    m_tabButtons = new QButtonGroup(this);
    m_tabButtons->setObjectName(QStringLiteral("tab_btn_group"));
    m_tabButtons->addButton(m_pageAButton);
    m_tabButtons->addButton(m_pageBButton);
    // This connects the on_<objectName>_<signal> slots, so the stacked widget and the list must
    // keep the names stacked_long_press and listWidget and must exist before this call.
    QMetaObject::connectSlotsByName(this);
}

void LongPressMenuScreen::createConnections()
{
    connect(m_optionButtons, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &LongPressMenuScreen::optionClicked);
    connect(findChild<QPushButton*>(QStringLiteral("cancel_btn")), &QPushButton::clicked, this, &QWidget::hide);
    connect(findChild<QPushButton*>(QStringLiteral("cancel_btn_2")), &QPushButton::clicked, this, &QWidget::hide);
    connect(m_tabButtons, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &LongPressMenuScreen::navigationButtonClicked);
    connect(m_applyButton, &QPushButton::clicked, this, &LongPressMenuScreen::applyButtonClicked);
    connect(m_okButton, &QPushButton::clicked, this, &LongPressMenuScreen::okButtonClicked);
}

void LongPressMenuScreen::prepareWidgets()
{
    // The screen starts hidden and the information tab is never shown, so page B is reached only
    // by code.
    hide();
    m_pageBButton->hide();
    // The design height from the form geometry (291) is kept as the list's ceiling and as the
    // basis for sizeList.
    m_designListHeight = m_list->height();
    m_list->setMaximumHeight(m_designListHeight);
    // Filtering both this widget and the frame lets eventFilter tell presses outside the frame
    // from those on it.
    installEventFilter(this);
    m_stacked->installEventFilter(this);
}

void LongPressMenuScreen::setPropertyNamesSource(PropertyNamesSource source)
{
    m_propertyNames = std::move(source);
}

QString LongPressMenuScreen::titleText() const
{
    return m_title->text();
}

void LongPressMenuScreen::setOptions(QString options, QString nameToDisplay)
{
    const QStringList parts = options.split(QLatin1Char(';'));
    m_optionTexts.clear();
    // Splitting an empty string gives one empty part, so empty options mean the property cannot be
    // changed; the old texts are already cleared by then.
    if (parts.first().isEmpty()) {
        m_title->setText(nameToDisplay + QStringLiteral(" cannot be changed."));
        return;
    }
    // The count includes every part, even one with an unknown action that adds no text.
    const int n = parts.size();
    if (n == 1)
        m_title->setText(QStringLiteral(" You have 1 option for ") + nameToDisplay + QStringLiteral(":"));
    else
        m_title->setText(QStringLiteral(" You have %1 options for ").arg(n) + nameToDisplay + QStringLiteral(": "));
    // Example: "Reset;Default:2.5" gives the title " You have 2 options for X: " and the texts "
    // Reset Value" and " Set to \n Default Value :2.5". A Default without a value shows 0.0.
    for (const QString& part : parts) {
        const QStringList fields = part.split(QLatin1Char(':'));
        const QString& action = fields.first();
        if (action == QLatin1String("Reset")) {
            m_optionTexts.append(QStringLiteral(" Reset Value"));
        } else if (action == QLatin1String("Change")) {
            m_optionTexts.append(QStringLiteral(" Modify Value"));
        } else if (action == QLatin1String("Default")) {
            const QString value = fields.size() > 1 ? fields.at(1) : QStringLiteral("0.0");
            m_optionTexts.append(QStringLiteral(" Set to \n Default Value :") + value);
        }
    }
}

// Only three buttons exist; texts beyond the third are not shown.
void LongPressMenuScreen::showOptionButtons()
{
    const QList<QAbstractButton*> buttons = m_optionButtons->buttons();
    for (QAbstractButton* button : buttons)
        button->hide();
    // Unused buttons stay hidden; with one text, only option 1 shows.
    for (int i = 0; i < m_optionTexts.size() && i < OptionButtonCount; ++i) {
        buttons.at(i)->setText(m_optionTexts.at(i));
        buttons.at(i)->show();
    }
}

void LongPressMenuScreen::optionClicked(QAbstractButton* button)
{
    // The report is the shown text itself, leading space included, e.g. " Reset Value".
    emit signalRemoteChange(button->text());
}

void LongPressMenuScreen::navigationButtonClicked(QAbstractButton* button)
{
    // The tabs are told apart by their object names, page_a_btn and page_b_btn.
    if (button->objectName().contains(QLatin1String("page_a")))
        m_stacked->setCurrentIndex(0);
    else if (button->objectName().contains(QLatin1String("page_b")))
        m_stacked->setCurrentIndex(1);
}

QString LongPressMenuScreen::currentItemText() const
{
    return m_list->currentItem() ? m_list->currentItem()->text() : QString();
}

void LongPressMenuScreen::okButtonClicked()
{
    emit informationChanged(currentItemText());
    hide();
}

void LongPressMenuScreen::applyButtonClicked()
{
    emit informationChanged(currentItemText());
    // Apply keeps the screen open, but a new selection is needed before Apply can be used again.
    m_applyButton->setEnabled(false);
}

void LongPressMenuScreen::on_stacked_long_press_currentChanged(int)
{
    // Switching pages refreshes the option buttons from the current texts.
    showOptionButtons();
}

void LongPressMenuScreen::on_listWidget_itemSelectionChanged()
{
    // Ok and Apply are enabled exactly while a list entry is selected.
    const bool selected = !m_list->selectedItems().isEmpty();
    m_okButton->setEnabled(selected);
    m_applyButton->setEnabled(selected);
}

void LongPressMenuScreen::populatePropertyList()
{
    m_list->clear();
    // Without a source, the list stays empty.
    if (m_propertyNames)
        m_list->addItems(m_propertyNames());
}

void LongPressMenuScreen::setupPropertyList()
{
    populatePropertyList();
    // The list is sized for its new content against the design height and the display's height
    // scale.
    ChoiceListSizing::sizeList(m_list, m_designListHeight, DisplayScale::heightScale());
}

void LongPressMenuScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each show starts over: the option page and its tab, Ok and Apply disabled, no selection and
    // a freshly loaded list.
    showOptionButtons();
    m_okButton->setEnabled(false);
    m_applyButton->setEnabled(false);
    m_list->clearSelection();
    m_stacked->setCurrentIndex(0);
    m_pageAButton->setChecked(true);
    setupPropertyList();
}

bool LongPressMenuScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // A press on the frame's own background is consumed, so it does not reach this widget and
        // flash the frame.
        if (watched == m_stacked)
            return true;
        // A press anywhere else on the screen, outside the frame, flashes the frame.
        if (watched == this)
            flashFrame();
    }
    return QWidget::eventFilter(watched, event);
}

void LongPressMenuScreen::setFrameColored(bool colored)
{
    m_stacked->setProperty("frameColored", colored);
    // Unpolish and polish make the style sheet read the changed property again.
    m_stacked->style()->unpolish(m_stacked);
    m_stacked->style()->polish(m_stacked);
    m_stacked->update();
}

void LongPressMenuScreen::flashFrame()
{
    // Trace from rest: green (count 1), grey, green (count 2), grey, then this branch resets the
    // count and stops, with each step 100 ms after the last.
    if (m_flashCounter >= FlashTimes) {
        m_flashCounter = 0;
        setFrameColored(false);
        return;
    }
    if (m_stacked->property("frameColored").toBool()) {
        setFrameColored(false);
    } else {
        ++m_flashCounter;
        setFrameColored(true);
    }
    QTimer::singleShot(FlashPhaseMs, this, &LongPressMenuScreen::flashFrame);
}
