#pragma once

#include "widgets/systemresetdialog.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class BaseScreen;
class OptionSelector;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;
class TransducerSelectWidget;

// The "ES Setup" page: a navigation page leading to the general setup rows
// (vessel pictures, speed of sound, units, power and gain, channel switching
// by depth, saving and restoring setups, reset) and to the transducer rows
// beside the connector plan. The rows are bound to their settings by name;
// this screen adds the pages, the row windows and the rules between settings
// (enabled rows, one approved primary transducer, runtime pages and names
// that follow the transducer positions), the restore of stored setups and
// the system reset.
class ESSetupSetupScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ListRequestTimeoutMs = 10000;

    explicit ESSetupSetupScreen(QWidget* parent = nullptr);
    ~ESSetupSetupScreen() override;

    // Once: the restore of stored setups (needs the main screen).
    void init();

    QStackedWidget* pageStack() const { return m_stacked_es_st_setup; }
    QStackedWidget* transducerStack() const { return m_transducer_stack; }
    TransducerSelectWidget* holderWidget() const { return m_holder_widget; }
    QTimer* listRequestTimer() const { return m_list_request_timer; }
    OptionSelector* optionSelector() const { return m_option_selector; }
    SystemResetDialog* resetDialog() const { return m_reset_dialog; }
    int mainRowCount() const { return m_main_row_count; }
    int transducerRowCount() const { return m_transducer_row_count; }

signals:
    void signalRightTitleLabelText(QString text);

public slots:
    void disableButton(QPushButton* button);
    void enableButton(QPushButton* button);
    void transducerNavigationButtonClicked(QAbstractButton* button);
    void on_stacked_es_st_setup_currentChanged(int index);
    void transducerPositionChanged(const QString& position, const QString& pageLetter, int transducer);
    void transducerPartNumChanged(const QString& partNumber, int transducer);
    void primaryChannelChanged(const QString& value, int transducer);
    void on_reset_btn_clicked();
    void systemResetOptionClicked(SystemResetOption option);
    void speedOfSoundEnumChanged(int index);
    void restoreSetupButtonClicked();
    void showSetupSelectionDialog(const QString& list);
    void disconnectFromAvailableSetupsListSig();
    void sendSetupNameToJb(const QString& name);
    void multliplexedPopUpMsg(int value);
    void navigationButtonClicked(QAbstractButton* button);
    void connectorSelected(QString connector);
    void navigateBackToNavigationPage();
    void hideEvent(QHideEvent* event) override;

private slots:
    void switchChannelBasedOnDepthChanged(int index);
    void restartConfirmed();
    void destroyConnectionsToRestartQuestion();

private:
    void setupUi();
    QWidget* addPage(const char* name, const QString& title);
    void setupNavigationPage(QWidget* page);
    void setupMainPage(QWidget* page);
    void setupTransducerPage(QWidget* page);
    QScrollArea* addScrollArea(QWidget* page, const char* name, const char* contentsName, const QRect& geometry,
                               int rows);
    void addRows(QWidget* parent, const QString& prefix, int rows);
    QPushButton* addRowButton(QWidget* parent, const QString& name);

    void setLabelText_And_ButtonPosition(QLabel* label, const QString& text, QPushButton* button);
    void initializeSetupButtonsAndLabels();
    void updateButtonVisibility();
    void createConnections();
    void changeNameAdditionsOfTransducerProperties(const QString& position, int transducer);
    void disableAdditionalSensorSettings(int transducer);
    void initSetupRestoreComponents();
    void revertAvailableSetupsListToDefault();
    void showVesselPictures(const QString& vessel);

    // The restore, the factory restores and a restart change the whole
    // setup: they go ahead only under the maintenance login.
    QPushButton* button(const QString& name) const;
    QLabel* label(const QString& name) const;
    BaseScreen* mainScreen() const;

    QStackedWidget* m_stacked_es_st_setup = nullptr;
    QStackedWidget* m_transducer_stack = nullptr;
    QButtonGroup* m_page_buttons = nullptr;
    QButtonGroup* m_transducer_navigation_buttons = nullptr;
    TransducerSelectWidget* m_holder_widget = nullptr;
    QWidget* m_main_rows = nullptr;
    QWidget* m_main_contents = nullptr;
    QWidget* m_transducer_contents = nullptr;
    QWidget* m_transducer_group = nullptr;

    int m_main_row_count = 17;
    int m_transducer_row_count = 9;
    bool m_initialized = false;
    bool m_multiplex_check_pending = false;
    QPointer<SystemResetDialog> m_reset_dialog;
    OptionSelector* m_option_selector = nullptr;
    QTimer* m_list_request_timer = nullptr;
};
