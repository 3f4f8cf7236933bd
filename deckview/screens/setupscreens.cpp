/*
 * Builds the setup area: a start page with the system list, a menu column of setup entries and a
 * standby button, followed on one stack by the ES setup screens, the display setup and a system
 * setup page. A menu press moves the outer stack to the ES screens and their inner stack to the
 * page whose object name is built from the button's name, then reports that page's accessible name
 * as the right title; the left title shows the depth reading. Choosing a system other than the
 * stored one first asks through the host's dialog, and only the confirmation switches the stored
 * system and the data singletons. The constructor's order matters: widgets are built, repositioned
 * and connected before buttons are bound to setup properties.
 */
#include "setupscreens.h"

#include "basescreen.h"

#include "binding/esdatainfoclass.h"
#include "binding/propertyinfo.h"
#include "binding/setupenuminterface.h"
#include "binding/setuppropertyinfo.h"
#include "settings/esdataclass.h"
#include "settings/eskx40setup.h"
#include "settings/essetup.h"
#include "settings/datasingleton.h"
#include "binding/datainfosingleton.h"
#include "setup/essetupscreens.h"
#include "setup/eshistoryscreen.h"
#include "setup/riz210setup.h"
#include "setup/systemmenuwidgetcontainer.h"
#include "setup/systemsetupwidgetcontainer.h"
#include "widgets/customdialog.h"
#include "widgets/dialoghost.h"

#include <QPointer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QGroupBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>

namespace {

// Every menu entry has this size; the y offsets passed to addMenuButton are multiples of the
// height.
constexpr int MenuButtonWidth = 380;
constexpr int MenuButtonHeight = 90;
// The value of SystemInNormalOrStandbyMode that requestStandby writes.
constexpr int StandbyMode = 1;

QString menuStyle(const char* background)
{
    // %1 takes the background colour; every menu button uses black text.
    return QStringLiteral("QPushButton{background-color:%1; color:rgb(0, 0, 0); border-style: transparent;} "
                          "QPushButton:WindowsHover{color:rgb(250, 250, 250);}")
        .arg(QLatin1String(background));
}

PropertyInfo* depthTransducerInfo()
{
    // Null when the runtime property is not registered; both callers check for that.
    return ESDataInfoClass::instance()->getRuntimePropertyInfo(QStringLiteral("DepthTransducer"));
}

} // namespace

SetupScreens::SetupScreens(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    // The system setup entry is hidden and disabled and the system list collapsed to zero size,
    // leaving the menu column and the standby button on the start page.
    m_system_setup_btn->hide();
    m_system_setup_btn->setEnabled(false);
    m_system_select_widget->resize(0, 0);
    findChild<QPushButton*>(QStringLiteral("es_enviromentaltestscreen_setup_btn"))->hide();
    // Positions need the buttons made by setupUi, and the property binding runs last so that it
    // sees every child, including those made by the ES and display setup screens, since
    // findChildren searches recursively.
    initSetupButtonPositions();
    createConnections();
    setButtonPointersForSetupPropertyInfos(this);
}

