#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

// Keeps a unit button at its scaled design position, shifted sideways while
// the runtime information is hidden.
class UnitButtonMoveFilter : public QObject
{
    Q_OBJECT
public:
    // Whether the runtime information is shown; none means shown.
    using InfoVisibleQuery = std::function<bool()>;

    UnitButtonMoveFilter(QWidget* button, int offset, QObject* parent = nullptr);

    void setInfoVisibleQuery(InfoVisibleQuery query);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_button;
    InfoVisibleQuery m_infoVisible;
    int m_offset = 0;
    QPoint m_designPosition;
};
