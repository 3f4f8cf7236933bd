/*
 * Builds the echo-sounder setup screen as a stack of three pages: a navigation page with two
 * buttons, a general page whose row buttons sit beside vessel pictures, and a transducer page
 * whose connector plan sits beside two stacked row sets, one per transducer. Every later step
 * finds labels and buttons by object name, so the constructor runs setupUi, then
 * initializeSetupButtonsAndLabels, then createConnections, which ties rules between settings to
 * setup property signals. init() must be called once to add the restore path: request the stored
 * setups list, wait for it or time out, let the user pick, send the name. The reset button opens a
 * panel whose options write restore properties or ask to reboot.
 */
#include "essetupsetupscreen.h"

#include "optionselector.h"
#include "setupform.h"
#include "transducerselectwidget.h"
#include "vesselpicture.h"

#include "binding/enumpropertyinfo.h"
#include "binding/esdatainfoclass.h"
#include "binding/setupdatainfo.h"
#include "binding/setupenuminterface.h"
#include "screens/basescreen.h"
#include "settings/esdataclass.h"
#include "settings/eskx40setup.h"
#include "settings/esoptionssetup.h"
#include "settings/essetup.h"
#include "settings/estestscreensetup.h"
#include "settings/estransducersetup.h"
#include "settings/setuptree.h"
#include "system/commandrunner.h"
#include "widgets/customdialog.h"
#include "widgets/dialoghost.h"
#include "widgets/systemresetdialog.h"

#include <QButtonGroup>
#include <QDebug>
#include <QGroupBox>
#include <QLabel>
#include <QMetaProperty>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>

namespace {
const int RowHeight = SetupForm::RowHeight;
const int LabelWidth = SetupForm::RowWidth;

// disableButton and enableButton swap these two looks, so a row's enabled state and its colours
// always change together.
const char* const DisabledLook =
    "QPushButton{\nbackground-color:rgb(109, 109, 109);\nborder: transparent;\ncolor:rgb(200, 200, 200);\n\n}\n\n"
    "QPushButton:pressed{\nborder: 3px solid rgb(82, 255, 96);\n\n}\n";
const char* const EnabledLook =
    "QPushButton{\nbackground-color:rgb(206, 206, 206);\nborder: 1px solid rgb(82, 255, 96);\ncolor:rgb(0, 0, 0);\n\n}\n\n"
    "QPushButton:pressed{\nborder: 3px solid rgb(82, 255, 96);\n\n}\n";
// Connector buttons whose text is 1 to 6 get their own background, and a checked connector is
// drawn darker.
const char* const ConnectorStyle =
    "QPushButton{\nborder-radius: 24px;\nbackground-color: rgb(131, 131, 131);\nborder:2px solid rgb(85, 85, 85);\n}\n"
    "QPushButton[text=\"1\"],QPushButton[text=\"2\"],QPushButton[text=\"3\"],"
    "QPushButton[text=\"4\"],QPushButton[text=\"5\"],QPushButton[text=\"6\"]{\nbackground-color: rgb(85, 32, 232);\n}\n"
    "QPushButton:checked{\nbackground-color: rgb(23, 5, 181);\ncolor: rgb(193, 193, 193);\n}\n";
const char* const TransducerNavigationStyle =
    "QPushButton{\nbackground-color: rgb(195, 195, 195);\ncolor: rgb(0, 0, 0);\n}\n"
    "QPushButton:checked{\n/*selector=*=s*//*theme1:background-color*/\n}\n";
// The warning multliplexedPopUpMsg shows when pinging is not multiplexed and both transducers
// report the same frequency.
const char* const Multiplexed =
    "Two transducers of the same frequency are positioned close to each other, might interfere.\n"
    " If this is the case, activate the function 'Pinging Multiplexed' in ES setup -> Main Setup. ";

// Main page rows, top to bottom; a null text keeps the form's text.
struct Row
{
    // Label text, or null to keep the text the label already has.
    const char* text;
    // For main rows this is the button's full object name; for transducer rows it is the property
    // name, which transducerButtonName expands per transducer.
    const char* button;
};
// The position in this array is the row number: entry i pairs the label named label_a_(i+1) with
// its button, so reordering entries moves rows.
const Row MainRows[] = {
    {"Auto Functions", "es_st_AutoFunctions_OptionsSetup_btn"},
    {"Vessel Image", "es_st_VesselImage_OptionsSetup_btn"},
    {"Speed of Sound", "es_st_SpeedOfSound_OptionsSetup_btn"},
    {"Current Speed \nof Sound", "es_st_CurrentSpeedOfSound_OptionsSetup_btn"},
    {"Depth Units", "es_st_ScalesDepth_OptionsSetup_btn"},
    {"Speed Units", "es_st_ScalesSpeed_OptionsSetup_btn"},
    {"Power Ch1", "es_st_PowerPercentage_TransducerSetup1_btn"},
    {"Gain Ch1", "es_st_CombinedGain_TransducerSetup1_btn"},
    {"Power Ch2", "es_st_PowerPercentage_TransducerSetup2_btn"},
    {"Gain Ch2", "es_st_CombinedGain_TransducerSetup2_btn"},
    {nullptr, "es_st_PingingMultiplexed_TestScreenSetup_btn"},
    {"Save Setup", "es_st_SetupSave_OptionsSetup_btn"},
    {"Restore Setup", "SetupRestore_btn"},
    {"Switch Channels\nBased on Depth", "es_st_SwitchChannelBasedOnDepth_OptionsSetup_btn"},
    {"Switch to Deep\nWater at Range", "es_st_SwitchToDeepWaterTransAtRange_OptionsSetup_btn"},
    {"Switch to Shallow\nWater at Range", "es_st_SwitchToShallowWaterTransAtRange_OptionsSetup_btn"},
    // The status rows and the disabled "Acoustics" row: the seventeenth place
    // shows the hardware version, the others lie below the row window.
    {nullptr, "es_st_TranscieverHardwareVersion_OptionsSetup_btn_s"},
    {nullptr, "es_st_TranscieverFirmwareVersion_OptionsSetup_btn_s"},
    {nullptr, "es_st_TransceiverSerialNumber_OptionsSetup_btn_s"},
    {nullptr, "es_st_Acoustics_OptionsSetup_btn"},
};
// setupMainPage hands these texts out in order to the entries with a null text, five of each, so
// the two lists must change together or the index runs past this array.
const char* const MainFormTexts[] = {"Pinging\nMultiplexed", "Transceiver \nHardware Version",
                                     "Transceiver \nFirmware Version", "Transceiver \nSerial Number", "Acoustics"};

// Transducer rows; the last four lie below the row window.
const Row TransducerRows[] = {
    {"Position", "Position"},
    {"Part Number", "PartNumber"},
    {"Draft", "Draft"},
    {"Offset", "Offset"},
    {"Blanking\nDistance", "BlankingDistanceInCm"},
    {"Use in Deep or\nShallow Water", "UseInDeepOrShallowWater"},
    {"Max Power", "MaxPowerPercentage"},
    {"Max Range", "MaxRange"},
    {"Switch to Low \nFreq Below Range", "SwitchToLowFreqBelowRange"},
    {"Sensor Frequency \nLow", "SensorFrequencyLow"},
    {"Sensor Frequency \nHigh", "SensorFrequencyHigh"},
    {"Current \nFrequency", "SensorFrequency"},
    {"Approved Primary", "ApprovedPrimary"},
};
// These give 20 main rows and 13 transducer rows; the scroll contents are first sized for all of
// them.
const int MainRowTotal = int(sizeof(MainRows) / sizeof(MainRows[0]));
const int TransducerRowTotal = int(sizeof(TransducerRows) / sizeof(TransducerRows[0]));

QString transducerObject(int transducer)
{
    // For example, 2 gives "TransducerSetup2".
    return QStringLiteral("TransducerSetup") + QString::number(transducer);
}
QString transducerButtonName(const QString& property, int transducer)
{
    // For example, ("Draft", 2) gives "es_st_Draft_TransducerSetup2_btn", which keeps the two
    // transducer pages' button names distinct for findChild.
    return QStringLiteral("es_st_") + property + QLatin1Char('_') + transducerObject(transducer)
           + QStringLiteral("_btn");
}
EnumPropertyInfo* setupEnum(const QString& property, const QString& object)
{
    // Every caller tests the result for null before using it.
    return ESDataInfoClass::instance()->getSetupInfo()->getEnumPropertyInfo(property, object);
}
QString rowLabelName(const QString& prefix, int row)
{
    // Rows are numbered from 1, so ("b1", 3) gives "label_b1_3".
    return QStringLiteral("label_") + prefix + QLatin1Char('_') + QString::number(row);
}
} // namespace