void SetupScreens::setupUi()
{
    setObjectName(QStringLiteral("setup_screens"));
    resize(800, 440);
    m_stacked_systems = new QStackedWidget(this);
    m_stacked_systems->setObjectName(QStringLiteral("stacked_systems"));
    // The addWidget calls fix the outer stack order: 0 start page, 1 ES setup, 2 display setup, 3
    // system setup; selectDisplay and the index arithmetic in esSetupButtonWasClicked and
    // changeCurrentSystem rely on it.
    m_stacked_systems->setGeometry(0, 0, 800, 440);

    m_setup_start_page = new QWidget;
    m_setup_start_page->setObjectName(QStringLiteral("setup_start_page"));
    m_setup_start_page->setMinimumSize(800, 440);
    m_setup_start_page->resize(800, 440);
    m_system_select_widget = new SystemMenuWidgetContainer(m_setup_start_page);
    m_system_select_widget->setObjectName(QStringLiteral("system_select_widget"));
    m_system_select_widget->setGeometry(0, 0, 400, 440);

    m_stacked_setup_menus = new QStackedWidget(m_setup_start_page);
    m_stacked_setup_menus->setObjectName(QStringLiteral("stacked_setup_menus"));
    m_stacked_setup_menus->setGeometry(410, 0, 390, 440);
    m_es_setup_menu = new QWidget;
    m_es_setup_menu->setObjectName(QStringLiteral("es_setup_menu"));
    m_es_setup_menu->setAccessibleName(QStringLiteral("ES System Setup"));
    m_es_setup_menu->resize(390, 440);
    m_scAera_es_setup_menu = new QScrollArea(m_es_setup_menu);
    m_scAera_es_setup_menu->setObjectName(QStringLiteral("scAera_es_setup_menu"));
    m_scAera_es_setup_menu->setGeometry(0, 0, 390, 440);
    m_scAera_es_setup_menu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scAera_es_setup_menu->setWidgetResizable(false);
    m_scaContents_es_setup_menu = new QWidget;
    m_scaContents_es_setup_menu->setObjectName(QStringLiteral("scaContents_es_setup_menu"));
    // The contents start eight rows high; initSetupButtonPositions sets the same size again from
    // the first button's actual size.
    m_scaContents_es_setup_menu->resize(MenuButtonWidth, 8 * MenuButtonHeight);
    m_grpBox_es_setup_menu = new QGroupBox(m_scaContents_es_setup_menu);
    m_grpBox_es_setup_menu->setObjectName(QStringLiteral("grpBox_es_setup_menu"));
    m_grpBox_es_setup_menu->setGeometry(0, 0, MenuButtonWidth, 12 * MenuButtonHeight);
    m_setup_btngroup = new QButtonGroup(this);
    m_setup_btngroup->setObjectName(QStringLiteral("setup_btngroup"));
    addMenuButton("es_runtime_setup_btn", QStringLiteral("RUNTIME SCREEN SETUP"), 0);
    addMenuButton("es_alert_setup_btn", QStringLiteral("ALERT SETUP"), 90);
    addMenuButton("es_diagnostics_setup_btn", QStringLiteral("DIAGNOSTICS"), 180);
    addMenuButton("es_es_setup_btn", QStringLiteral("ES SETUP"), 270);
    addMenuButton("es_comms_setup_btn", QStringLiteral("COMMUNICATION SETUP"), 360);
    addMenuButton("es_history_setup_btn", QStringLiteral("24 HOURS HISTORY"), 450);
    addMenuButton("es_aux_setup_btn", QStringLiteral("AUX SETUP"), 540);
    addMenuButton("es_kx40_setup_btn", QStringLiteral("KX40 SETUP"), 630);
    // For the eight reachable entries these positions are replaced by initSetupButtonPositions.
    addMenuButton("riz210_setup_screens_btn", QStringLiteral("DISPLAY SETUP"), 810);
    addMenuButton("es_print_setup_btn", QStringLiteral("PRINT SETUP"), 810);
    addMenuButton("es_logging_setup_btn", QStringLiteral("LOGGING SETUP"), 720);
    addMenuButton("es_windowsscreen_setup_btn", QStringLiteral("WINDOWS SCREEN SETUP"), 900);
    addMenuButton("es_enviromentaltestscreen_setup_btn", QStringLiteral("ENVIROMENTAL TEST"), 990);
    m_scAera_es_setup_menu->setWidget(m_scaContents_es_setup_menu);
    m_stacked_setup_menus->addWidget(m_es_setup_menu);

    m_system_setup_btn = new QPushButton(QStringLiteral("SYSTEM SETUP"), m_setup_start_page);
    m_system_setup_btn->setObjectName(QStringLiteral("system_setup_btn"));
    m_system_setup_btn->setGeometry(110, 240, 180, 70);
    m_system_standby_btn = new QPushButton(QStringLiteral("STANDBY"), m_setup_start_page);
    m_system_standby_btn->setObjectName(QStringLiteral("system_standby_btn"));
    m_system_standby_btn->setGeometry(110, 340, 180, 70);
    m_system_standby_btn->setStyleSheet(menuStyle("rgb(206, 206, 206)"));
    QFont font = m_system_standby_btn->font();
    font.setPointSize(14);
    m_system_standby_btn->setFont(font);
    m_stacked_systems->addWidget(m_setup_start_page);

    m_page_ES = new QWidget;
    m_page_ES->setObjectName(QStringLiteral("page_ES"));
    m_es_setup_screens = new EsSetupScreens(m_page_ES);
    m_stacked_systems->addWidget(m_page_ES);

    m_page_RIZ210 = new QWidget;
    m_page_RIZ210->setObjectName(QStringLiteral("page_RIZ210"));
    m_page_RIZ210->setAccessibleName(QStringLiteral("Display Setup"));
    m_riz210_setup_screens = new RiZ210Setup(m_page_RIZ210);
    m_stacked_systems->addWidget(m_page_RIZ210);

    setupSystemSetupPage();
    m_stacked_systems->setCurrentIndex(0);
    // Links the on_name_clicked slots by object name, so it must run after setupSystemSetupPage
    // has created the check boxes and the refresh button.
    QMetaObject::connectSlotsByName(this);
}

