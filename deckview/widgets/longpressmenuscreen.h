#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

// The options menu of a runtime field: up to three actions for the shown
// property ("Reset", "Change", "Default" with a value), reported as the
// chosen button's text, and a hidden page listing the runtime properties.
class LongPressMenuScreen : public QWidget
{
    Q_OBJECT
public:
    using PropertyNamesSource = std::function<QStringList()>;

    explicit LongPressMenuScreen(QWidget* parent = nullptr);

    void setOptions(QString options, QString nameToDisplay);
    // Where the information page takes the runtime property names from.
    void setPropertyNamesSource(PropertyNamesSource source);

    QString titleText() const;
    QStringList optionTexts() const { return m_optionTexts; }
    QStackedWidget* stackedWidget() const { return m_stacked; }
    QListWidget* listWidget() const { return m_list; }

signals:
    void signalRemoteChange(QString);
    void informationChanged(QString);

public slots:
    void optionClicked(QAbstractButton* button);
    void navigationButtonClicked(QAbstractButton* button);
    void okButtonClicked();
    void applyButtonClicked();
    void on_stacked_long_press_currentChanged(int index);
    void on_listWidget_itemSelectionChanged();
    void flashFrame();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void createConnections();
    void prepareWidgets();
    void showOptionButtons();
    void populatePropertyList();
    void setupPropertyList();
    void setFrameColored(bool colored);
    QString currentItemText() const;

    QStackedWidget* m_stacked = nullptr;
    QLabel* m_title = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_applyButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_pageAButton = nullptr;
    QPushButton* m_pageBButton = nullptr;
    QButtonGroup* m_optionButtons = nullptr;
    QButtonGroup* m_tabButtons = nullptr;
    QStringList m_optionTexts;
    PropertyNamesSource m_propertyNames;
    int m_designListHeight = 0;
    int m_flashCounter = 0;
};
