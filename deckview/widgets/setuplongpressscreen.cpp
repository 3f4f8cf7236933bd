/*
 * Implements the framed choice list that setup pages show for picking one value. A page fills it
 * with setupValuesList, titles it with setVariableName or setDescriptionText, and optionally shows
 * Auto. Ok, Cancel and Auto each hide the panel and end in closeList, which empties the list and
 * emits closed. After every close, the values must therefore be set again before the panel is
 * shown. Ok reports the selected text with the unit suffix removed, and Auto emits
 * turnOnAutoFunctions instead of a value.
 */
#include "setuplongpressscreen.h"

#include "choicelistsizing.h"
#include "displayscale.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
const char* const FrameStyle =
    "QWidget#setup_long_press_widget {\n background-color: rgba(40, 40, 40, 220);\n"
    " border: 5px solid rgb(170, 170, 170);\n}\n"
    "QLabel {\n color: rgb(82, 255, 96);\n background-color: transparent;\n border-color: transparent;\n}\n"
    "QPushButton {\n color: rgb(82, 255, 96);\n background-color: rgb(130, 130, 130);\n"
    " border: 2px solid rgb(99, 99, 99);\n border-radius: 6px;\n text-align: center;\n}\n"
    "QPushButton:pressed {\n background-color: rgb(95, 95, 95);\n}\n"
    "QPushButton:disabled {\n background-color: rgb(180, 180, 180);\n color: rgb(188, 188, 188);\n"
    " border: none;\n}\n"
    "QListWidget {\n background-color: rgb(167, 167, 167);\n padding: 2px;\n}\n"
    "QListWidget::item {\n background-color: rgb(145, 145, 145);\n color: black;\n}\n"
    "QListWidget::item:alternate {\n background-color: rgb(120, 120, 120);\n}\n"
    "QListWidget::item:selected {\n background-color: rgb(200, 200, 200);\n}\n"
    "QScrollBar:vertical {\n width: 16px;\n background: rgb(186, 186, 186);\n border-radius: 5px;\n}\n"
    "QScrollBar::handle:vertical {\n background: rgb(84, 84, 84);\n border-radius: 5px;\n}\n"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {\n height: 0px;\n}\n";

} // namespace

SetupLongPressScreen::SetupLongPressScreen(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    // The list height as built (351) is kept as the design height. It caps the list, and sizeList
    // scales from it.
    m_designListHeight = m_list->height();
    m_list->setMaximumHeight(m_designListHeight);
    // Slots are connected by the object names set in buildForm: listWidget, ok_btn, cancel_btn_2
    // and auto_btn. Renaming any of these silently disconnects its slot.
    QMetaObject::connectSlotsByName(this);
    // The panel starts hidden until a page shows it.
    hide();
}

void SetupLongPressScreen::buildForm()
{
    setWindowTitle(QStringLiteral("Form"));
    resize(800, 480);
    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("setup_long_press_widget"));
    m_frame->setGeometry(30, 50, 500, 411);
    m_frame->setAttribute(Qt::WA_StyledBackground);
    m_frame->setStyleSheet(QLatin1String(FrameStyle));

    m_list = new QListWidget(m_frame);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setGeometry(20, 50, 311, 351);
    ChoiceListSizing::configureList(m_list);
    // Fifteen placeholder items fill the list only until the first setupValuesList call, which
    // clears them.
    for (int i = 1; i <= 15; ++i)
        m_list->addItem(QStringLiteral("enum_%1").arg(i));

    m_cancelButton = ChoiceListSizing::formChild<QPushButton>(m_frame, "cancel_btn_2", QRect(345, 345, 141, 51), "Cancel");
    m_okButton = ChoiceListSizing::formChild<QPushButton>(m_frame, "ok_btn", QRect(345, 285, 141, 51), "Ok");
    // Ok stays disabled until the list has a selection, so an empty choice cannot be confirmed by
    // tapping.
    m_okButton->setEnabled(false);
    m_okButton->setFlat(true);
    m_autoButton = ChoiceListSizing::formChild<QPushButton>(m_frame, "auto_btn", QRect(345, 130, 141, 51), "Auto");
    m_title = ChoiceListSizing::formChild<QLabel>(m_frame, "title_label_2", QRect(20, 10, 431, 31), "Select value:");
}

void SetupLongPressScreen::setupValuesList(const QStringList& values, const QString& unit)
{
    m_values.clear();
    // With unit km, values 10 and 20 show as "10 km" and "20 km". An empty unit adds nothing, so
    // on_ok_btn_clicked strips nothing.
    m_unitSuffix = unit.isEmpty() ? QString() : QStringLiteral(" ") + unit;
    for (const QString& value : values)
        m_values.append(value + m_unitSuffix);
    m_list->clear();
    m_list->insertItems(0, m_values);
    sizeList();
}

void SetupLongPressScreen::sizeList()
{
    ChoiceListSizing::sizeList(m_list, m_designListHeight, DisplayScale::heightScale());
}

void SetupLongPressScreen::setVariableName(const QString& name)
{
    // This and setDescriptionText both overwrite the same title and m_labelText, so the last call
    // wins.
    m_labelText = QStringLiteral("Select value for ") + name + QStringLiteral(":");
    m_title->setText(m_labelText);
}

void SetupLongPressScreen::setDescriptionText(const QString& text)
{
    m_labelText = text;
    m_title->setText(m_labelText);
}

void SetupLongPressScreen::setHasAutoMode(bool hasAutoMode)
{
    m_autoButton->setVisible(hasAutoMode);
}

void SetupLongPressScreen::on_listWidget_itemSelectionChanged()
{
    m_okButton->setEnabled(!m_list->selectedItems().isEmpty());
}

void SetupLongPressScreen::closeList()
{
    m_list->clear();
    m_okButton->setEnabled(false);
    emit closed();
}

void SetupLongPressScreen::on_ok_btn_clicked()
{
    // The panel is hidden before valueChanged is emitted, so receivers that react to the value see
    // it already closed.
    hide();
    // The suffix is cut at its last occurrence, so "10 km" becomes "10". With no current item the
    // text stays empty.
    QString text = m_list->currentItem() ? m_list->currentItem()->text() : QString();
    if (!m_unitSuffix.isEmpty())
        text = text.left(text.lastIndexOf(m_unitSuffix));
    emit valueChanged(text);
    closeList();
}

void SetupLongPressScreen::on_cancel_btn_2_clicked()
{
    hide();
    closeList();
}

void SetupLongPressScreen::on_auto_btn_clicked()
{
    hide();
    emit turnOnAutoFunctions();
    closeList();
}

void SetupLongPressScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The list is sized again after every resize, so it follows the current display scale.
    sizeList();
}