// Unreachable in this system: its button stays hidden.
void SetupScreens::setupSystemSetupPage()
{
    m_system_setup_page = new QWidget;
    m_system_setup_page->setObjectName(QStringLiteral("system_setup_page"));
    m_system_setup_page->resize(800, 440);
    m_system_setup = new SystemSetupWidgetContainer(m_system_setup_page);
    m_system_setup->setObjectName(QStringLiteral("system_setup"));
    m_system_setup->setGeometry(0, 0, 560, 440);

    auto* checkboxFrame = new QFrame(m_system_setup_page);
    checkboxFrame->setObjectName(QStringLiteral("checkbox_frame"));
    checkboxFrame->setGeometry(570, 10, 220, 150);
    m_checkBox_group = new QButtonGroup(this);
    m_checkBox_group->setObjectName(QStringLiteral("checkBox_group"));
    // Exclusive, so at most one connection box is checked at a time.
    m_checkBox_group->setExclusive(true);
    const auto addCheckBox = [&](const char* name, const QString& text, int y) {
        auto* box = new QCheckBox(text, checkboxFrame);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(10, y, 200, 40);
        m_checkBox_group->addButton(box);
        return box;
    };
    m_checkBox_paired = addCheckBox("checkBox_paired", QStringLiteral("Paired"), 5);
    m_checkBox_repeater = addCheckBox("checkBox_repeater", QStringLiteral("Repeater"), 55);
    m_checkBox_disconnected = addCheckBox("checkBox_disconnected", QStringLiteral("Disconnected"), 105);

    auto* informationFrame = new QFrame(m_system_setup_page);
    informationFrame->setObjectName(QStringLiteral("information_frame"));
    informationFrame->setGeometry(570, 170, 220, 100);
    auto* typeTitle = new QLabel(QStringLiteral("Type"), informationFrame);
    typeTitle->setGeometry(10, 5, 60, 40);
    m_type_label = new QLabel(informationFrame);
    m_type_label->setObjectName(QStringLiteral("type_label"));
    m_type_label->setGeometry(80, 5, 130, 40);
    auto* idTitle = new QLabel(QStringLiteral("ID"), informationFrame);
    idTitle->setGeometry(10, 55, 60, 40);
    m_ID_label = new QLabel(informationFrame);
    m_ID_label->setObjectName(QStringLiteral("ID_label"));
    m_ID_label->setGeometry(80, 55, 130, 40);

    auto* refresh = new QPushButton(QStringLiteral("Refresh Systems"), m_system_setup_page);
    refresh->setObjectName(QStringLiteral("refresh_button"));
    refresh->setGeometry(570, 300, 220, 70);
    m_stacked_systems->addWidget(m_system_setup_page);
}

