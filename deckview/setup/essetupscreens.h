#pragma once

#include <QString>
#include <QWidget>

class CustomDialog;
class QStackedWidget;

// The echo-sounder setup pages in one stack, each found by its object name
// ("page_es_" + a word) and titled by its accessible name. The pages are
// empty until their screens are built into them.
class EsSetupScreens : public QWidget
{
    Q_OBJECT
public:
    explicit EsSetupScreens(QWidget* parent = nullptr);

    // Once: the pages' one-time set-up.
    void init();
    void setCustomDialog(CustomDialog* dialog) { m_dialog = dialog; }
    CustomDialog* customDialog() const { return m_dialog; }
    QStackedWidget* getStack() const { return m_stack; }

    // Not built yet: none.
    QWidget* getScopeWidget() const { return nullptr; }
    QWidget* getHistoryScreen() const { return nullptr; }
    QWidget* getComsInfoTable() const { return nullptr; }

signals:
    void signalRightTitleLabelText(QString text);

private:
    void addPage(const char* name, const QString& title);

    QStackedWidget* m_stack = nullptr;
    CustomDialog* m_dialog = nullptr;
    bool m_initialized = false;
};
