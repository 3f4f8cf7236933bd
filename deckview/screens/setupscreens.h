#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class CustomDialog;
class QButtonGroup;
class QCheckBox;
class QLabel;
class SystemSetupWidgetContainer;
class EsSetupScreens;
class QAbstractButton;
class QGroupBox;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class RiZ210Setup;
class SystemMenuWidgetContainer;

// The setup side of the main window: the setup menu, the pages it opens by
// name, the titles of the setup side, and, once at construction, the binding
// of every setup button below it to the setting its object name spells
// ("es_st_" + property + "_" + settings object + "_btn"; "ls_st_" for the
// display's own settings).
class SetupScreens : public QWidget
{
    Q_OBJECT
public:
    explicit SetupScreens(QWidget* parent = nullptr);

    // Once: the echo-sounder pages' own set-up and the shared dialog.
    void init();

    QStackedWidget* getSystemsStack() const { return m_stacked_systems; }
    QStackedWidget* getMenusStack() const { return m_stacked_setup_menus; }
    // The echo-sounder page stack for a name containing "es", else the
    // display-unit page stack.
    QStackedWidget* getStack(const QString& name) const;
    QWidget* getScopeWidget() const;
    QWidget* getHistoryScreen() const;
    QWidget* getComsInfoTable() const;
    EsSetupScreens* getEsSetupScreens() const { return m_es_setup_screens; }
    // The eight menu entries in the order of the visible list.
    QList<QPushButton*> visibleMenuButtons() const { return m_menu_buttons; }

    // Binds every push button below root whose name spells a setting; gives
    // the number of buttons bound.
    static int setButtonPointersForSetupPropertyInfos(QWidget* root);

signals:
    void signalLeftTitleLabelText(QString text);
    void signalRightTitleLabelText(QString text);
    void sigEnteredInnerMenu(QStackedWidget* stack);

public slots:
    void esSetupButtonWasClicked(QAbstractButton* button);
    void goToDiagnosticSetupScreen();
    void selectDisplay();
    void viewPreviouslySelectedSystem();
    void selectSystem(QString system_name, int system_index);
    void changeCurrentSystem();
    void changeSystem();
    void slotEnteredInnerMenu(QStackedWidget* stack);
    void on_system_standby_btn_clicked();
    void slotSystemSelected(int index);
    void on_checkBox_paired_clicked();
    void on_checkBox_repeater_clicked();
    void on_checkBox_disconnected_clicked();
    void on_refresh_button_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupUi();
    QPushButton* addMenuButton(const char* name, const QString& text, int y);
    void initSetupButtonPositions();
    void createConnections();
    void setupSystemSetupPage();
    void setActiveSystemConnection(int connection);
    void emitDepthTitle();
    QString depthTitle() const;
    void requestStandby();

    QStackedWidget* m_stacked_systems = nullptr;
    QWidget* m_setup_start_page = nullptr;
    SystemMenuWidgetContainer* m_system_select_widget = nullptr;
    QStackedWidget* m_stacked_setup_menus = nullptr;
    QWidget* m_es_setup_menu = nullptr;
    QScrollArea* m_scAera_es_setup_menu = nullptr;
    QWidget* m_scaContents_es_setup_menu = nullptr;
    QGroupBox* m_grpBox_es_setup_menu = nullptr;
    QButtonGroup* m_setup_btngroup = nullptr;
    QPushButton* m_system_setup_btn = nullptr;
    QPushButton* m_system_standby_btn = nullptr;
    QWidget* m_page_ES = nullptr;
    EsSetupScreens* m_es_setup_screens = nullptr;
    QWidget* m_page_RIZ210 = nullptr;
    RiZ210Setup* m_riz210_setup_screens = nullptr;
    QWidget* m_system_setup_page = nullptr;
    SystemSetupWidgetContainer* m_system_setup = nullptr;
    QButtonGroup* m_checkBox_group = nullptr;
    QCheckBox* m_checkBox_paired = nullptr;
    QCheckBox* m_checkBox_repeater = nullptr;
    QCheckBox* m_checkBox_disconnected = nullptr;
    QLabel* m_type_label = nullptr;
    QLabel* m_ID_label = nullptr;
    QList<QPushButton*> m_menu_buttons;

    QString m_selected_system_name;
    int m_selected_system_index = 0;
    int m_selected_system_kind = 0;
    bool m_initialized = false;
};