QPushButton* SetupScreens::addMenuButton(const char* name, const QString& text, int y)
{
    auto* button = new QPushButton(text, m_grpBox_es_setup_menu);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(0, y, MenuButtonWidth, MenuButtonHeight);
    QFont font = button->font();
    font.setPointSize(14);
    button->setFont(font);
    m_setup_btngroup->addButton(button);
    return button;
}

// The eight reachable entries, striped light and dark from the top; the
// other pages' buttons stay under them or below the end of the list.
void SetupScreens::initSetupButtonPositions()
{
    static const char* const order[] = {"es_runtime_setup_btn",     "es_alert_setup_btn", "es_diagnostics_setup_btn",
                                        "es_es_setup_btn",          "es_comms_setup_btn", "es_history_setup_btn",
                                        "riz210_setup_screens_btn", "es_print_setup_btn"};
    for (const char* name : order)
        m_menu_buttons.append(m_grpBox_es_setup_menu->findChild<QPushButton*>(QLatin1String(name)));
    const QSize first = m_menu_buttons.first()->size();
    // With 380 by 90 buttons this gives 380 by 720, eight rows; buttons placed at 720 and beyond
    // fall below the scroll area's contents.
    m_scaContents_es_setup_menu->setBaseSize(first.width(), 8 * first.height());
    m_scaContents_es_setup_menu->resize(m_scaContents_es_setup_menu->baseSize());
    for (int i = 0; i < m_menu_buttons.size(); ++i) {
        QPushButton* button = m_menu_buttons.at(i);
        // Entry i moves to i times the button height, so the display entry lands at 540 and print
        // at 630, raised above the entries already placed there.
        button->move(button->x(), i * button->height());
        button->show();
        button->raise();
        button->setStyleSheet(menuStyle(i % 2 ? "rgb(149, 149, 149)" : "rgb(206, 206, 206)"));
    }
}

void SetupScreens::createConnections()
{
    connect(m_system_select_widget, &SystemMenuWidgetContainer::systemSelected, this, &SetupScreens::selectSystem);
    connect(m_system_select_widget, &SystemMenuWidgetContainer::displaySelected, this, &SetupScreens::selectDisplay);
    connect(m_system_setup, &SystemSetupWidgetContainer::systemSelected, this, &SetupScreens::slotSystemSelected);
    connect(m_setup_btngroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &SetupScreens::esSetupButtonWasClicked);
    connect(m_es_setup_screens, &EsSetupScreens::signalRightTitleLabelText, this,
            &SetupScreens::signalRightTitleLabelText);
    // The depth title is pushed only while visible; showEvent sends it on every show, so a hidden
    // screen catches up when it appears.
    if (PropertyInfo* depth = depthTransducerInfo()) {
        connect(depth, &PropertyInfo::valueChanged, this, [this] {
            if (isVisible())
                emitDepthTitle();
        });
    }
}

int SetupScreens::setButtonPointersForSetupPropertyInfos(QWidget* root)
{
    // The pattern may match anywhere in the name. The name is then split on underscores and parts
    // 0, 2 and 3 give the prefix, property and object, so es_st_Prop_Obj asks for property Prop of
    // object Obj under es; further parts are ignored. Names with fewer than four parts or without
    // a registered property are skipped, and the number of bound buttons is returned.
    static const QRegularExpression pattern(QStringLiteral("((es)|(ls))_st_"));
    int bound = 0;
    const QList<QPushButton*> buttons = root->findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        const QString name = button->objectName();
        if (!pattern.match(name).hasMatch())
            continue;
        const QStringList parts = name.split(QLatin1Char('_'));
        if (parts.size() < 4)
            continue;
        SetupPropertyInfo* info =
            ESDataInfoClass::instance()->getSetupPropertyInfo(parts.at(0), parts.at(2), parts.at(3));
        if (!info)
            continue;
        info->setButton(button);
        ++bound;
    }
    return bound;
}

