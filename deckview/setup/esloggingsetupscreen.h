#pragma once

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QPushButton;
class QScrollArea;
class QStackedWidget;

// The logging page of the echo-sounder setup: a navigation page with
// HISTORY and COMMUNICATIONS, the history logging page and the
// communications logging page with its input, output and error tabs. Every
// setting is a button bound by its name; this screen only navigates, takes
// the config button as the way back while an inner page shows, and reports
// the title of the page shown.
class ESLoggingSetupScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ESLoggingSetupScreen(QWidget* parent = nullptr);
    ~ESLoggingSetupScreen() override;

    QStackedWidget* pages() const { return m_stacked; }
    QStackedWidget* commsPages() const { return m_comms_stacked; }

signals:
    void signalRightTitleLabelText(QString text);

public slots:
    void navigationButtonClicked(QAbstractButton* button);
    void navigateBackToNavigationPage();
    void commsNavigationButtonClicked(QAbstractButton* button);
    void on_stacked_es_logging_setup_currentChanged(int index);

private:
    void setupUi();
    void setupNavigationPage();
    void setupHistoryPage();
    void setupCommunicationsPage();
    QWidget* addPage(QStackedWidget* stack, const char* name, const QString& title = QString());
    QWidget* addRowsArea(QWidget* page, const char* name, const QRect& geometry, int rows);
    QPushButton* addNavigationButton(QWidget* parent, const char* name, const QString& text, int y,
                                     const char* background);

    QStackedWidget* m_stacked = nullptr;
    QStackedWidget* m_comms_stacked = nullptr;
    QButtonGroup* m_navigation_group = nullptr;
    QButtonGroup* m_comms_group = nullptr;
};
