#pragma once

#include <QWidget>

class ESHistoryFilterProxyModel;
class ESHistoryModel;
class ESHistoryWidget;
class HistoryLoggerContainer;
class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTableView;

// The "24 HOURS HISTORY" page: the depth history of the last 24 hours as a
// graph or as a table, with the zoom and move buttons of the graph and a
// panel of history settings. Only channel 1 is fed; the second graph stays
// empty and the channel row of the panel is cut off.
class ESHistoryScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int RowsPerPage = 16;

    explicit ESHistoryScreen(QWidget* parent = nullptr);
    ~ESHistoryScreen() override;

    // Once, when the history loggers exist: channel index 0 feeds the first
    // graph and the table.
    void setHistoryLoggers(HistoryLoggerContainer* loggers);

    ESHistoryModel* tableModel() const { return m_table_model; }
    ESHistoryFilterProxyModel* filterModel() const { return m_filter_model; }
    int shownChannel() const { return m_shown_channel; }
    QTableView* tableView() const { return m_table_view; }
    ESHistoryWidget* graph(int channel) const { return channel == 1 ? m_graph_ch2 : m_graph_ch1; }

public slots:
    void navigationButtonClicked(QAbstractButton* button);
    void on_zoom_in_btn_clicked();
    void on_zoom_out_btn_clicked();
    void on_move_left_btn_clicked();
    void on_move_right_btn_clicked();
    void changeShownMarkType(int type);
    void changeShownChannel(int channel);
    void setModelEnabled(int channel, bool enabled);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUi();
    void setupGraphPage();
    void setupTablePage();
    void setupSettingsPanel();
    QPushButton* addGraphButton(QWidget* parent, const char* name, int x);
    void initializeTable();
    void updateGraphButtons();
    void resizeTableView();

    ESHistoryModel* m_table_model = nullptr;
    ESHistoryFilterProxyModel* m_filter_model = nullptr;
    int m_shown_channel = 0;
    const float m_column_fractions[3] = {0.4f, 0.2f, 0.4f};
    int m_rows_per_page = RowsPerPage;

    QPushButton* m_page_graph_btn = nullptr;
    QPushButton* m_page_table_btn = nullptr;
    QButtonGroup* m_navigation_group = nullptr;
    QScrollArea* m_settings_area = nullptr;
    QWidget* m_settings_contents = nullptr;
    QGroupBox* m_settings_group = nullptr;
    QStackedWidget* m_stack = nullptr;
    QStackedWidget* m_channels_graph_stack = nullptr;
    ESHistoryWidget* m_graph_ch1 = nullptr;
    ESHistoryWidget* m_graph_ch2 = nullptr;
    QPushButton* m_zoom_in_btn = nullptr;
    QPushButton* m_zoom_out_btn = nullptr;
    QPushButton* m_move_left_btn = nullptr;
    QPushButton* m_move_right_btn = nullptr;
    QTableView* m_table_view = nullptr;
};