ESSetupSetupScreen::ESSetupSetupScreen(QWidget* parent)
    : QWidget(parent)
{
    // Everything after this looks widgets up by name, so the form must exist first.
    setupUi();
    initializeSetupButtonsAndLabels();
    m_reset_dialog = nullptr;
    // Page 0 is the navigation page.
    m_stacked_es_st_setup->setCurrentIndex(0);
    createConnections();
    // The stack already sat at index 0 before connectSlotsByName ran, so setting it again emits no
    // change; this call sends the first page's title by hand.
    on_stacked_es_st_setup_currentChanged(0);
    // The Acoustics row and the three transceiver status rows are display-only, so they get the
    // disabled look.
    disableButton(button(QStringLiteral("es_st_Acoustics_OptionsSetup_btn")));
    m_holder_widget->setSetupMode(true);
    disableButton(button(QStringLiteral("es_st_TransceiverSerialNumber_OptionsSetup_btn_s")));
    disableButton(button(QStringLiteral("es_st_TranscieverFirmwareVersion_OptionsSetup_btn_s")));
    disableButton(button(QStringLiteral("es_st_TranscieverHardwareVersion_OptionsSetup_btn_s")));
    // Shrinks the scroll contents to the row windows, hiding the rows that lie below them.
    updateButtonVisibility();
    // Matches the transducer 1 navigation button, which setupTransducerPage leaves checked.
    m_transducer_stack->setCurrentIndex(0);
}

ESSetupSetupScreen::~ESSetupSetupScreen()
{
    // The reset panel is parented to the top-level window rather than to this screen, so it is
    // deleted here.
    if (m_reset_dialog)
        delete m_reset_dialog.data();
}

// --- the form -----------------------------------------------------------------------

