/*
 * Builds the network overview. The constructor creates the display button and eight demo tiles,
 * all repeaters except the vector's first entry, which becomes paired. The tiles are kept in a
 * static vector shared by every instance. setupLayout places the tiles on a fixed 3 x 3 grid with
 * the display in the centre, and it runs again on show, resize, add and remove. paintEvent joins
 * the display to each of the first eight tiles, using connectionPen for the style and
 * connectionLine for the path. A tile's mouse release reaches slotSystemSelected, which makes only
 * that tile active and emits its index.
 */
#include "systemsetupwidgetcontainer.h"

#include "screens/customlayout.h"
#include "widgets/displaybutton.h"

#include <QPainter>

#include <algorithm>

// Static, so tiles created by any container land in this one vector; the destructor takes out only
// the tiles parented to that container.
QVector<SystemSetupWidget*> SystemSetupWidgetContainer::m_system_setup_widget_vector;

namespace {

const QString DemoSystemID = QStringLiteral("1234");
const QString DemoSystemIP = QStringLiteral("192.168.10.20");
// 18 * 3 * 0.25 gives 13.5 points, which is multiplied by the layout scale in setupLayout.
constexpr double TileFontPoints = 18 * 3 * 0.25;

struct DemoSystem
{
    const char* type;
    const char* name;
};

const DemoSystem DemoSystems[] = {{"ES", "ES SYS 1"},  {"QV7", "QV7 SYS 2"}, {"QV8", "QV8 SYS 3"},
                                  {"ES", "ES SYS 4"},  {"ES", "ES SYS 5"},   {"QV8", "QV8 SYS 6"},
                                  {"QV7", "QV7 SYS 7"}, {"QV8", "QV8 SYS 8"}};

// A quarter of each side; for example, an 800 x 480 container gives 200 x 120 tiles.
QSize tileSizeFor(const QSize& container)
{
    return QSize(int(0.25 * container.width()), int(0.25 * container.height()));
}

} // namespace

SystemSetupWidgetContainer::SystemSetupWidgetContainer(QWidget* parent)
    : QWidget(parent)
{
    // size() here is the widget's size before any layout has run, so these first sizes last only
    // until setupLayout resizes everything.
    m_display_button = new DisplayButton(this, tileSizeFor(size()));
    for (const DemoSystem& demo : DemoSystems) {
        auto* tile = new SystemSetupWidget(this, tileSizeFor(size()), QLatin1String(demo.type),
                                           QLatin1String(demo.name), DemoSystemID, DemoSystemIP, repeater);
        tile->setAccessibleName(tile->getSystemName());
        m_system_setup_widget_vector.append(tile);
        connectTile(tile);
    }
    // The vector cannot be empty at this point, because eight tiles were just appended to it.
    m_system_setup_widget_vector.first()->setSystemConnection(paired);
    setupLayout();
}

SystemSetupWidgetContainer::~SystemSetupWidgetContainer()
{
    // Removes this container's tiles while they still exist; QWidget's destructor runs after this
    // body and deletes them as children, so the shared vector never keeps pointers to them.
    m_system_setup_widget_vector.erase(std::remove_if(m_system_setup_widget_vector.begin(),
                                                      m_system_setup_widget_vector.end(),
                                                      [this](SystemSetupWidget* tile) {
                                                          return tile->parentWidget() == this;
                                                      }),
                                       m_system_setup_widget_vector.end());
}

void SystemSetupWidgetContainer::connectTile(SystemSetupWidget* tile)
{
    connect(tile, &SystemSetupWidget::signalSystemSelected, this, &SystemSetupWidgetContainer::slotSystemSelected);
}

SystemSetupWidget* SystemSetupWidgetContainer::getActive() const
{
    // Returns the first active tile in vector order, or nullptr when none is active.
    for (SystemSetupWidget* tile : m_system_setup_widget_vector) {
        if (tile->isActive())
            return tile;
    }
    return nullptr;
}

void SystemSetupWidgetContainer::setActive(int index)
{
    // An index outside the vector, such as -1, turns every tile inactive.
    for (int i = 0; i < m_system_setup_widget_vector.size(); ++i)
        m_system_setup_widget_vector.at(i)->setActive(i == index);
    // The lines take their colour from the active flag, so the whole overview must be repainted,
    // not only the tiles.
    update();
}

void SystemSetupWidgetContainer::setSystemConnection(int index, systemConnection connection)
{
    if (index < 0 || index >= m_system_setup_widget_vector.size())
        return;
    // Nothing is repainted here; the tile's picture and its line change at the next paint.
    m_system_setup_widget_vector.at(index)->setSystemConnection(connection);
}

void SystemSetupWidgetContainer::addSystem(QString type, QString name, QString id, QString ip,
                                           systemConnection connection)
{
    // A new tile takes the first tile's size, or a quarter of the container when the vector is
    // empty; setupLayout then resizes all tiles anyway.
    const QSize size = m_system_setup_widget_vector.isEmpty() ? tileSizeFor(this->size())
                                                              : m_system_setup_widget_vector.first()->size();
    auto* tile = new SystemSetupWidget(this, size, std::move(type), std::move(name), std::move(id), std::move(ip),
                                       connection);
    tile->setAccessibleName(tile->getSystemName());
    m_system_setup_widget_vector.append(tile);
    connectTile(tile);
    setupLayout();
}

