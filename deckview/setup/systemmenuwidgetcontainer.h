#pragma once

#include <QString>
#include <QWidget>

// The tiles of the systems on the network that the display can show. This
// system offers no other system, so the list stays empty and only the
// selection calls are kept.
class SystemMenuWidgetContainer : public QWidget
{
    Q_OBJECT
public:
    explicit SystemMenuWidgetContainer(QWidget* parent = nullptr);

    void setSelected(int index) { m_selected = index; }
    int selected() const { return m_selected; }

public slots:
    void deselectDisplay() { m_display_selected = false; }

signals:
    void systemSelected(QString name, int index);
    void displaySelected();

private:
    int m_selected = 0;
    bool m_display_selected = false;
};
