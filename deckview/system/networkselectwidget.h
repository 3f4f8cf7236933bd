#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// Lets the user choose the network interface for the communication with the
// other units, then shows a loading message while the choice is applied.
class NetworkSelectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NetworkSelectWidget(QWidget* parent = nullptr);

    void setLoadingMessage(QString message) { m_loadingMessage = message; }
    void showLoadingPage();

Q_SIGNALS:
    void networkName(QString name);

private Q_SLOTS:
    void on_pushButton_clicked();

private:
    void buildForm();

    QLabel* m_label = nullptr;
    QComboBox* m_comboBox = nullptr;
    QPushButton* m_pushButton = nullptr;
    QString m_loadingMessage;
};
