#pragma once

#include "systemsetupwidget.h"

#include <QPoint>
#include <QPolygonF>
#include <QString>
#include <QVector>
#include <QWidget>

class DisplayButton;
class QLabel;
class QScrollArea;

// The system list of the setup start page: copies of the overview's tiles,
// the paired ones under "Paired:" and the repeaters in a list that scrolls
// by finger, with this display beside them and a line to the selected one.
class SystemMenuWidgetContainer : public QWidget
{
    Q_OBJECT
public:
    explicit SystemMenuWidgetContainer(QWidget* parent = nullptr);
    ~SystemMenuWidgetContainer() override;

    void setSelected(int index);
    void setDisplaySelected();
    void deselectDisplay();
    SystemSetupWidget* getSelected() const { return m_selected; }
    // -1 when no tile of the list is selected.
    int getSelectedIndex() const;
    SystemSetupWidget* getSystemAtIndex(int index) const { return m_systems.value(index); }
    int getSystemCount() const { return m_systems.size(); }
    void addSystem(QString type, QString name, QString id, QString ip, systemConnection connection);
    void removeSystem(int index);

    DisplayButton* displayButton() const { return m_display_button; }
    QScrollArea* scrollArea() const { return m_scroll_area; }
    // The line from the display to the selected tile in this widget's
    // coordinates; empty without a selected tile.
    QPolygonF connectionLine() const;

signals:
    void systemSelected(QString name, int index);
    void displaySelected();

public slots:
    void slotSystemSelected(SystemSetupWidget* tile);
    void slotDisplaySelected();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setupLayout();
    void refreshSystems();
    void layoutWidgets();
    void addCopy(SystemSetupWidget* copy);
    void clearSystems();
    QRectF selectedRectHere() const;

    QVector<SystemSetupWidget*> m_systems;
    SystemSetupWidget* m_selected = nullptr;
    QLabel* m_paired_label = nullptr;
    QLabel* m_repeaters_label = nullptr;
    DisplayButton* m_display_button = nullptr;
    QScrollArea* m_scroll_area = nullptr;
    QWidget* m_scroll_content = nullptr;
    QPointF m_last_end_point;
};
