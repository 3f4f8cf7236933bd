/*
 * Draws one system tile: a resource picture chosen by its active flag and connection state, a
 * light grey border, its name in white across the lower part, and a thick white frame when it is
 * active inside the overview grid. The main constructor sizes the tile. The copy constructor takes
 * only the data fields, so a copy starts without a parent and inactive. Both constructors register
 * the tile pictures' resource first. A mouse release emits the tile's own pointer, and the
 * receiving container looks that pointer up to find its index.
 */
#include "systemsetupwidget.h"

#include "systemsetupwidgetcontainer.h"

#include "screens/customlayout.h"

#include <QPainter>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the registration sits in a file-level
// function that the anonymous namespace calls.
static void loadSystemTileImages()
{
    Q_INIT_RESOURCE(systemtiles);
}

namespace {

void loadImagesOnce()
{
    // The static's initializer runs only once; the comma expression registers the resource and
    // then yields true, so every later tile skips the registration.
    static const bool loaded = (loadSystemTileImages(), true);
    Q_UNUSED(loaded);
}

// 23 * 3 * 0.25 gives 17.25 points before the layout scale is applied; at scale 2 the name is
// drawn at 34.5 points.
constexpr double NameFontPoints = 23 * 3 * 0.25;

} // namespace

SystemSetupWidget::SystemSetupWidget(QWidget* parent, QSize size, QString type, QString name, QString id,
                                     QString ip, systemConnection connection)
    : QWidget(parent)
    , m_type(std::move(type))
    , m_name(std::move(name))
    , m_id(std::move(id))
    , m_ip(std::move(ip))
    , m_connection(connection)
{
    loadImagesOnce();
    resize(size);
    setBaseSize(size);
}

SystemSetupWidget::SystemSetupWidget(const SystemSetupWidget& other)
    : QWidget(nullptr)
    , m_type(other.m_type)
    , m_name(other.m_name)
    , m_id(other.m_id)
    , m_ip(other.m_ip)
    , m_connection(other.m_connection)
{
    loadImagesOnce();
    setAccessibleName(m_name);
}

void SystemSetupWidget::setActive(bool active)
{
    m_active = active;
    update();
}

QString SystemSetupWidget::connectionName(systemConnection connection)
{
    switch (connection) {
    case paired:
        return QStringLiteral("Paired");
    case repeater:
        return QStringLiteral("Repeater");
    case disconnected:
        break;
    }
    // The disconnected case breaks out of the switch to reach this return, which also catches any
    // value outside the enum.
    return QStringLiteral("Disconnected");
}

// An inactive tile looks disconnected whatever its state.
QString SystemSetupWidget::imageName() const
{
    // Example: an active, paired tile named "ES SYS 1" gives ":/Resources/ES SYS
    // 1_selected_Paired.png".
    if (m_active)
        return QStringLiteral(":/Resources/") + m_name + QStringLiteral("_selected_") + connectionName(m_connection)
            + QStringLiteral(".png");
    return QStringLiteral(":/Resources/") + m_name + QStringLiteral("_not_selected_Disconnected.png");
}

void SystemSetupWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), QPixmap(imageName()));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(200, 200, 200), 4, Qt::SolidLine));
    painter.drawRect(rect());

    QFont font = painter.font();
    font.setPointSizeF(NameFontPoints * CustomLayout::scale());
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The name box covers the lower 30 percent of the tile, inset by a tenth on each side; on a
    // 200 x 100 tile it starts at (20, 70) and is 160 x 30.
    const QRectF nameRect(0.1 * width(), 0.7 * height(), 0.8 * width(), 0.3 * height());
    painter.drawText(nameRect, Qt::AlignLeft, m_name);

    // Only the overview frames the active tile; the system list does not.
    if (m_active && qobject_cast<SystemSetupWidgetContainer*>(parentWidget())) {
        painter.setPen(QPen(Qt::white, 10, Qt::SolidLine));
        painter.drawRect(rect());
    }
}

void SystemSetupWidget::mouseReleaseEvent(QMouseEvent*)
{
    // The tile's own pointer is passed on, so a receiver can find its place with indexOf rather
    // than by its name.
    emit signalSystemSelected(this);
}