void ESSetupSetupScreen::setupUi()
{
    setObjectName(QStringLiteral("ESSetupSetupScreen"));
    resize(802, 447);
    m_stacked_es_st_setup = new QStackedWidget(this);
    m_stacked_es_st_setup->setObjectName(QStringLiteral("stacked_es_st_setup"));
    m_stacked_es_st_setup->setGeometry(0, 0, 802, 447);
    setupNavigationPage(addPage("page_navigate", QStringLiteral("ES Setup")));
    setupMainPage(addPage("page_a", QStringLiteral("General Setup")));
    setupTransducerPage(addPage("page_b", QStringLiteral("Transducer Setup")));
    // Connects on_reset_btn_clicked and on_stacked_es_st_setup_currentChanged through the object
    // names reset_btn and stacked_es_st_setup; renaming either widget silently breaks that slot.
    QMetaObject::connectSlotsByName(this);
}

QWidget* ESSetupSetupScreen::addPage(const char* name, const QString& title)
{
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    // The title is kept in the accessible description, where on_stacked_es_st_setup_currentChanged
    // reads it to emit the right-hand title.
    page->setAccessibleDescription(title);
    page->setMinimumSize(800, 440);
    // The order of addPage calls sets the indices 0, 1 and 2 that navigationButtonClicked and
    // navigateBackToNavigationPage use.
    m_stacked_es_st_setup->addWidget(page);
    return page;
}

void ESSetupSetupScreen::setupNavigationPage(QWidget* page)
{
    // One group lets a single slot, navigationButtonClicked, serve both buttons and tell them
    // apart by object name.
    m_page_buttons = new QButtonGroup(this);
    m_page_buttons->setObjectName(QStringLiteral("es_st_page_btn_group"));
    const struct
    {
        const char* name;
        const char* text;
        int y;
        const char* style;
    } buttons[] = {
        {"main_setup_btn", "MAIN SETUP", 0,
         "background-color:rgb(206, 206, 206);\ncolor:rgb(0, 0, 0);\nborder:solid 2 px rgb(0, 255, 0);"},
        {"transducer_setup_btn", "TRANSDUCER SETUP", 88, "background-color:rgb(149, 149, 149);\ncolor:rgb(0, 0, 0);"},
    };
    for (const auto& b : buttons) {
        auto* navigation = new QPushButton(QLatin1String(b.text), page);
        navigation->setObjectName(QLatin1String(b.name));
        navigation->setGeometry(421, b.y, 380, 88);
        navigation->setStyleSheet(QLatin1String(b.style));
        SetupForm::setPoints(navigation, 22);
        m_page_buttons->addButton(navigation);
    }
}

QScrollArea* ESSetupSetupScreen::addScrollArea(QWidget* page, const char* name, const char* contentsName,
                                               const QRect& geometry, int rows)
{
    auto* area = new QScrollArea(page);
    area->setObjectName(QLatin1String(name));
    area->setGeometry(geometry);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The contents keep the size set below rather than following the area, so their height alone
    // decides how far the area can scroll.
    area->setWidgetResizable(false);
    area->setFrameShape(QFrame::NoFrame);
    auto* contents = new QWidget;
    contents->setObjectName(QLatin1String(contentsName));
    // Sized here for every row; updateButtonVisibility later cuts the height down to the row
    // window.
    contents->setGeometry(0, 0, LabelWidth, rows * RowHeight);
    area->setWidget(contents);
    return area;
}

void ESSetupSetupScreen::setupMainPage(QWidget* page)
{
    const struct
    {
        const char* name;
        int y;
    } pictures[] = {{"boat_plan_image_label", 24}, {"boat_side_image_label", 230}};
    for (const auto& p : pictures) {
        auto* picture = new QLabel(page);
        picture->setObjectName(QLatin1String(p.name));
        picture->setGeometry(50, p.y, 411, 171);
        // Filled by showVesselPictures whenever the vessel image setting changes.
        picture->setScaledContents(true);
    }
    QScrollArea* area = addScrollArea(page, "scrollArea_2", "scrollAreaWidgetContents_2", QRect(510, 0, 291, 384),
                                      MainRowTotal);
    m_main_contents = area->widget();
    auto* group = new QGroupBox(m_main_contents);
    group->setObjectName(QStringLiteral("grpBox_page_a"));
    group->setGeometry(0, 0, LabelWidth, MainRowTotal * RowHeight);
    group->setFlat(true);
    m_main_rows = group;
    // Labels are made before buttons; buttons appear at the page's corner until
    // initializeSetupButtonsAndLabels moves them beside their labels.
    addRows(group, QStringLiteral("a"), MainRowTotal);
    int formText = 0;
    for (int row = 0; row < MainRowTotal; ++row) {
        addRowButton(group, QLatin1String(MainRows[row].button));
        // For example, row 11 has a null text, so label_a_11 takes the first form text,
        // "Pinging\nMultiplexed", and later keeps it because a null QString is passed for it.
        if (!MainRows[row].text)
            label(rowLabelName(QStringLiteral("a"), row + 1))->setText(QLatin1String(MainFormTexts[formText++]));
    }
    auto* reset = new QPushButton(QStringLiteral("Reset"), page);
    reset->setObjectName(QStringLiteral("reset_btn"));
    // The object name reset_btn is what ties this button to on_reset_btn_clicked.
    reset->setGeometry(590, 390, 141, 51);
    reset->setStyleSheet(QStringLiteral("background-color: rgb(150, 150, 150);"));
    SetupForm::setPoints(reset, 14);
}

