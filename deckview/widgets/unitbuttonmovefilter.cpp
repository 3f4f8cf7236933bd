/*
 * Pins the watched button to the position it had at construction: every move event is answered by
 * taking that design position, shifting it by the offset while the query reports the information
 * hidden, scaling it by both display factors, and consuming the event.
 */
#include "unitbuttonmovefilter.h"

#include "displayscale.h"

#include <QEvent>

UnitButtonMoveFilter::UnitButtonMoveFilter(QWidget* button, int offset, QObject* parent)
    : QObject(parent)
    , m_button(button)
    , m_offset(offset)
    , m_designPosition(button ? button->pos() : QPoint())
{
}

void UnitButtonMoveFilter::setInfoVisibleQuery(InfoVisibleQuery query)
{
    m_infoVisible = std::move(query);
}

bool UnitButtonMoveFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Move || !m_button)
        return QObject::eventFilter(watched, event);
    const bool infoVisible = !m_infoVisible || m_infoVisible();
    // Example: design x 100 and offset 40 with the information hidden give 140 before scaling;
    // with it shown, 100.
    const int x = m_designPosition.x() + (infoVisible ? 0 : m_offset);
    const int y = m_designPosition.y();
    // Moving to where it already is sends no further move event.
    m_button->move(int(x * DisplayScale::widthScale() * DisplayScale::runtimeWidthScale()),
                   int(y * DisplayScale::heightScale() * DisplayScale::runtimeHeightScale()));
    return true;
}
