#pragma once

#include <QWidget>

class QFrame;
class QListWidget;
class QPushButton;

// A full-window theme colour list over a dimmed backdrop. It is created
// hidden with the main window and nothing opens it; "Ok" applies nothing.
// A touch beside the frame flashes the frame's border twice.
class ColorThemeScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ColorThemeScreen(QWidget* parent = nullptr);

    static constexpr int FlashIntervalMs = 100;

public slots:
    void on_cancel_btn_2_clicked();
    void on_ok_btn_clicked();
    void flashFrame();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUi();
    void setFrameColored(bool colored);

    QFrame* m_frame = nullptr;
    QListWidget* m_theme_list = nullptr;
    int m_flash_count = 0;
};
