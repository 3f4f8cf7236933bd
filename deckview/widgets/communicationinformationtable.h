#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class CommunicationForwardingController;
class ESCommunicationInformation;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// The live NMEA traffic of one port, input or output, as sentence headers
// (four per row) or whole sentences (one per row), scrolling upward; a tapped
// sentence type stays pinned in the top row. The table asks the forwarding
// controllers for the traffic through the communication information settings
// and only while it is shown. Its 40 cells are made once and reused, so a
// flood of traffic costs neither memory nor growing redraw time.
class CommunicationInformationTable : public QWidget
{
    Q_OBJECT
public:
    explicit CommunicationInformationTable(QWidget* parent = nullptr);
    ~CommunicationInformationTable() override;

    void setComsForwardingController(CommunicationForwardingController* controller);
    CommunicationForwardingController* comsForwardingController() const { return m_controller; }
    QStringList getPortNames() const { return m_port_names; }
    // Selects a port by its channel number (the setup screens' port button).
    void changeSourceChannel(int channel);

    bool isTypeTracking() const { return m_type_tracking; }
    QString typeFilter() const { return m_type_filter; }

public slots:
    void comsInformationReceivedSlot(QList<QString> texts, QList<int> codes);
    void changeDisplayedFormat(int format);
    void changeDisplayedChannel(int channel);
    void changeDisplayedDirection(int direction);
    void changeCommsInfoOnOff(int on);
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_tableWidget_cellPressed(int row, int column);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildForm();
    void tableAddInfo(const QString& text, int status);
    void tableRotateRows();
    void clearTableData();
    void updateWidgetLook();
    void changeColumnCount(int columns);
    void populateTable();
    void depopulateTable();
    void setTypeTrackingOff();
    QTableWidgetItem* cell(int index) const;
    void sendWholeInformation();

    QLabel* m_label = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_direction_button = nullptr;
    QPushButton* m_format_button = nullptr;
    const QStringList m_port_names;
    QString m_current_port_name;
    ESCommunicationInformation* m_info = nullptr;
    CommunicationForwardingController* m_controller = nullptr;
    int m_rows = 10;
    int m_columns = 4;
    int m_capacity = 40;
    int m_fill_index = 0;
    QString m_type_filter;
    bool m_type_tracking = false;
    QList<QTableWidgetItem*> m_spare_items;
};