void SetupScreens::init()
{
    // Later calls return at once; the dialog is passed on only when a host is found for this
    // widget.
    if (m_initialized)
        return;
    m_initialized = true;
    m_es_setup_screens->init();
    if (DialogHost* host = DialogHost::of(this))
        m_es_setup_screens->setCustomDialog(host->getCustomDialog());
}

QStackedWidget* SetupScreens::getStack(const QString& name) const
{
    // The match is case-sensitive: names containing lowercase es go to the ES stack, all others to
    // the display setup stack.
    return name.contains(QLatin1String("es")) ? m_es_setup_screens->getStack() : m_riz210_setup_screens->getStack();
}

QWidget* SetupScreens::getScopeWidget() const
{
    return m_es_setup_screens->getScopeWidget();
}

QWidget* SetupScreens::getHistoryScreen() const
{
    return m_es_setup_screens->getHistoryScreen();
}

QWidget* SetupScreens::getComsInfoTable() const
{
    return m_es_setup_screens->getComsInfoTable();
}

void SetupScreens::esSetupButtonWasClicked(QAbstractButton* button)
{
    if (!button)
        return;
    const QString name = button->objectName();
    // The display entry has its own page on the outer stack and is handled before the name is
    // split.
    if (name.contains(QLatin1String("riz210_setup_screens"))) {
        selectDisplay();
        return;
    }
    // The outer index follows the inner menu index by one, so ES menu 0 shows outer page 1.
    m_stacked_systems->setCurrentIndex(m_stacked_setup_menus->currentIndex() + 1);
    const QStringList parts = name.split(QLatin1Char('_'));
    if (parts.size() < 3)
        return;
    // For es_alert_setup_btn this builds page_es_alert_setup; if no page has that name the stack
    // keeps its current page, whose name is still reported.
    const QString pageName = QStringLiteral("page_") + parts.at(0) + QLatin1Char('_') + parts.at(1)
        + QLatin1Char('_') + parts.at(2);
    QStackedWidget* stack = getStack(name);
    for (int i = 0; i < stack->count(); ++i) {
        if (stack->widget(i)->objectName() == pageName) {
            stack->setCurrentIndex(i);
            break;
        }
    }
    if (QWidget* page = stack->currentWidget())
        emit signalRightTitleLabelText(page->accessibleName());
}

void SetupScreens::goToDiagnosticSetupScreen()
{
    // Takes the same path as a tap; a missing button gives null, which the slot ignores.
    esSetupButtonWasClicked(findChild<QPushButton*>(QStringLiteral("es_diagnostics_setup_btn")));
}

void SetupScreens::selectDisplay()
{
    m_stacked_systems->setCurrentIndex(2);
    emit signalRightTitleLabelText(m_page_RIZ210->accessibleName());
}

void SetupScreens::viewPreviouslySelectedSystem()
{
    m_system_select_widget->deselectDisplay();
}

