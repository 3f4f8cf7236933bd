#pragma once

#include <QList>
#include <QWidget>

class EnumPropertyInfo;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;
class QTimer;

// The vessel plan with the connector buttons around it. The connectors at
// which transducer 1 and 2 are mounted carry the labels "1" and "2"; in setup
// mode the operator moves a transducer by tapping its connector and then a
// free one within two seconds, which sets the transducer's Position. The
// labels follow the Position settings whatever changes them.
class TransducerSelectWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int HoldMs = 2000;

    explicit TransducerSelectWidget(QWidget* parent = nullptr);

    void setSetupMode(bool setupMode);
    bool getSetupMode() const { return m_setup_mode; }

    // The eight connectors in the order every search visits them.
    QList<QAbstractButton*> connectors() const;
    QAbstractButton* selectedButton() const { return m_selected_button; }
    QTimer* holdTimer() const { return m_hold_timer; }
    QLabel* boatImageLabel() const { return m_boat_image_label; }

signals:
    void selectedConnector(QString transducer);
    void selectedTransducer(QString transducer, QString position);

public slots:
    void transducerButtonClicked(QAbstractButton* button);
    void resetSelectedButton();
    void on_close_btn_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupUi();
    QPushButton* addConnector(const char* name, int x, int y);
    void buttonClickInSetupMode(QAbstractButton* button);
    void buttonClickInSelectMode(QAbstractButton* button);
    void changePosition(QString position, QString transducer);
    void connectTransducer(QString position, QString transducer);
    void disconnectTransducer(QString transducer);
    void followPosition(const QString& position, const QString& transducer);
    void moveSelectedTo(QAbstractButton* button);
    void swapWithSelected(QAbstractButton* button);
    void clearSelection();
    void refreshStyle();
    // Operator taps that would change a Position pass the password gate;
    // a label that only follows a changed setting does not ask.
    bool positionChangeAllowed(const QString& transducer) const;
    QAbstractButton* firstFreeConnector(const QString& position) const;

    static EnumPropertyInfo* positionInfo(const QString& transducer);
    static QString positionOf(const QAbstractButton* button);

    QLabel* m_boat_image_label = nullptr;
    QButtonGroup* m_transducer_buttons = nullptr;
    QPushButton* m_close_btn = nullptr;
    QTimer* m_hold_timer = nullptr;
    QAbstractButton* m_selected_button = nullptr;
    bool m_setup_mode = true;
    bool m_following_setting = false;
};