void ESSetupSetupScreen::setupTransducerPage(QWidget* page)
{
    m_holder_widget = new TransducerSelectWidget(page);
    m_holder_widget->setObjectName(QStringLiteral("holder_widget"));
    m_holder_widget->setGeometry(0, 0, 800, 480);
    m_holder_widget->setStyleSheet(QLatin1String(ConnectorStyle));
    // A transducer picked on the plan shows its own settings beside it.
    connect(m_holder_widget, &TransducerSelectWidget::selectedConnector, this, &ESSetupSetupScreen::connectorSelected);
    QScrollArea* area = addScrollArea(page, "scrollArea_3", "scrollAreaWidgetContents_3", QRect(510, 0, 291, 447),
                                      TransducerRowTotal);
    m_transducer_contents = area->widget();
    auto* group = new QGroupBox(m_transducer_contents);
    group->setObjectName(QStringLiteral("grpBox_page_b"));
    group->setGeometry(0, 0, LabelWidth, TransducerRowTotal * RowHeight);
    group->setFlat(true);
    m_transducer_group = group;
    // Index 0 of this stack holds transducer 1's rows and index 1 holds transducer 2's; the
    // navigation slots and connectorSelected rely on that order.
    m_transducer_stack = new QStackedWidget(group);
    m_transducer_stack->setObjectName(QStringLiteral("transducerStack"));
    m_transducer_stack->setGeometry(0, 0, LabelWidth, TransducerRowTotal * RowHeight);
    for (int transducer : {1, 2}) {
        auto* rows = new QWidget;
        rows->setObjectName(transducer == 1 ? QStringLiteral("pageA") : QStringLiteral("pageB"));
        m_transducer_stack->addWidget(rows);
        // Gives label names such as label_b2_5, separate from the main page's label_a_ rows.
        const QString prefix = QStringLiteral("b%1").arg(transducer);
        addRows(rows, prefix, TransducerRowTotal);
        for (const Row& row : TransducerRows)
            addRowButton(rows, transducerButtonName(QLatin1String(row.button), transducer));
    }
    m_transducer_navigation_buttons = new QButtonGroup(this);
    m_transducer_navigation_buttons->setObjectName(QStringLiteral("transducer_navigation_btn_group"));
    const struct
    {
        const char* name;
        const char* text;
        int x;
    } buttons[] = {{"transducer_1_navigation_btn", "Transducer 1", 20}, {"transducer_2_navigation_btn", "Transducer 2", 132}};
    const SetupForm::TabLook look{QLatin1String(TransducerNavigationStyle), 11, false};
    for (const auto& b : buttons)
        m_transducer_navigation_buttons->addButton(
            SetupForm::addTabButton(page, b.name, QLatin1String(b.text), QRect(b.x, 390, 110, 41), look));
    // Transducer 1 starts checked, matching stack index 0.
    button(QStringLiteral("transducer_1_navigation_btn"))->setChecked(true);
}

void ESSetupSetupScreen::addRows(QWidget* parent, const QString& prefix, int rows)
{
    SetupForm::RowLook look;
    look.blackText = false;
    look.baseSizes = false;
    // Labels are stacked RowHeight apart, and the third argument is true for the first, third,
    // fifth and every other even-indexed row, so the rows alternate.
    for (int row = 0; row < rows; ++row)
        SetupForm::addRowLabel(parent, row * RowHeight, row % 2 == 0, QString(), look)
            ->setObjectName(rowLabelName(prefix, row + 1));
}

QPushButton* ESSetupSetupScreen::addRowButton(QWidget* parent, const QString& name)
{
    auto* rowButton = new QPushButton(parent);
    rowButton->setObjectName(name);
    // Only the size is set here; the position comes from setLabelText_And_ButtonPosition.
    rowButton->resize(100, 40);
    rowButton->setStyleSheet(QLatin1String(EnabledLook));
    SetupForm::setPoints(rowButton, 11);
    return rowButton;
}

// --- rows ---------------------------------------------------------------------------

void ESSetupSetupScreen::setLabelText_And_ButtonPosition(QLabel* rowLabel, const QString& text, QPushButton* rowButton)
{
    // A name lookup that found nothing leaves the row untouched instead of failing.
    if (!rowLabel || !rowButton)
        return;
    // A null text keeps the label's current text, but an empty non-null text would clear it.
    if (!text.isNull())
        rowLabel->setText(text);
    // Puts the button 165 px in and 11 px below the label's top, and raises it so the label, a
    // sibling, never covers it.
    rowButton->move(165, rowLabel->y() + 11);
    rowButton->raise();
}

void ESSetupSetupScreen::initializeSetupButtonsAndLabels()
{
    for (int row = 0; row < MainRowTotal; ++row) {
        const Row& r = MainRows[row];
        // The main rows use the button name as stored, while the transducer rows below are
        // expanded once for each transducer.
        setLabelText_And_ButtonPosition(label(rowLabelName(QStringLiteral("a"), row + 1)),
                                        r.text ? QString::fromUtf8(r.text) : QString(),
                                        button(QLatin1String(r.button)));
    }
    for (int transducer : {1, 2}) {
        const QString prefix = QStringLiteral("b%1").arg(transducer);
        for (int row = 0; row < TransducerRowTotal; ++row) {
            const Row& r = TransducerRows[row];
            setLabelText_And_ButtonPosition(label(rowLabelName(prefix, row + 1)), QString::fromUtf8(r.text),
                                            button(transducerButtonName(QLatin1String(r.button), transducer)));
        }
    }
}

