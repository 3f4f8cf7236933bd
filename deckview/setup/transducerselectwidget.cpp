/*
 * Shows a vessel plan with twelve checkable connector buttons, three places for each of the
 * positions Fwd, Aft, Port and Strb. The third place of each position is hidden and taken out of
 * the group, which leaves eight. A button's text is the number of the transducer placed there, and
 * an empty text marks a free place. In setup mode, a first tap picks a labelled button; the next
 * tap moves that label to a free place, writing the new position to the transducer's Position
 * setting, or swaps labels with another button. A hold timer drops the pick. In select mode, a tap
 * checks one labelled button, and the close button emits its text and position. Position changes
 * from the settings of transducers "1" and "2" are replayed as setup-mode taps.
 */
#include "transducerselectwidget.h"

#include "vesselpicture.h"

#include "binding/enumpropertyinfo.h"
#include "binding/esdatainfoclass.h"
#include "binding/setupdatainfo.h"
#include "binding/setupenuminterface.h"

#include <QButtonGroup>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <iterator>

namespace {
// positionOf tries these in this order, matching them as case-insensitive substrings of a button's
// object name.
const char* const Positions[] = {"Fwd", "Aft", "Port", "Strb"};
const char* const NotConnected = "Not Connected";

// These rules match only buttons whose text is a digit from 1 to 6, so only labelled starboard
// places are filled; because they test text, they take effect only after refreshStyle sets the
// sheet again.
const char* const StarboardStyle =
    "QPushButton[text=\"1\"],QPushButton[text=\"2\"],QPushButton[text=\"3\"],"
    "QPushButton[text=\"4\"],QPushButton[text=\"5\"],QPushButton[text=\"6\"]"
    "{background-color: rgb(68, 230, 50);}\n"
    "QPushButton:checked{background-color: rgb(68, 200, 0); color: rgb(193, 193, 193);}\n";

bool containsIgnoringCase(const QString& text, const QString& part)
{
    return text.contains(part, Qt::CaseInsensitive);
}
} // namespace

TransducerSelectWidget::TransducerSelectWidget(QWidget* parent)
    : QWidget(parent)
{
    // The mode is set before the group exists; the group is made exclusive further down only when
    // not in setup mode, because a move keeps two buttons checked for a moment.
    setSetupMode(true);
    setupUi();
    m_hold_timer = new QTimer(this);
    m_hold_timer->setObjectName(QStringLiteral("hold_timer"));
    m_hold_timer->setSingleShot(true);
    // The hidden places leave the group, so connectors(), and every search through it, never
    // returns them.
    for (const char* name : {"Aft_3_btn", "Port_3_btn", "Strb_3_btn", "Fwd_3_btn"}) {
        auto* spare = findChild<QPushButton*>(QLatin1String(name));
        spare->hide();
        m_transducer_buttons->removeButton(spare);
    }
    connect(m_hold_timer, &QTimer::timeout, this, &TransducerSelectWidget::resetSelectedButton);
    // QOverload picks the buttonClicked overload that passes the button itself.
    connect(m_transducer_buttons, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &TransducerSelectWidget::transducerButtonClicked);
    m_selected_button = nullptr;
    SetupDataInfo* setup = ESDataInfoClass::instance()->getSetupInfo();
    // Each lambda passes its transducer's number, so one followPosition serves both settings.
    if (EnumPropertyInfo* first = positionInfo(QStringLiteral("1")))
        connect(first, &PropertyInfo::valueChanged, this,
                [this](const QString& position) { followPosition(position, QStringLiteral("1")); });
    if (EnumPropertyInfo* vessel = setup->getEnumPropertyInfo(QStringLiteral("VesselImage"), QStringLiteral("OptionsSetup")))
        connect(vessel, &PropertyInfo::valueChanged, this, [this](const QString& name) {
            VesselPicture::showIn(m_boat_image_label, name, QLatin1String(VesselPicture::TransducerPlanView));
        });
    if (EnumPropertyInfo* second = positionInfo(QStringLiteral("2")))
        connect(second, &PropertyInfo::valueChanged, this,
                [this](const QString& position) { followPosition(position, QStringLiteral("2")); });
    // The constructor has set setup mode, so the group stays non-exclusive here.
    m_transducer_buttons->setExclusive(!m_setup_mode);
    // Binds on_close_btn_clicked to close_btn by its object name, so it has to run after setupUi
    // has created that button.
    QMetaObject::connectSlotsByName(this);
}

