#pragma once

#include <QTimer>
#include <QWidget>

#include <type_traits>

class QLabel;
class QPushButton;

// The main screen's one message and question box: an icon, a text and up to
// two buttons on a dark panel laid over the whole screen. A question ("q")
// answers with okButtonClicked() (Yes) or cancelButtonClicked() (No); a
// message ("x", "e", "i") answers with cancelButtonClicked() (Ok).
class CustomDialog : public QWidget
{
    Q_OBJECT
public:
    explicit CustomDialog(QWidget* parent = nullptr);

    void showDialog(const QString& text, const QString& icon, int ms);
    void showDialog(const QString& text, const QString& icon, const QString& okText, const QString& cancelText,
                    int ms);
    void setLabelText(const QString& text);

    // Connects the answers of the question or message shown next. They last
    // until it is answered or another one replaces it, so that an answer only
    // reaches the asker of what is on show.
    template <typename Receiver>
    void connectAnswers(Receiver* receiver, std::common_type_t<void (Receiver::*)()> onOk,
                        std::common_type_t<void (Receiver::*)()> onCancel)
    {
        if (onOk)
            m_next_answers.append(connect(this, &CustomDialog::okButtonClicked, receiver, onOk));
        if (onCancel)
            m_next_answers.append(connect(this, &CustomDialog::cancelButtonClicked, receiver, onCancel));
    }

    QString labelText() const;
    QWidget* dialogWidget() const { return m_dialogWidget; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

signals:
    void okButtonClicked();
    void cancelButtonClicked();

public slots:
    void on_ok_btn_clicked();
    void on_cancel_btn_clicked();
    void flashFrame();
    void enableButtons();
    void disableButtons();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildForm();
    bool setIcon(const QString& icon);
    void setFrameColored(bool colored);
    void answered(void (CustomDialog::*answer)());
    static void dropAnswers(const QList<QMetaObject::Connection>& answers);

    QWidget* m_dialogWidget = nullptr;
    QLabel* m_label = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QLabel* m_iconLabel = nullptr;
    QTimer m_unlockTimer;
    int m_flashCount = 0;
    QList<QMetaObject::Connection> m_shown_answers;
    QList<QMetaObject::Connection> m_next_answers;
};