// The row windows: the main page shows 17 rows, each transducer page 9.
void ESSetupSetupScreen::updateButtonVisibility()
{
    // The first main label's height stands for every row on both pages.
    const int rowHeight = label(rowLabelName(QStringLiteral("a"), 1))->height();
    // The stack, its group and the scroll contents were all built for 13 rows, so all three are
    // cut to the same window height.
    for (QWidget* widget : {static_cast<QWidget*>(m_transducer_stack), m_transducer_group, m_transducer_contents})
        widget->resize(widget->width(), m_transducer_row_count * rowHeight);
    // With the 17-row window the main contents stop after the hardware version row, so the
    // firmware, serial and Acoustics rows cannot be scrolled into view.
    m_main_contents->resize(m_main_contents->width(), m_main_row_count * rowHeight);
}

void ESSetupSetupScreen::disableButton(QPushButton* rowButton)
{
    if (!rowButton)
        return;
    rowButton->setEnabled(false);
    rowButton->setStyleSheet(QLatin1String(DisabledLook));
}

void ESSetupSetupScreen::enableButton(QPushButton* rowButton)
{
    if (!rowButton)
        return;
    rowButton->setEnabled(true);
    rowButton->setStyleSheet(QLatin1String(EnabledLook));
}

QPushButton* ESSetupSetupScreen::button(const QString& name) const
{
    // findChild searches all descendants and returns the first match, so every row name must be
    // unique across the pages.
    return findChild<QPushButton*>(name);
}

QLabel* ESSetupSetupScreen::label(const QString& name) const
{
    return findChild<QLabel*>(name);
}

BaseScreen* ESSetupSetupScreen::mainScreen() const
{
    // This is null when the top-level window is not a BaseScreen, and every caller checks for
    // that.
    return qobject_cast<BaseScreen*>(window());
}

// --- rules between settings ---------------------------------------------------------

void ESSetupSetupScreen::createConnections()
{
    connect(m_page_buttons, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ESSetupSetupScreen::navigationButtonClicked);
    connect(m_transducer_navigation_buttons, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ESSetupSetupScreen::transducerNavigationButtonClicked);
    for (int transducer : {1, 2}) {
        // The transducer number is captured so both transducers share one handler.
        if (EnumPropertyInfo* part = setupEnum(QStringLiteral("PartNumber"), transducerObject(transducer)))
            connect(part, &PropertyInfo::valueChanged, this,
                    [this, transducer](const QString& value) { transducerPartNumChanged(value, transducer); });
        if (EnumPropertyInfo* primary = setupEnum(QStringLiteral("ApprovedPrimary"), transducerObject(transducer)))
            connect(primary, &PropertyInfo::valueChanged, this,
                    [this, transducer](const QString& value) { primaryChannelChanged(value, transducer); });
    }
    if (EnumPropertyInfo* vessel = setupEnum(QStringLiteral("VesselImage"), QStringLiteral("OptionsSetup")))
        connect(vessel, &PropertyInfo::valueChanged, this, &ESSetupSetupScreen::showVesselPictures);
    EnumPropertyInfo* firstPosition = setupEnum(QStringLiteral("Position"), transducerObject(1));
    // Only transducer 1's position list has index 4 marked invalid; transducer 2 keeps its full
    // list.
    if (firstPosition)
        firstPosition->setListOfInvalidIndexes({4}, true);
    for (int transducer : {1, 2}) {
        // The letter chooses which runtime screen setup, A or B, the position controls.
        const QString letter = transducer == 1 ? QStringLiteral("A") : QStringLiteral("B");
        if (EnumPropertyInfo* position = setupEnum(QStringLiteral("Position"), transducerObject(transducer)))
            connect(position, &PropertyInfo::valueChanged, this, [this, letter, transducer](const QString& value) {
                transducerPositionChanged(value, letter, transducer);
            });
    }
    ESOptionsSetup* options = SetupTree::options();
    // The index of the speed of sound setting decides, in speedOfSoundEnumChanged, whether the
    // current speed of sound row can be edited.
    connect(options, &ESOptionsSetup::SpeedOfSoundChanged, this, &ESSetupSetupScreen::speedOfSoundEnumChanged);
    disableButton(button(QStringLiteral("es_st_SpeedOfSound_OptionsSetup_btn")));
    connect(options, &ESOptionsSetup::SwitchChannelBasedOnDepthChanged, this,
            &ESSetupSetupScreen::switchChannelBasedOnDepthChanged);
}

void ESSetupSetupScreen::transducerPositionChanged(const QString& position, const QString& pageLetter, int transducer)
{
    SetupDataInfo* local = ESDataInfoClass::instance()->getLocalSetupInfo();
    EnumPropertyInfo* showPage =
        local->getEnumPropertyInfo(QStringLiteral("ShowPage"), QStringLiteral("RuntimeScreenSetup") + pageLetter);
    // Any position text containing "Not Connected" hides that transducer's runtime page and leaves
    // its property names as they are.
    if (position.contains(QLatin1String("Not Connected"))) {
        if (showPage)
            showPage->setCurrentEnumInCurrentUnit(QStringLiteral("off"));
        return;
    }
    if (showPage)
        showPage->setCurrentEnumInCurrentUnit(QStringLiteral("ON"));
    // A connected position turns the runtime page on and tags the transducer's properties with the
    // position.
    changeNameAdditionsOfTransducerProperties(position, transducer);
}