void TransducerSelectWidget::setupUi()
{
    setObjectName(QStringLiteral("TransducerSelectWidget"));
    resize(800, 480);
    setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
    m_boat_image_label = new QLabel(this);
    m_boat_image_label->setObjectName(QStringLiteral("boat_image_label"));
    m_boat_image_label->setGeometry(30, -1, 431, 421);
    m_boat_image_label->setScaledContents(true);
    m_boat_image_label->setFrameShape(QFrame::NoFrame);
    m_transducer_buttons = new QButtonGroup(this);
    m_transducer_buttons->setObjectName(QStringLiteral("transducerButtons"));
    m_transducer_buttons->setExclusive(false);
    // Transducer "2" starts at Fwd_2 and "1" at Strb_2; every other place starts free.
    addConnector("Aft_2_btn", 243, 315);
    addConnector("Fwd_2_btn", 243, 41)->setText(QStringLiteral("2"));
    addConnector("Strb_2_btn", 350, 173)->setText(QStringLiteral("1"));
    addConnector("Aft_1_btn", 193, 315);
    addConnector("Port_1_btn", 87, 173);
    addConnector("Port_2_btn", 140, 173);
    addConnector("Fwd_1_btn", 193, 41);
    addConnector("Strb_1_btn", 297, 173);
    addConnector("Fwd_3_btn", 217, 91);
    addConnector("Strb_3_btn", 281, 248);
    addConnector("Port_3_btn", 153, 246);
    addConnector("Aft_3_btn", 213, 259);
    for (const char* name : {"Strb_2_btn", "Strb_1_btn"})
        findChild<QPushButton*>(QLatin1String(name))->setStyleSheet(QLatin1String(StarboardStyle));
    m_close_btn = new QPushButton(this);
    m_close_btn->setObjectName(QStringLiteral("close_btn"));
    m_close_btn->setGeometry(369, -15, 33, 29);
    m_close_btn->setIcon(QIcon(QStringLiteral(":/Resources/warning.png")));
    m_close_btn->setStyleSheet(QStringLiteral("background-color: transparent;"));
}

// Each connector is a checkable 51 x 51 button in a 14-point font, added to the group in call
// order, which is the order firstFreeConnector searches.
QPushButton* TransducerSelectWidget::addConnector(const char* name, int x, int y)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, y, 51, 51);
    button->setCheckable(true);
    QFont font = button->font();
    font.setPointSize(14);
    button->setFont(font);
    m_transducer_buttons->addButton(button);
    return button;
}

void TransducerSelectWidget::setSetupMode(bool setupMode)
{
    m_setup_mode = setupMode;
}

QList<QAbstractButton*> TransducerSelectWidget::connectors() const
{
    return m_transducer_buttons->buttons();
}

EnumPropertyInfo* TransducerSelectWidget::positionInfo(const QString& transducer)
{
    return ESDataInfoClass::instance()->getSetupInfo()->getEnumPropertyInfo(
        QStringLiteral("Position"), QStringLiteral("TransducerSetup") + transducer);
}

QString TransducerSelectWidget::positionOf(const QAbstractButton* button)
{
    for (const char* position : Positions) {
        if (containsIgnoringCase(button->objectName(), QLatin1String(position)))
            return QLatin1String(position);
    }
    return QString();
}

// Replaying a setting passes without the password gate; a tap by the user needs the Position
// setting to exist and the gate to be open.
bool TransducerSelectWidget::positionChangeAllowed(const QString& transducer) const
{
    if (m_following_setting)
        return true;
    EnumPropertyInfo* info = positionInfo(transducer);
    return info && SetupEnumInterface::instance()->passwordGateOpen(info);
}

// --- taps ------------------------------------------------------------------------

void TransducerSelectWidget::transducerButtonClicked(QAbstractButton* button)
{
    if (m_setup_mode)
        buttonClickInSetupMode(button);
    else
        buttonClickInSelectMode(button);
}

// Example: tapping Strb_2 ("1") picks it, emits selectedConnector("1") and starts the timer; a tap
// on free Port_1 then moves "1" there and sets transducer 1's Position to "Port"; tapping a button
// labelled "1" again only drops the pick.
void TransducerSelectWidget::buttonClickInSetupMode(QAbstractButton* button)
{
    const QString label = button->text();
    if (!m_selected_button) {
        // The button is checkable, so the tap has already checked it; a free place or a closed
        // gate unchecks it again.
        if (label.isEmpty() || !positionChangeAllowed(label)) {
            button->setChecked(false);
            return;
        }
        m_selected_button = button;
        button->setChecked(true);
        emit selectedConnector(label);
        // The pick lasts HoldMs; when the timer fires, resetSelectedButton drops it.
        m_hold_timer->start(HoldMs);
        return;
    }
    if (label == m_selected_button->text()) {
        button->setChecked(false);
        clearSelection();
        return;
    }
    if (label.isEmpty())
        moveSelectedTo(button);
    else
        swapWithSelected(button);
}

void TransducerSelectWidget::moveSelectedTo(QAbstractButton* button)
{
    // The check uses the picked transducer's number, not the free place, which has no text.
    const QString transducer = m_selected_button->text();
    if (!positionChangeAllowed(transducer)) {
        button->setChecked(false);
        clearSelection();
        return;
    }
    button->setText(transducer);
    m_selected_button->setText(QString());
    button->setChecked(false);
    clearSelection();
    const QString position = positionOf(button);
    // The labels move before the setting is written. If the change comes back through
    // followPosition, the label already sits on a matching place, and the later tap on a free
    // place, with nothing picked, only unchecks it.
    if (EnumPropertyInfo* info = positionInfo(transducer); info && !position.isEmpty())
        info->setCurrentEnumInCurrentUnit(position);
}

