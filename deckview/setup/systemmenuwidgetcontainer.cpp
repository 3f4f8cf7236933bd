/*
 * Draws the system menu's side panel. It has a "Paired:" column with the paired system's tile
 * above the display button, and a finger-scrollable "Repeaters:" list. A gray line connects the
 * display button to the selected system. The tiles are copies of SystemSetupWidgetContainer's
 * tiles, taken again on every show and resize. The paired copy is parented to this widget and
 * repeater copies to the scroll content; this container owns and deletes all copies. Selecting the
 * display and selecting a tile are kept mutually exclusive through setActive and the display
 * button's selected state.
 */
#include "systemmenuwidgetcontainer.h"

#include "systemsetupwidgetcontainer.h"

#include "screens/basescreen.h"
#include "screens/customlayout.h"
#include "widgets/displaybutton.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>

namespace {

// Label point size before it is multiplied by CustomLayout::scale().
constexpr double LabelFontPoints = 20 * 3 * 0.25;

void makeLabel(QLabel* label)
{
    QFont font = label->font();
    font.setPointSize(int(LabelFontPoints * CustomLayout::scale()));
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft);
    label->setStyleSheet(QStringLiteral("color : gray"));
}

} // namespace

SystemMenuWidgetContainer::SystemMenuWidgetContainer(QWidget* parent)
    : QWidget(parent)
{
    m_paired_label = new QLabel(QStringLiteral("Paired:"), this);
    m_repeaters_label = new QLabel(QStringLiteral("Repeaters:"), this);
    m_scroll_area = new QScrollArea(this);
    m_scroll_area->setFrameShape(QFrame::NoFrame);
    m_scroll_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll_area->setWidgetResizable(false);
    m_scroll_content = new QWidget;
    m_scroll_area->setWidget(m_scroll_content);
    // A left-button drag on the viewport scrolls the list kinetically, as on a touch screen. The
    // overshoot metrics below stop it bouncing past either end.
    QScroller::grabGesture(m_scroll_area->viewport(), QScroller::LeftMouseButtonGesture);
    QScrollerProperties properties = QScroller::scroller(m_scroll_area->viewport())->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    QScroller::scroller(m_scroll_area->viewport())->setScrollerProperties(properties);
    // Created with a zero size; layoutWidgets gives it real geometry on the first show or resize.
    m_display_button = new DisplayButton(this, QSize(0, 0));
    connect(m_display_button, &DisplayButton::clicked, this, &SystemMenuWidgetContainer::slotDisplaySelected);
}

// Disconnected copies have no parent and would outlive the list.
SystemMenuWidgetContainer::~SystemMenuWidgetContainer()
{
    clearSystems();
}

void SystemMenuWidgetContainer::clearSystems()
{
    // Each copy's connections to this container are cut before deletion. Copies that are neither
    // paired nor repeater have no parent, so this loop is their only deletion.
    for (SystemSetupWidget* copy : qAsConst(m_systems)) {
        disconnect(copy, nullptr, this, nullptr);
        delete copy;
    }
    m_systems.clear();
    m_selected = nullptr;
}

void SystemMenuWidgetContainer::setSelected(int index)
{
    m_display_button->setSelected(false);
    if (m_selected)
        m_selected->setActive(false);
    // QVector::value returns nullptr for an index out of range, so a bad index leaves nothing
    // selected rather than failing.
    m_selected = m_systems.value(index);
    if (m_selected)
        m_selected->setActive(true);
    update();
}

void SystemMenuWidgetContainer::setDisplaySelected()
{
    if (m_selected)
        m_selected->setActive(false);
    m_display_button->setSelected(true);
    update();
}

void SystemMenuWidgetContainer::deselectDisplay()
{
    // Gives the tile back its active look without changing which tile is selected.
    if (m_selected)
        m_selected->setActive(true);
    m_display_button->setSelected(false);
    update();
}

int SystemMenuWidgetContainer::getSelectedIndex() const
{
    return m_systems.indexOf(m_selected);
}

void SystemMenuWidgetContainer::addSystem(QString type, QString name, QString id, QString ip,
                                          systemConnection connection)
{
    // A temporary widget built only to be copied; the copy is what gets kept, parented and
    // connected.
    SystemSetupWidget original(nullptr, QSize(), std::move(type), std::move(name), std::move(id), std::move(ip),
                               connection);
    addCopy(new SystemSetupWidget(original));
    layoutWidgets();
}

void SystemMenuWidgetContainer::removeSystem(int index)
{
    if (index < 0 || index >= m_systems.size())
        return;
    // Takes the copy out before deleting it and clears m_selected if it was that copy, so
    // paintEvent never uses a deleted tile.
    SystemSetupWidget* copy = m_systems.takeAt(index);
    if (copy == m_selected)
        m_selected = nullptr;
    delete copy;
    layoutWidgets();
}

void SystemMenuWidgetContainer::slotSystemSelected(SystemSetupWidget* tile)
{
    emit systemSelected(tile->accessibleName(), m_systems.indexOf(tile));
}

void SystemMenuWidgetContainer::slotDisplaySelected()
{
    emit displaySelected();
}

void SystemMenuWidgetContainer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setupLayout();
}

void SystemMenuWidgetContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    setupLayout();
}

void SystemMenuWidgetContainer::setupLayout()
{
    refreshSystems();
    layoutWidgets();
}

