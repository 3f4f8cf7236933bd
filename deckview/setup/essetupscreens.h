#pragma once

#include "widgets/communicationinformationtable.h"

#include <QHash>
#include <QString>
#include <QWidget>

class AutoTvgDialogHandler;
class EviromentalTestScreen;
class ESHistoryScreen;
class ESLoggingSetupScreen;
class ESSetupSetupScreen;
class ESDiagnosticsSetupScreen;
class ESRuntimeSetupScreen;
class CustomDialog;
class ESCommunicationsSetup;
class InformationWidget;
class QLabel;
class QPushButton;
class QStackedWidget;

// Every echo-sounder setup page in one stack, each found by its object name
// ("page_es_" + a word) and titled by its accessible name. Six pages host
// the screens of their own classes; the alert, communication, AUX,
// junction-box, Windows screen and print pages are rows of bound buttons
// beside a table of live values. Here they get what binding alone does not
// give: the port pages and the port button, the alert identifiers that fit
// the alert type, rows hidden or moved for this product and by printer, and
// the title texts of the hosted screens passed on.
class EsSetupScreens : public QWidget
{
    Q_OBJECT
public:
    explicit EsSetupScreens(QWidget* parent = nullptr);

    // Once: the hosted screens' one-time set-up.
    void init();
    void setCustomDialog(CustomDialog* dialog);
    QStackedWidget* getStack() const { return m_stack; }
    // The hosted diagnostics screen's echo scope; none until that screen is in place.
    QWidget* getScopeWidget() const;
    ESHistoryScreen* getHistoryScreen() const { return m_es_history_screen; }
    CommunicationInformationTable* getComsInfoTable() const { return m_coms_info_table; }
    AutoTvgDialogHandler* getAutoTvgDialogHandler() const { return m_auto_tvg_dialog_handler; }

signals:
    void signalRightTitleLabelText(QString text);

public slots:
    void changeAlertsIDs(QString alertType);
    void setVisible_GpsPrintButtons(int mode);
    void setVisible_LinePrinterButtons(int printer);

private slots:
    void comNumberButtonClicked();

private:
    void setupUi();
    QWidget* addPage(const char* name, const QString& title);
    void createHostedScreens();
    void connectHostedScreens();
    void initHostedScreens();
    void handDialogToHostedScreens(CustomDialog* dialog);
    void buildAlertPage(QWidget* page);
    void buildCommsPage(QWidget* page);
    void buildAuxPage(QWidget* page);
    void buildKx40Page(QWidget* page);
    void buildWindowsScreenPage(QWidget* page);
    void buildPrintPage(QWidget* page);
    QPushButton* addRow(QWidget* parent, int y, bool lighter, const QString& text, const char* buttonName,
                        const QString& buttonText = QString());
    QLabel* addHeader(QWidget* parent, int y, const QString& text);
    InformationWidget* addInformationWidget(QWidget* page, const char* name);
    void setRowVisible(const char* buttonName, bool visible);
    void setRowEnabled(const char* buttonName, bool enabled);

    void setUpInformationWidgets();
    void setupPortMessageSettings();
    int getTKA100ComChannelNumber(int pageIndex);
    void hideAndRenameKX40SetupButtons();
    void renameWindowsSfiButtons();
    void shapeForTka100();

    QStackedWidget* m_stack = nullptr;
    QStackedWidget* m_comms_pages = nullptr;
    CommunicationInformationTable* m_coms_info_table = nullptr;
    QPushButton* m_com_number_button = nullptr;
    QWidget* m_alert_group = nullptr;
    QWidget* m_alert_scroll_contents = nullptr;
    InformationWidget* m_info_alert = nullptr;
    InformationWidget* m_info_jb_setup = nullptr;
    InformationWidget* m_info_windowsscreen = nullptr;
    InformationWidget* m_info_print = nullptr;
    QWidget* m_kx40_group = nullptr;
    // The label beside each row button, for rows hidden or moved together.
    QHash<QPushButton*, QLabel*> m_row_labels;

    ESRuntimeSetupScreen* m_es_runtime_setup = nullptr;
    ESDiagnosticsSetupScreen* m_es_diagnostics_setup = nullptr;
    ESSetupSetupScreen* m_es_setup_setup = nullptr;
    ESLoggingSetupScreen* m_es_logging_setup = nullptr;
    ESHistoryScreen* m_es_history_screen = nullptr;
    EviromentalTestScreen* m_enviromental_test_widget = nullptr;

    ESCommunicationsSetup* m_communications_setup = nullptr;
    CustomDialog* m_dialog = nullptr;
    AutoTvgDialogHandler* m_auto_tvg_dialog_handler = nullptr;
    bool m_initialized = false;
};