void ESSetupSetupScreen::changeNameAdditionsOfTransducerProperties(const QString& position, int transducer)
{
    EsTransducerSetup* setup = SetupTree::transducer(transducer);
    SetupDataInfo* tree = ESDataInfoClass::instance()->getSetupInfo();
    const QMetaObject* meta = setup->metaObject();
    // Starting at propertyOffset skips inherited properties such as objectName, so only the
    // transducer setup's own properties get the position as a name addition.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        if (SetupPropertyInfo* info = tree->getSetupPropertyInfo(QLatin1String(meta->property(i).name()),
                                                                 setup->objectName()))
            info->setNameAddition(position);
    }
}

void ESSetupSetupScreen::disableAdditionalSensorSettings(int transducer)
{
    // These five sensor rows start disabled on every part number change, and
    // transducerPartNumChanged then re-enables only what the new part allows.
    for (const char* property : {"SensorFrequencyHigh", "SensorFrequencyLow", "MaxPowerPercentage", "MaxRange",
                                 "SwitchToLowFreqBelowRange"})
        disableButton(button(transducerButtonName(QLatin1String(property), transducer)));
}

void ESSetupSetupScreen::transducerPartNumChanged(const QString& partNumber, int transducer)
{
    disableAdditionalSensorSettings(transducer);
    // Any part number containing "Other" allows max power and max range; exactly "TDB50200" allows
    // the low-frequency switch; every other part leaves all five rows disabled.
    if (partNumber.contains(QLatin1String("Other"))) {
        enableButton(button(transducerButtonName(QStringLiteral("MaxPowerPercentage"), transducer)));
        enableButton(button(transducerButtonName(QStringLiteral("MaxRange"), transducer)));
    } else if (partNumber == QLatin1String("TDB50200")) {
        enableButton(button(transducerButtonName(QStringLiteral("SwitchToLowFreqBelowRange"), transducer)));
    }
}

void ESSetupSetupScreen::primaryChannelChanged(const QString& value, int transducer)
{
    EnumPropertyInfo* other = setupEnum(QStringLiteral("ApprovedPrimary"), transducerObject(transducer == 1 ? 2 : 1));
    if (!other)
        return;
    const QString otherValue = other->getCurrentEnumInCurrentUnit();
    const bool yes = value == QLatin1String("Yes");
    // Keeps exactly one transducer as primary: setting 1 to Yes while 2 is Yes turns 2 to No, and
    // setting 1 to anything but Yes while 2 is No turns 2 to Yes.
    if (yes && otherValue == QLatin1String("Yes"))
        other->setCurrentEnumInCurrentUnit(QStringLiteral("No"));
    else if (!yes && otherValue == QLatin1String("No"))
        other->setCurrentEnumInCurrentUnit(QStringLiteral("Yes"));
}

void ESSetupSetupScreen::speedOfSoundEnumChanged(int index)
{
    QPushButton* current = button(QStringLiteral("es_st_CurrentSpeedOfSound_OptionsSetup_btn"));
    // Only index 2 makes the current speed of sound row editable.
    if (index == 2)
        enableButton(current);
    else
        disableButton(current);
}

void ESSetupSetupScreen::switchChannelBasedOnDepthChanged(int index)
{
    for (const char* name :
         {"es_st_SwitchToDeepWaterTransAtRange_OptionsSetup_btn", "es_st_SwitchToShallowWaterTransAtRange_OptionsSetup_btn"}) {
        // Index 0 enables both switch-at-range rows; any other index disables both.
        if (index == 0)
            enableButton(button(QLatin1String(name)));
        else
            disableButton(button(QLatin1String(name)));
    }
}

void ESSetupSetupScreen::showVesselPictures(const QString& vessel)
{
    // Both pictures get the same vessel name, differing only in the view requested.
    VesselPicture::showIn(label(QStringLiteral("boat_plan_image_label")), vessel, QLatin1String(VesselPicture::PlanView));
    VesselPicture::showIn(label(QStringLiteral("boat_side_image_label")), vessel, QLatin1String(VesselPicture::SideView));
}

// --- navigation ---------------------------------------------------------------------

void ESSetupSetupScreen::navigationButtonClicked(QAbstractButton* pressed)
{
    // While a sub-page is open, the main screen's config button is redirected to return here;
    // UniqueConnection keeps repeated clicks from stacking connections.
    if (BaseScreen* base = mainScreen()) {
        connect(base, &BaseScreen::configButtonClicked, this, &ESSetupSetupScreen::navigateBackToNavigationPage,
                Qt::UniqueConnection);
        base->setEmitSignalWhenConfigBtnIsClicked(true);
    }
    if (pressed->objectName() == QLatin1String("main_setup_btn")) {
        m_stacked_es_st_setup->setCurrentIndex(1);
    } else if (pressed->objectName().contains(QLatin1String("transducer_setup_btn"))) {
        // A channel number of 1 opens transducer 2's rows and checks its button; any other value
        // opens transducer 1's.
        const int channel = SetupTree::testScreen()->getSensorChannelNumber();
        m_transducer_stack->setCurrentIndex(channel == 1 ? 1 : 0);
        button(channel == 1 ? QStringLiteral("transducer_2_navigation_btn") : QStringLiteral("transducer_1_navigation_btn"))
            ->setChecked(true);
        m_stacked_es_st_setup->setCurrentIndex(2);
        // Arms the one-time multiplexing check that multliplexedPopUpMsg performs for this visit
        // to the transducer page.
        m_multiplex_check_pending = true;
    }
}

