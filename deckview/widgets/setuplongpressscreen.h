#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

// The setup pages' shared choice list: a framed list of values with Ok,
// Cancel and an optional Auto button. The chosen value goes back as text,
// without the unit shown behind it.
class SetupLongPressScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SetupLongPressScreen(QWidget* parent = nullptr);

    void setupValuesList(const QStringList& values, const QString& unit);
    void setVariableName(const QString& name);
    void setDescriptionText(const QString& text);
    void setHasAutoMode(bool hasAutoMode);

    QString labelText() const { return m_labelText; }
    QStringList values() const { return m_values; }
    QListWidget* listWidget() const { return m_list; }

signals:
    void valueChanged(QString);
    void turnOnAutoFunctions();
    void closed();

public slots:
    void on_ok_btn_clicked();
    void on_cancel_btn_2_clicked();
    void on_auto_btn_clicked();
    void on_listWidget_itemSelectionChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm();
    void sizeList();
    void closeList();

    QWidget* m_frame = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_autoButton = nullptr;
    QLabel* m_title = nullptr;
    QStringList m_values;
    QString m_unitSuffix;
    QString m_labelText;
    int m_designListHeight = 0;
};