void SystemSetupWidgetContainer::removeSystem(int index)
{
    if (index < 0 || index >= m_system_setup_widget_vector.size())
        return;
    // takeAt removes the tile from the vector before it is deleted, so the vector never holds a
    // dangling pointer.
    SystemSetupWidget* tile = m_system_setup_widget_vector.takeAt(index);
    const bool wasActive = tile->isActive();
    delete tile;
    // When the removed tile was active, the vector's first tile becomes active, so a selection
    // remains while any tile is left.
    if (wasActive && !m_system_setup_widget_vector.isEmpty())
        m_system_setup_widget_vector.first()->setActive(true);
    setupLayout();
}

void SystemSetupWidgetContainer::slotSystemSelected(SystemSetupWidget* tile)
{
    const int index = m_system_setup_widget_vector.indexOf(tile);
    // A tile that is not in the vector gives -1 and is ignored.
    if (index < 0)
        return;
    setActive(index);
    emit systemSelected(index);
}

void SystemSetupWidgetContainer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setupLayout();
}

void SystemSetupWidgetContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    setupLayout();
}

// Three rows around the display in the centre: tiles 0-2 on top, 3 and 4
// beside the display, 5-7 below.
void SystemSetupWidgetContainer::setupLayout()
{
    if (m_system_setup_widget_vector.isEmpty())
        return;
    // Example: 800 x 480 at scale 1 gives 200 x 105 tiles with a gap of 40, columns at 40, 280 and
    // 520, and rows at 40, 185 and 330.
    const QSize tile(int(0.25 * width()), int(0.22 * height()));
    const int gap = int(40 * CustomLayout::scale());
    // One font is built from the first tile's font and set on every tile and on the display
    // button, so they all share one size.
    QFont font = m_system_setup_widget_vector.first()->font();
    font.setPointSizeF(TileFontPoints * CustomLayout::scale());
    const int column[] = {gap, gap + (gap + tile.width()), gap + 2 * (gap + tile.width())};
    const int row[] = {gap, gap + tile.height() + gap, gap + 2 * (tile.height() + gap)};
    // The eight places skip the centre cell, column[1] and row[1], which the display button takes
    // below.
    const QPoint places[] = {{column[0], row[0]}, {column[1], row[0]}, {column[2], row[0]}, {column[0], row[1]},
                             {column[2], row[1]}, {column[0], row[2]}, {column[1], row[2]}, {column[2], row[2]}};
    for (int i = 0; i < m_system_setup_widget_vector.size(); ++i) {
        SystemSetupWidget* widget = m_system_setup_widget_vector.at(i);
        widget->setFont(font);
        widget->resize(tile);
        // Tiles after the eighth are resized and get the font, but they keep their old position.
        if (i < 8)
            widget->move(places[i]);
    }
    m_display_button->setFont(font);
    m_display_button->setGeometry(QRect(QPoint(column[1], row[1]), tile));
    update();
}

QPen SystemSetupWidgetContainer::connectionPen(systemConnection connection, bool active, double scale)
{
    // A disconnected tile gets no line at all; paintEvent tests for NoPen and skips it.
    if (connection == disconnected)
        return QPen(Qt::NoPen);
    // Paired lines are solid and repeater lines are dotted; an inactive tile keeps its dash style
    // but turns grey. The width is 6 at scale 1.
    QPen pen(QBrush(active ? (connection == paired ? QColor(249, 249, 116) : QColor(97, 154, 219))
                           : QColor(Qt::gray)),
             6 * scale, connection == paired ? Qt::SolidLine : Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

// Tiles above and below leave the display's top or bottom edge (left point,
// centre or right point by column) and bend half-way; tiles beside it are
// reached straight across.
QPolygonF SystemSetupWidgetContainer::connectionLine(int place, const QRectF& display, const QRectF& tile,
                                                     double scale)
{
    // Places 3 and 4 are the cells left and right of the display, joined by one horizontal segment
    // at the display's centre height.
    const double centreY = display.center().y();
    if (place == 3)
        return QPolygonF(QVector<QPointF>{QPointF(display.left(), centreY), QPointF(tile.right(), centreY)});
    if (place == 4)
        return QPolygonF(QVector<QPointF>{QPointF(display.right(), centreY), QPointF(tile.left(), centreY)});
    // Places 0-2 and 5-7 both map to columns 0-2, and the start point is 10 scaled pixels in from
    // the corner on the outer columns.
    const int column = place < 3 ? place : place - 5;
    const double startX = column == 0 ? display.left() + 10 * scale
        : column == 1                 ? display.center().x()
                                      : display.right() - 10 * scale;
    const bool above = place < 3;
    const double startY = above ? display.top() : display.bottom();
    const double endY = above ? tile.bottom() : tile.top();
    // Example at scale 1: with the display at (280, 185, 200 x 105) and tile 0 at (40, 40, 200 x
    // 105), the points are (290, 185), (290, 165), (140, 165) and (140, 145).
    const double middleY = (startY + endY) / 2;
    const double tileX = tile.center().x();
    return QPolygonF(QVector<QPointF>{QPointF(startX, startY), QPointF(startX, middleY), QPointF(tileX, middleY),
                      QPointF(tileX, endY)});
}

void SystemSetupWidgetContainer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = CustomLayout::scale();
    const QRectF display(m_display_button->geometry());
    // Only the first eight tiles have a grid place, so tiles beyond them get no line.
    const int count = std::min(8, int(m_system_setup_widget_vector.size()));
    for (int i = 0; i < count; ++i) {
        SystemSetupWidget* tile = m_system_setup_widget_vector.at(i);
        const QPen pen = connectionPen(tile->getSystemConnection(), tile->isActive(), scale);
        if (pen.style() == Qt::NoPen)
            continue;
        painter.setPen(pen);
        // The tiles are children of this widget, so their geometry is already in the coordinates
        // this painter draws in.
        painter.drawPolyline(connectionLine(i, display, QRectF(tile->geometry()), scale));
    }
}