void ESSetupSetupScreen::navigateBackToNavigationPage()
{
    if (BaseScreen* base = mainScreen()) {
        // Undoes the redirection made in navigationButtonClicked so the config button goes back to
        // its usual behaviour.
        disconnect(base, &BaseScreen::configButtonClicked, this, &ESSetupSetupScreen::navigateBackToNavigationPage);
        base->setEmitSignalWhenConfigBtnIsClicked(false);
    }
    m_stacked_es_st_setup->setCurrentIndex(0);
}

void ESSetupSetupScreen::transducerNavigationButtonClicked(QAbstractButton* pressed)
{
    if (pressed->objectName().contains(QLatin1String("transducer_1")))
        m_transducer_stack->setCurrentIndex(0);
    else if (pressed->objectName().contains(QLatin1String("transducer_2")))
        m_transducer_stack->setCurrentIndex(1);
}

void ESSetupSetupScreen::on_stacked_es_st_setup_currentChanged(int)
{
    // Sends the title that addPage stored in the accessible description.
    if (QWidget* page = m_stacked_es_st_setup->currentWidget())
        emit signalRightTitleLabelText(page->accessibleDescription());
}

void ESSetupSetupScreen::connectorSelected(QString connector)
{
    // click() goes through the navigation group, so the stack switches and the button shows
    // checked just as if it were pressed; connectors other than 1 and 2 do nothing here.
    if (connector == QLatin1String("1"))
        button(QStringLiteral("transducer_1_navigation_btn"))->click();
    else if (connector == QLatin1String("2"))
        button(QStringLiteral("transducer_2_navigation_btn"))->click();
}

void ESSetupSetupScreen::multliplexedPopUpMsg(int value)
{
    // A value of 2 returns without using up the pending check; any other value uses it up below,
    // even when no dialog can be found.
    if (value == 2 || !m_multiplex_check_pending)
        return;
    m_multiplex_check_pending = false;
    CustomDialog* dialog = DialogHost::of(this) ? DialogHost::of(this)->getCustomDialog() : nullptr;
    if (!dialog)
        return;
    // The warning shows only when PingingMultiplexed is not 0 and both transducers report equal
    // sensor frequencies; otherwise any open dialog is hidden.
    const bool multiplexed = SetupTree::testScreen()->getPingingMultiplexed() == 0;
    if (!multiplexed && SetupTree::transducer(1)->getSensorFrequency() == SetupTree::transducer(2)->getSensorFrequency())
        dialog->showDialog(QLatin1String(Multiplexed), QStringLiteral("i"), QString(), QStringLiteral("OK"), 0);
    else
        dialog->hide();
}

// --- restore of stored setups ----------------------------------------------------------

void ESSetupSetupScreen::init()
{
    // Later calls return at once, so the selector, timer and button connection are made only once.
    if (m_initialized)
        return;
    m_initialized = true;
    initSetupRestoreComponents();
}

void ESSetupSetupScreen::initSetupRestoreComponents()
{
    m_option_selector = new OptionSelector(this);
    BaseScreen* base = mainScreen();
    // Without a main screen the selector gets no long-press screen.
    m_option_selector->init(base ? base->getSetupLongPressScreen() : nullptr, QStringLiteral("Select Setup To Load:"));
    m_list_request_timer = new QTimer(this);
    m_list_request_timer->setObjectName(QStringLiteral("list_request_timer"));
    m_list_request_timer->setSingleShot(true);
    m_list_request_timer->setInterval(ListRequestTimeoutMs);
    // If no list arrives in time, the timeout stops listening and clears the request flag.
    connect(m_list_request_timer, &QTimer::timeout, this, &ESSetupSetupScreen::disconnectFromAvailableSetupsListSig);
    connect(m_option_selector, &OptionSelector::optionSelectedSig, this, &ESSetupSetupScreen::sendSetupNameToJb);
    connect(button(QStringLiteral("SetupRestore_btn")), &QPushButton::clicked, this,
            &ESSetupSetupScreen::restoreSetupButtonClicked);
}

void ESSetupSetupScreen::restoreSetupButtonClicked()
{
    // Nothing is requested while the maintenance gate is closed.
    if (!SetupEnumInterface::instance()->maintenanceGateOpen())
        return;
    ESOptionsSetup* options = SetupTree::options();
    // UniqueConnection keeps repeated clicks from opening the selection dialog more than once per
    // reply.
    connect(options, &ESOptionsSetup::AvailableSetupsListChanged, this, &ESSetupSetupScreen::showSetupSelectionDialog,
            Qt::UniqueConnection);
    if (options->getRequestAvailableSetupsList() != 1)
        options->setRequestAvailableSetupsList(1);
    // The request is sent even when the flag was already 1, so a second click asks again.
    options->serializeSingleProperty(QStringLiteral("RequestAvailableSetupsList"));
    m_list_request_timer->start(ListRequestTimeoutMs);
    qDebug() << "Btn clicked";
}

void ESSetupSetupScreen::showSetupSelectionDialog(const QString& list)
{
    qDebug() << "setups list changed: " << list;
    // Listening stops before the list is reset below, so resetting it to "_" cannot call this slot
    // again.
    disconnectFromAvailableSetupsListSig();
    // "_" is the idle value that revertAvailableSetupsListToDefault writes, so it is not a reply.
    if (list == QLatin1String("_"))
        return;
    revertAvailableSetupsListToDefault();
    const QStringList choices =
        list == QLatin1String("?") ? QStringList() : list.split(QLatin1Char('?'), Qt::KeepEmptyParts);
    m_option_selector->openDialog(choices);
}

