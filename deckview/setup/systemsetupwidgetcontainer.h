#pragma once

#include "systemsetupwidget.h"

#include <QPen>
#include <QPolygonF>
#include <QVector>
#include <QWidget>

class DisplayButton;

// The network overview: up to eight system tiles in a 3 x 3 grid around the
// display, each joined to it by a line whose colour and dash tell its
// connection state and whether it is the active one. It owns the one list
// of system tiles of the program.
class SystemSetupWidgetContainer : public QWidget
{
    Q_OBJECT
public:
    explicit SystemSetupWidgetContainer(QWidget* parent = nullptr);
    // Its tiles leave the program's list with it.
    ~SystemSetupWidgetContainer() override;

    static QVector<SystemSetupWidget*> getSystems() { return m_system_setup_widget_vector; }
    int getSystemCount() const { return m_system_setup_widget_vector.size(); }
    SystemSetupWidget* getActive() const;
    void setActive(int index);
    void setSystemConnection(int index, systemConnection connection);
    void addSystem(QString type, QString name, QString id, QString ip, systemConnection connection);
    void removeSystem(int index);

    DisplayButton* displayButton() const { return m_display_button; }
    // The pen of a tile's line; no pen for a disconnected tile.
    static QPen connectionPen(systemConnection connection, bool active, double scale);
    // The line from the display to the tile at a grid place (0 to 7).
    static QPolygonF connectionLine(int place, const QRectF& display, const QRectF& tile, double scale);

public slots:
    void slotSystemSelected(SystemSetupWidget* tile);

signals:
    void systemSelected(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setupLayout();
    void connectTile(SystemSetupWidget* tile);

    DisplayButton* m_display_button = nullptr;
    static QVector<SystemSetupWidget*> m_system_setup_widget_vector;
};