void SetupScreens::selectSystem(QString system_name, int system_index)
{
    m_selected_system_name = system_name;
    m_selected_system_index = system_index;
    // The kind picks the menu page and is later stored as the system type: 1 for QV7, 2 for QV8, 0
    // otherwise.
    m_selected_system_kind = system_name.contains(QLatin1String("QV7")) ? 1
        : system_name.contains(QLatin1String("QV8"))                    ? 2
                                                                         : 0;
    // Choosing the system already shown only switches the menu column, without a question.
    if (system_index == BaseScreen::getSelectedSystem().toInt()) {
        m_stacked_setup_menus->setCurrentIndex(m_selected_system_kind);
        m_system_select_widget->setSelected(system_index);
        if (QWidget* menu = m_stacked_setup_menus->currentWidget())
            emit signalRightTitleLabelText(menu->accessibleName());
        return;
    }
    DialogHost* host = DialogHost::of(this);
    CustomDialog* dialog = host ? host->getCustomDialog() : nullptr;
    if (!dialog)
        return;
    // Dropping an earlier link first keeps repeated selections from running changeCurrentSystem
    // more than once on one answer; without a host or dialog nothing changes.
    disconnect(dialog, &CustomDialog::okButtonClicked, this, &SetupScreens::changeCurrentSystem);
    dialog->connectAnswers(this, &SetupScreens::changeCurrentSystem, nullptr);
    dialog->showDialog(QStringLiteral("You are about to change the system that is displayed on the screen. Are you "
                                      "sure you want to display ")
                           + system_name + QLatin1Char('?'),
                       QStringLiteral("q"), 0);
    host->raiseBrightnessWidget();
}

void SetupScreens::changeCurrentSystem()
{
    // The link is removed so later questions on the host's shared dialog do not switch the system
    // again.
    if (DialogHost* host = DialogHost::of(this)) {
        if (CustomDialog* dialog = host->getCustomDialog())
            disconnect(dialog, &CustomDialog::okButtonClicked, this, &SetupScreens::changeCurrentSystem);
    }
    m_stacked_setup_menus->setCurrentIndex(m_selected_system_kind);
    BaseScreen::setSelectedSystem(QString::number(m_selected_system_index));
    BaseScreen::setSelectedSystemType(QString::number(m_selected_system_kind));
    m_system_select_widget->setSelected(m_selected_system_index);
    const QString name = m_selected_system_name;
    // These prefix checks use lowercase names; a name matching none of them gives an empty prefix
    // to both singletons.
    const QString prefix = name.contains(QLatin1String("qv7")) ? QStringLiteral("qv7")
        : name.contains(QLatin1String("qv8"))                  ? QStringLiteral("qv8")
        : name.contains(QLatin1String("es"))                   ? QStringLiteral("es")
                                                               : QString();
    DataSingleton::instance()->changeSystemType(prefix);
    DataInfoSingleton::instance()->changeSystemType(prefix);
    // Outer page kind plus one is looked up, and its object name decides which stack's accessible
    // name becomes the title.
    if (QWidget* page = m_stacked_systems->widget(m_selected_system_kind + 1)) {
        if (QStackedWidget* stack = getStack(page->objectName()))
            emit signalRightTitleLabelText(stack->accessibleName());
    }
}

void SetupScreens::changeSystem()
{
}

void SetupScreens::slotEnteredInnerMenu(QStackedWidget* stack)
{
    emit sigEnteredInnerMenu(stack);
}

// Standby is a protected setting: the button asks for the password like
// every other path that changes one, and the correct password completes the
// press.
void SetupScreens::on_system_standby_btn_clicked()
{
    ESKX40Setup* kx40 = ESDataClass::instance()->getESSetup()->getKX40Setup();
    SetupPropertyInfo* info = ESDataInfoClass::instance()->getSetupPropertyInfo(
        QStringLiteral("es"), QStringLiteral("SystemInNormalOrStandbyMode"), kx40->objectName());
    // The guard makes the login callback do nothing if this screen is gone by the time the
    // password is entered.
    const QPointer<SetupScreens> self(this);
    const auto afterLogin = [self] {
        if (self)
            self->requestStandby();
    };
    // Without a registered property the gate is skipped; when the gate is closed the press ends
    // here and the callback completes it after a correct password.
    if (info && !SetupEnumInterface::instance()->passwordGateOpen(info, afterLogin))
        return;
    requestStandby();
}

