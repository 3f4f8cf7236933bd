#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

// How a system reaches this display; the values travel as indexes of the
// system setup page's check boxes.
enum systemConnection { paired = 0, repeater = 1, disconnected = 2 };

// One echo-sounder system as a tile: its picture by state, its name written
// on it and a frame. A touch on the tile selects it.
class SystemSetupWidget : public QWidget
{
    Q_OBJECT
public:
    SystemSetupWidget(QWidget* parent, QSize size, QString type, QString name, QString id, QString ip,
                      systemConnection connection);
    // A parentless, inactive copy for the system list.
    SystemSetupWidget(const SystemSetupWidget& other);

    void setActive(bool active);
    bool isActive() const { return m_active; }
    void setSystemConnection(systemConnection connection) { m_connection = connection; }
    systemConnection getSystemConnection() const { return m_connection; }
    QString getSystemType() const { return m_type; }
    QString getSystemName() const { return m_name; }
    QString getSystemID() const { return m_id; }
    QString getSystemIP() const { return m_ip; }

    // The resource picture the tile shows in its present state.
    QString imageName() const;
    // The state's name as it appears in the picture names.
    static QString connectionName(systemConnection connection);

signals:
    void signalSystemSelected(SystemSetupWidget* tile);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_active = false;
    QString m_type;
    QString m_name;
    QString m_id;
    QString m_ip;
    systemConnection m_connection = repeater;
};