// The overview's tiles may have changed state since the last show: the list
// takes fresh copies every time.
void SystemMenuWidgetContainer::refreshSystems()
{
    // The selection survives the refresh by index. A value that toInt cannot parse gives 0, which
    // selects the first system.
    const int selectedIndex = BaseScreen::getSelectedSystem().toInt();
    clearSystems();
    const QVector<SystemSetupWidget*> systems = SystemSetupWidgetContainer::getSystems();
    for (SystemSetupWidget* system : systems)
        addCopy(new SystemSetupWidget(*system));
    // Runs after the copies are rebuilt because clearSystems has just reset m_selected.
    m_selected = m_systems.value(selectedIndex);
    if (m_selected)
        m_selected->setActive(true);
    m_display_button->setSelected(false);
}

void SystemMenuWidgetContainer::addCopy(SystemSetupWidget* copy)
{
    // The parent decides where a tile is drawn: directly on this widget or inside the scrolled
    // list. Any other connection type gets no parent and is never laid out.
    if (copy->getSystemConnection() == paired)
        copy->setParent(this);
    else if (copy->getSystemConnection() == repeater)
        copy->setParent(m_scroll_content);
    m_systems.append(copy);
    connect(copy, &SystemSetupWidget::signalSystemSelected, this, &SystemMenuWidgetContainer::slotSystemSelected);
}

void SystemMenuWidgetContainer::layoutWidgets()
{
    const double w = width();
    const double h = height();
    const double heightScale = CustomLayout::heightScale();
    makeLabel(m_paired_label);
    makeLabel(m_repeaters_label);
    m_paired_label->setGeometry(0, 0, int(0.35 * w), int(0.1 * h));
    m_repeaters_label->setGeometry(int(0.6 * w), 0, int(0.35 * w), int(0.1 * h));
    m_display_button->setGeometry(0, int(0.5 * h), int(0.35 * w), int(0.25 * h));
    // The list starts 30 px left of the "Repeaters:" label and just below it. For example, at 600
    // x 400 it lands at x 330 with size 252 x 312.
    m_scroll_area->setGeometry(m_repeaters_label->x() - 30, int(m_repeaters_label->height() + 3 * heightScale),
                               int(0.42 * w), int(0.78 * h));
    const QSize tile(int(0.35 * w), int(0.25 * h));
    // Tiles are 35% of the width by 25% of the height, with a 1% height gap. At 400 px high that
    // is 100 + 4, so repeaters sit at y 0, 104 and 208.
    const int step = tile.height() + int(0.01 * h);
    int repeaters = 0;
    for (SystemSetupWidget* copy : qAsConst(m_systems)) {
        copy->resize(tile);
        if (copy->getSystemConnection() == paired) {
            // The paired copy always goes at the top of the left column, so more than one paired
            // system would overlap there.
            copy->move(0, int(m_paired_label->height() + 3 * heightScale));
            copy->show();
        } else if (copy->getSystemConnection() == repeater) {
            copy->move(0, repeaters * step);
            copy->show();
            ++repeaters;
        }
    }
    // Without a resizable widget, the content height sets the scroll range: 3 repeaters at step
    // 104 make it 312 px.
    m_scroll_content->resize(tile.width(), step * repeaters);
    update();
}

// The selected tile's rectangle in this widget's coordinates: a repeater
// sits in the scrolled content.
QRectF SystemMenuWidgetContainer::selectedRectHere() const
{
    QRectF rect(m_selected->geometry());
    // The content widget's offset changes as the list scrolls, so adding it keeps the line
    // attached to the tile's visible position.
    if (m_selected->parentWidget() == m_scroll_content)
        rect.translate(m_scroll_area->pos() + m_scroll_content->pos());
    return rect;
}

QPolygonF SystemMenuWidgetContainer::connectionLine() const
{
    if (!m_selected)
        return {};
    const QRectF display(m_display_button->geometry());
    const QRectF tile = selectedRectHere();
    if (m_selected->getSystemConnection() == paired) {
        // For a paired tile, the line runs up from the display button's top centre. It jogs
        // sideways halfway to the tile and ends at the tile's bottom centre.
        const double middleY = (display.top() + tile.bottom()) / 2;
        return QPolygonF(QVector<QPointF>{QPointF(display.center().x(), display.top()), QPointF(display.center().x(), middleY),
                          QPointF(tile.center().x(), middleY), QPointF(tile.center().x(), tile.bottom())});
    }
    // For a repeater, the line runs right from the display button's middle to a vertical segment
    // halfway across, then into the tile's left edge.
    const double middleX = (display.right() + tile.left()) / 2;
    QPolygonF line(QVector<QPointF>{QPointF(display.right(), display.center().y()), QPointF(middleX, display.center().y()),
                    QPointF(middleX, tile.center().y()), QPointF(tile.left(), tile.center().y())});
    // A tile scrolled out of sight: the line points at the list's edge.
    const QRectF area(m_scroll_area->geometry());
    // Example: with the list's top at 50 and the tile's centre at y 20, the vertical segment stops
    // at 50. The end becomes a 10 px diagonal stub outward to (middleX + 10, 40).
    if (line[3].y() < area.top()) {
        line[2].setY(area.top());
        line[3] = QPointF(line[2].x() + 10, area.top() - 10);
    } else if (line[3].y() > area.bottom()) {
        line[2].setY(area.bottom());
        line[3] = QPointF(line[2].x() + 10, area.bottom() + 10);
    }
    return line;
}

void SystemMenuWidgetContainer::paintEvent(QPaintEvent*)
{
    const QPolygonF line = connectionLine();
    if (line.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QBrush(Qt::gray), 8, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawPolyline(line);
    // When the line's end has moved sideways since the last paint, one more repaint is requested.
    // It stops once the stored point matches.
    if (line.last().x() != m_last_end_point.x()) {
        m_last_end_point = line.last();
        update();
    }
}