// The plan only: the settings keep their positions until one of them changes.
void TransducerSelectWidget::swapWithSelected(QAbstractButton* button)
{
    const QString tapped = button->text();
    button->setText(m_selected_button->text());
    m_selected_button->setText(tapped);
    button->setChecked(false);
    clearSelection();
}

void TransducerSelectWidget::clearSelection()
{
    // Unchecks the picked button, stops the hold timer and repaints the text-based rules, which
    // also drops the pick in select mode.
    if (m_selected_button)
        m_selected_button->setChecked(false);
    m_selected_button = nullptr;
    m_hold_timer->stop();
    refreshStyle();
}

// Rules that test a button's text apply only when the sheet is set again.
void TransducerSelectWidget::refreshStyle()
{
    // Setting the same sheet again makes Qt apply its rules afresh, so rules that match on text
    // follow the new labels.
    setStyleSheet(styleSheet());
}

void TransducerSelectWidget::resetSelectedButton()
{
    // In select mode a hidden widget keeps its pick when the timer fires.
    if (!m_setup_mode && !isVisible())
        return;
    clearSelection();
}

void TransducerSelectWidget::buttonClickInSelectMode(QAbstractButton* button)
{
    // A free place cannot be chosen, so the tap's check is taken back.
    if (button->text().isEmpty()) {
        button->setChecked(false);
        return;
    }
    // The group is not exclusive in the constructor's mode, so the last picked button is unchecked
    // here by hand.
    if (m_selected_button && m_selected_button != button)
        m_selected_button->setChecked(false);
    m_selected_button = button;
    button->setChecked(true);
}

void TransducerSelectWidget::on_close_btn_clicked()
{
    close();
    if (m_selected_button)
        emit selectedTransducer(m_selected_button->text(), m_selected_button->objectName().section(QLatin1Char('_'), 0, 0));
}

void TransducerSelectWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_setup_mode)
        m_close_btn->hide();
    // The host's connector rules, set while its page was hidden, take hold
    // only when set again.
    refreshStyle();
}

// --- labels following the settings ----------------------------------------------

void TransducerSelectWidget::followPosition(const QString& position, const QString& transducer)
{
    // Setup mode and the following flag are forced only for this replay, so the taps go through
    // the setup logic past the password gate, and both are restored afterwards.
    const bool setupMode = m_setup_mode;
    m_setup_mode = true;
    m_following_setting = true;
    changePosition(position, transducer);
    m_following_setting = false;
    m_setup_mode = setupMode;
}

void TransducerSelectWidget::changePosition(QString position, QString transducer)
{
    if (position == QLatin1String(NotConnected)) {
        // "Not Connected" clears the transducer's label from every place.
        disconnectTransducer(transducer);
        return;
    }
    // Only a place on the plan moves a label ("-/-" while the value is invalid).
    if (!std::count_if(std::begin(Positions), std::end(Positions),
                       [&position](const char* known) { return position == QLatin1String(known); }))
        return;
    // Example: transducer 1 changes to "Aft" while its label is on Strb_2. The tap on Strb_2 picks
    // it, then the first free Aft place, Aft_2, is tapped, which moves the label there and writes
    // "Aft" back.
    bool inPlace = false;
    for (QAbstractButton* button : connectors()) {
        if (button->text() != transducer)
            continue;
        if (!containsIgnoringCase(button->objectName(), position)) {
            buttonClickInSetupMode(button);
            break;
        }
        inPlace = true;
    }
    // The transducer has no label on the plan, so it is placed directly on the first free place of
    // that position.
    if (!m_selected_button && !inPlace) {
        connectTransducer(position, transducer);
        return;
    }
    // If no free place of that position exists, the label stays picked until the pick is dropped.
    if (QAbstractButton* free = firstFreeConnector(position))
        buttonClickInSetupMode(free);
}

QAbstractButton* TransducerSelectWidget::firstFreeConnector(const QString& position) const
{
    for (QAbstractButton* button : connectors()) {
        // The search follows the group's order; for "Aft" that is Aft_2 before Aft_1.
        if (button->text().isEmpty() && containsIgnoringCase(button->objectName(), position))
            return button;
    }
    return nullptr;
}

void TransducerSelectWidget::connectTransducer(QString position, QString transducer)
{
    QAbstractButton* free = firstFreeConnector(position);
    // With no free place of that position, the transducer stays off the plan.
    if (!free)
        return;
    free->setText(transducer);
    free->setChecked(false);
    refreshStyle();
}

void TransducerSelectWidget::disconnectTransducer(QString transducer)
{
    // Every button with that label is cleared, not only the first.
    for (QAbstractButton* button : connectors()) {
        if (button->text() == transducer) {
            button->setText(QString());
            button->setChecked(false);
        }
    }
    refreshStyle();
}
