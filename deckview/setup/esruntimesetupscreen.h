#pragma once

#include <QPointer>
#include <QWidget>

class ColorBar;
class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class RuntimeScreens;

// The setup page of the runtime pages A, B and C: one column of bound rows
// per page, and on the left the live runtime pages, borrowed from the main
// screen while this page is shown, with the edited page's echo colour bar.
class ESRuntimeSetupScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ESRuntimeSetupScreen(QWidget* parent = nullptr);

    void updateConnectionsForColorBar();
    void removeConnectionsForColorBar();
    void navigateRightEpvCommand(bool right);

    static constexpr int RowHeight = 64;

public slots:
    void navigationButtonClicked(QAbstractButton* button);
    void updateEchogramColorBar(int palette = -1);
    void channel_1_PrimaryChanged(int value);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setupUi();
    void setupPageColumn(int page);
    void setupPreview();
    void setupPageSelectors();
    QLabel* addGreyLabel(const char* name, const QString& text, const QRect& geometry);
    void adaptToSingleEditedPage();
    void showPageAlwaysOn(const QString& onPage, const QString& otherPage);
    QString editedPageLetter() const;

    QStackedWidget* m_stack = nullptr;
    QScrollArea* m_scroll_areas[3] = {nullptr, nullptr, nullptr};
    QGroupBox* m_group_boxes[3] = {nullptr, nullptr, nullptr};
    QWidget* m_holder = nullptr;
    ColorBar* m_color_bar = nullptr;
    QLabel* m_label_weak = nullptr;
    QLabel* m_label_strength = nullptr;
    QLabel* m_label_strong = nullptr;
    QPushButton* m_page_buttons[3] = {nullptr, nullptr, nullptr};
    QButtonGroup* m_page_group = nullptr;
    QButtonGroup* m_value_group = nullptr;

    QPointer<RuntimeScreens> m_runtime_screens;
    QPointer<QStackedWidget> m_previous_parent;
};