void SetupScreens::requestStandby()
{
    ESKX40Setup* kx40 = ESDataClass::instance()->getESSetup()->getKX40Setup();
    // The mode is written only when it differs, but the property is serialized on every call.
    if (kx40->getSystemInNormalOrStandbyMode() != StandbyMode)
        kx40->setSystemInNormalOrStandbyMode(StandbyMode);
    kx40->serializeSingleProperty(QStringLiteral("SystemInNormalOrStandbyMode"));
}

void SetupScreens::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emitDepthTitle();
}

void SetupScreens::emitDepthTitle()
{
    emit signalLeftTitleLabelText(depthTitle());
}

QString SetupScreens::depthTitle() const
{
    PropertyInfo* depth = depthTransducerInfo();
    // Shows -/- when the depth property is not registered.
    return QStringLiteral("DBT: ") + (depth ? depth->text() : QStringLiteral("-/-"));
}

void SetupScreens::slotSystemSelected(int index)
{
    SystemSetupWidget* tile = SystemSetupWidgetContainer::getSystems().value(index);
    if (!tile)
        return;
    m_type_label->setText(tile->getSystemType());
    m_ID_label->setText(tile->getSystemID());
    QAbstractButton* boxes[] = {m_checkBox_paired, m_checkBox_repeater, m_checkBox_disconnected};
    // The connection value is used directly as an index into the boxes in the order paired,
    // repeater, disconnected.
    boxes[tile->getSystemConnection()]->setChecked(true);
}

// Pairing one system makes the one paired before it a repeater.
void SetupScreens::on_checkBox_paired_clicked()
{
    SystemSetupWidget* active = m_system_setup->getActive();
    if (!active)
        return;
    for (SystemSetupWidget* tile : SystemSetupWidgetContainer::getSystems()) {
        // Every paired tile, the active one included, is demoted first, so afterwards only the
        // active tile is paired.
        if (tile->getSystemConnection() == paired)
            tile->setSystemConnection(repeater);
    }
    active->setSystemConnection(paired);
    m_system_setup->update();
}

void SetupScreens::on_checkBox_repeater_clicked()
{
    setActiveSystemConnection(repeater);
}

void SetupScreens::on_checkBox_disconnected_clicked()
{
    setActiveSystemConnection(disconnected);
}

// The paired system changes only by pairing another one.
void SetupScreens::setActiveSystemConnection(int connection)
{
    SystemSetupWidget* active = m_system_setup->getActive();
    if (!active)
        return;
    // Asking to move the paired tile to another state only re-checks the paired box.
    if (active->getSystemConnection() == paired) {
        m_checkBox_paired->setChecked(true);
        return;
    }
    active->setSystemConnection(systemConnection(connection));
    m_system_setup->update();
}

// Shows one more system each time, and after all eight starts again with
// only the first.
void SetupScreens::on_refresh_button_clicked()
{
    const QVector<SystemSetupWidget*> tiles = SystemSetupWidgetContainer::getSystems();
    if (tiles.isEmpty())
        return;
    int visible = 0;
    for (SystemSetupWidget* tile : tiles) {
        // Visible tiles are counted before anything changes; every tile is also deactivated and
        // any paired one demoted, and the first tile is then paired again.
        if (tile->isVisibleTo(m_system_setup))
            ++visible;
        tile->setActive(false);
        if (tile->getSystemConnection() == paired)
            tile->setSystemConnection(repeater);
    }
    tiles.first()->setSystemConnection(paired);
    // With eight tiles: three visible shows tile 3, making four; all eight visible hides and
    // disconnects tiles 1 to 7; none visible leaves visibility as it is.
    if (visible >= 1 && visible < tiles.size()) {
        tiles.at(visible)->show();
    } else if (visible == tiles.size()) {
        for (int i = 1; i < tiles.size(); ++i) {
            tiles.at(i)->setSystemConnection(disconnected);
            tiles.at(i)->hide();
        }
    }
    m_system_setup->update();
}