void ESSetupSetupScreen::revertAvailableSetupsListToDefault()
{
    ESOptionsSetup* options = SetupTree::options();
    options->setAvailableSetupsList(QStringLiteral("_"));
    options->serializeSingleProperty(QStringLiteral("AvailableSetupsList"));
}

void ESSetupSetupScreen::disconnectFromAvailableSetupsListSig()
{
    // The timer exists only after init, and this also runs from the timer's own timeout.
    if (m_list_request_timer)
        m_list_request_timer->stop();
    ESOptionsSetup* options = SetupTree::options();
    disconnect(options, &ESOptionsSetup::AvailableSetupsListChanged, this, &ESSetupSetupScreen::showSetupSelectionDialog);
    // The flag is written only when it is not already 0.
    if (options->getRequestAvailableSetupsList() != 0)
        options->setRequestAvailableSetupsList(0);
    qDebug() << "disconnected";
}

void ESSetupSetupScreen::sendSetupNameToJb(const QString& name)
{
    // The gate is checked again because it may have closed while the selection dialog was open.
    if (!SetupEnumInterface::instance()->maintenanceGateOpen())
        return;
    ESOptionsSetup* options = SetupTree::options();
    if (options->getSetupRestore() != name)
        options->setSetupRestore(name);
    // A name the settings refuse is not sent: the old one would load another setup.
    if (options->getSetupRestore() != name)
        return;
    options->serializeSingleProperty(QStringLiteral("SetupRestore"));
    qDebug() << "Sent setup name to JB: " << name;
}

void ESSetupSetupScreen::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The timer and selector exist only after init; leaving the screen stops any wait for a setups
    // list.
    if (m_initialized)
        disconnectFromAvailableSetupsListSig();
}

// --- system reset ------------------------------------------------------------------------

void ESSetupSetupScreen::on_reset_btn_clicked()
{
    // A panel whose restore question was declined stays closed: it goes now.
    if (m_reset_dialog)
        m_reset_dialog->deleteLater();
    // Parented to the top-level window so the panel can cover the whole screen; the brightness
    // widget is then lifted above it.
    m_reset_dialog = new SystemResetDialog(window());
    connect(m_reset_dialog, &SystemResetDialog::optionClicked, this, &ESSetupSetupScreen::systemResetOptionClicked);
    m_reset_dialog->show();
    m_reset_dialog->raise();
    if (DialogHost* host = DialogHost::of(this))
        host->raiseBrightnessWidget();
}

void ESSetupSetupScreen::systemResetOptionClicked(SystemResetOption option)
{
    ESKX40Setup* kx40 = SetupTree::setupRoot()->getKX40Setup();
    // Both restore options share this helper: it gives up when the property's password gate is
    // closed, sets the flag to 1 if it is not already, and sends it every time.
    const auto restore = [kx40](const char* property, int current, void (ESKX40Setup::*set)(const int&)) {
        EnumPropertyInfo* info = setupEnum(QLatin1String(property), kx40->objectName());
        if (info && !SetupEnumInterface::instance()->passwordGateOpen(info))
            return;
        if (current != 1)
            (kx40->*set)(1);
        kx40->serializeSingleProperty(QLatin1String(property));
    };
    switch (option) {
    case ResetOptionRestoreExceptNet:
        restore("RestoreAllSetupsExceptIO", kx40->getRestoreAllSetupsExceptIO(), &ESKX40Setup::setRestoreAllSetupsExceptIO);
        break;
    case ResetOptionRestoreAll:
        restore("RestoreAllSetups", kx40->getRestoreAllSetups(), &ESKX40Setup::setRestoreAllSetups);
        break;
    case ResetOptionRestart:
        if (CustomDialog* dialog = DialogHost::of(this) ? DialogHost::of(this)->getCustomDialog() : nullptr) {
            // OK reboots through restartConfirmed, while cancel only removes both connections.
            dialog->connectAnswers(this, &ESSetupSetupScreen::restartConfirmed,
                                   &ESSetupSetupScreen::destroyConnectionsToRestartQuestion);
            dialog->showDialog(QStringLiteral("Do you want to restart the system?"), QStringLiteral("q"), 0);
        }
        break;
    default:
        break;
    }
    // Every option, including an unknown one, closes and deletes the panel.
    if (m_reset_dialog) {
        m_reset_dialog->hide();
        m_reset_dialog->deleteLater();
        m_reset_dialog = nullptr;
    }
}

void ESSetupSetupScreen::restartConfirmed()
{
    // The connections go first, so that a later OK on the shared dialog cannot reboot again.
    destroyConnectionsToRestartQuestion();
    CommandRunner::instance().startDetached(QStringLiteral("reboot"), {});
}

void ESSetupSetupScreen::destroyConnectionsToRestartQuestion()
{
    // Both the OK and cancel paths end here, and the dialog is fetched again because it is shared
    // through the dialog host.
    CustomDialog* dialog = DialogHost::of(this) ? DialogHost::of(this)->getCustomDialog() : nullptr;
    if (!dialog)
        return;
    disconnect(dialog, &CustomDialog::okButtonClicked, this, &ESSetupSetupScreen::restartConfirmed);
    disconnect(dialog, &CustomDialog::cancelButtonClicked, this, &ESSetupSetupScreen::destroyConnectionsToRestartQuestion);
}
