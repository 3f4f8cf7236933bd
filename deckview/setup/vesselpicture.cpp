/*
 * Supplies the vessel pictures of the setup pages. load prefers an image file found under the
 * program's images folder and otherwise calls draw, which paints a built-in picture of a known
 * vessel type on a transparent image. draw sets the painter's transform first, so drawPlan and
 * drawSide always work in the units of the fixed 400 x 160 sheet, even for the rotated transducer
 * plan. The helpers here only build shapes and fill them with the shared outline pen, so the order
 * in which each case paints decides what covers what.
 */
#include "vesselpicture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

const char* const VesselPicture::PlanView = "_plan.png";
const char* const VesselPicture::SideView = "_side.png";
const char* const VesselPicture::TransducerPlanView = "_plan_transducersetup.png";

namespace {
// Every vessel is drawn on a 400 x 160 sheet, bow to the right; the side
// views have their waterline at y 110.
const QSizeF Sheet(400, 160);
const QColor Outline(210, 210, 210);
const QColor HullFill(70, 70, 70);
const QColor Structure(140, 140, 140);
const QColor Detail(100, 160, 220);

enum class Vessel { Unknown, Cruise, Tanker, Offshore, Platform };

// Matching is exact and case-sensitive. Any other name gives Unknown, and draw then returns a null
// pixmap.
Vessel vesselOf(const QString& name)
{
    if (name == QLatin1String("Cruise"))
        return Vessel::Cruise;
    if (name == QLatin1String("Tanker"))
        return Vessel::Tanker;
    if (name == QLatin1String("Offshore"))
        return Vessel::Offshore;
    if (name == QLatin1String("Platform"))
        return Vessel::Platform;
    return Vessel::Unknown;
}

// A hull seen from above: square stern at x0, parallel sides, pointed bow.
QPainterPath planHull(double x0, double x1, double top, double bottom, double bowStart)
{
    // For Cruise, planHull(10, 390, 40, 120, 310) puts the bow tip at (390, 80). The stern corners
    // are rounded over 8 units along the sides and 6 units across the stern.
    const double middle = (top + bottom) / 2;
    QPainterPath hull;
    hull.moveTo(x0, top + 6);
    hull.quadTo(x0, top, x0 + 8, top);
    hull.lineTo(bowStart, top);
    hull.quadTo(x1 - 10, top + 2, x1, middle);
    hull.quadTo(x1 - 10, bottom - 2, bowStart, bottom);
    hull.lineTo(x0 + 8, bottom);
    hull.quadTo(x0, bottom, x0, bottom - 6);
    hull.closeSubpath();
    return hull;
}

// A hull seen from the side: deck line from stern to bow, keel below.
QPainterPath sideHull(double x0, double x1, double sternDeck, double bowDeck, double keel)
{
    QPainterPath hull;
    // Stern and bow deck heights may differ, which gives a sloping deck line. The bow curves down
    // to the keel over its last 45 units and the stern over its first 25.
    hull.moveTo(x0, sternDeck);
    hull.lineTo(x1, bowDeck);
    hull.quadTo(x1 - 20, keel - 10, x1 - 45, keel);
    hull.lineTo(x0 + 25, keel);
    hull.quadTo(x0 + 5, keel - 5, x0, sternDeck + 20);
    hull.closeSubpath();
    return hull;
}

void fill(QPainter& p, const QPainterPath& path, const QColor& colour)
{
    // All outlines use this 2-pixel pen. fill leaves it set on the painter, and the later bare
    // drawLine calls rely on that.
    p.setPen(QPen(Outline, 2));
    p.setBrush(colour);
    p.drawPath(path);
}

void block(QPainter& p, const QRectF& rect, const QColor& colour, double radius = 3)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    fill(p, path, colour);
}

void helideck(QPainter& p, const QPointF& centre, double radius)
{
    // Rounding the corners with the full radius turns the square into a circle. For radius 20, h
    // is 10, so the H has uprights about 6.7 units either side of the centre, each 20 units high.
    block(p, QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), HullFill, radius);
    p.setPen(QPen(Outline, 2));
    const double h = radius * 0.5;
    p.drawLine(QPointF(centre.x() - h / 1.5, centre.y() - h), QPointF(centre.x() - h / 1.5, centre.y() + h));
    p.drawLine(QPointF(centre.x() + h / 1.5, centre.y() - h), QPointF(centre.x() + h / 1.5, centre.y() + h));
    p.drawLine(QPointF(centre.x() - h / 1.5, centre.y()), QPointF(centre.x() + h / 1.5, centre.y()));
}

void drawPlan(QPainter& p, Vessel vessel)
{
    switch (vessel) {
    case Vessel::Cruise:
        fill(p, planHull(10, 390, 40, 120, 310), HullFill);
        block(p, QRectF(40, 52, 280, 56), Structure, 10);
        block(p, QRectF(190, 66, 40, 28), Detail);
        block(p, QRectF(120, 70, 30, 20), HullFill, 8);
        // This gives windows along both sides at x 60, 84, … 276, ten per side.
        for (double x = 60; x < 300; x += 24) {
            block(p, QRectF(x, 44, 16, 6), Detail, 1);
            block(p, QRectF(x, 110, 16, 6), Detail, 1);
        }
        break;
    case Vessel::Tanker:
        fill(p, planHull(10, 390, 35, 125, 330), HullFill);
        block(p, QRectF(20, 47, 55, 66), Structure);
        block(p, QRectF(30, 70, 16, 20), HullFill, 6);
        p.setPen(QPen(Outline, 2));
        p.drawLine(QPointF(80, 80), QPointF(350, 80));
        p.drawLine(QPointF(200, 50), QPointF(200, 110));
        // Six circles, at x 100 to 300 and 40 units apart.
        for (double x = 100; x < 340; x += 40)
            p.drawEllipse(QPointF(x, 62), 6, 6);
        break;
    case Vessel::Offshore:
        fill(p, planHull(40, 370, 45, 115, 300), HullFill);
        block(p, QRectF(50, 55, 190, 50), HullFill, 1);
        block(p, QRectF(255, 55, 55, 50), Structure);
        helideck(p, QPointF(335, 80), 20);
        break;
    case Vessel::Platform:
        block(p, QRectF(120, 2, 160, 156), HullFill, 2);
        for (const QPointF& leg : {QPointF(135, 17), QPointF(265, 17), QPointF(135, 143), QPointF(265, 143)})
            block(p, QRectF(leg.x() - 10, leg.y() - 10, 20, 20), Structure, 10);
        block(p, QRectF(180, 60, 40, 40), Structure, 1);
        // The cross uses the outline pen that the preceding block left on the painter.
        p.drawLine(QPointF(180, 60), QPointF(220, 100));
        p.drawLine(QPointF(220, 60), QPointF(180, 100));
        helideck(p, QPointF(250, 125), 18);
        break;
    case Vessel::Unknown:
        break;
    }
}

void drawSide(QPainter& p, Vessel vessel)
{
    switch (vessel) {
    case Vessel::Cruise:
        // The superstructure is painted before the hull, so the hull's deck edge lies over its
        // foot.
        block(p, QRectF(110, 18, 30, 24), Structure, 4);
        block(p, QRectF(40, 40, 290, 50), Structure, 6);
        p.setPen(QPen(Detail, 2));
        for (double y = 52; y < 90; y += 12)
            p.drawLine(QPointF(50, y), QPointF(320, y));
        fill(p, sideHull(10, 390, 90, 78, 132), HullFill);
        break;
    case Vessel::Tanker:
        block(p, QRectF(30, 18, 16, 20), Structure, 2);
        block(p, QRectF(20, 36, 55, 50), Structure, 2);
        fill(p, sideHull(10, 390, 86, 80, 135), HullFill);
        p.setPen(QPen(Outline, 2));
        p.drawLine(QPointF(80, 82), QPointF(370, 79));
        break;
    case Vessel::Offshore:
        p.setPen(QPen(Outline, 2));
        p.drawLine(QPointF(290, 18), QPointF(290, 46));
        block(p, QRectF(255, 45, 70, 34), Structure, 3);
        fill(p, sideHull(40, 370, 92, 72, 128), HullFill);
        break;
    case Vessel::Platform:
        p.setPen(QPen(Outline, 3));
        for (double x : {100.0, 170.0, 230.0, 300.0})
            p.drawLine(QPointF(x, 68), QPointF(x, 155));
        block(p, QRectF(80, 50, 240, 20), HullFill, 1);
        {
            QPainterPath derrick;
            derrick.moveTo(180, 50);
            derrick.lineTo(200, 6);
            derrick.lineTo(220, 50);
            fill(p, derrick, Structure);
        }
        break;
    case Vessel::Unknown:
        break;
    }
    // The waterline at y 110 is painted last, so it runs across the hull and the platform legs.
    p.setPen(QPen(Detail, 2));
    p.drawLine(QPointF(0, 110), QPointF(Sheet.width(), 110));
}
} // namespace

QString VesselPicture::filePath(const QString& vessel, const QString& view)
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QStringLiteral("/images/vessel_") + vessel
                                    + view);
}

QPixmap VesselPicture::load(const QString& vessel, const QString& view)
{
    const QString path = filePath(vessel, view);
    // A file that exists but cannot be read falls back to the drawn picture, the same as a missing
    // file.
    if (QFileInfo::exists(path)) {
        QPixmap picture(path);
        if (!picture.isNull())
            return picture;
    }
    return draw(vessel, view);
}

void VesselPicture::showIn(QLabel* label, const QString& vessel, const QString& view)
{
    if (!label)
        return;
    const QPixmap picture = load(vessel, view);
    // Clearing removes a picture left over from an earlier vessel.
    if (picture.isNull())
        label->clear();
    else
        label->setPixmap(picture);
}

QPixmap VesselPicture::draw(const QString& vessel, const QString& view)
{
    const Vessel kind = vesselOf(vessel);
    const bool transducerPlan = view == QLatin1String(TransducerPlanView);
    const bool side = view == QLatin1String(SideView);
    // A view that matches none of the three file endings also gives a null pixmap. The transducer
    // plan uses the plan drawing.
    if (kind == Vessel::Unknown || (!transducerPlan && !side && view != QLatin1String(PlanView)))
        return QPixmap();
    QImage image(transducerPlan ? QSize(431, 421) : QSize(411, 171), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (transducerPlan) {
        // Bow up, centred between the connector buttons laid over it and
        // widened so that the side connectors sit at the hull.
        p.translate(213, 204);
        // These transforms act on each point in reverse order. The sheet centre (200, 80) lands at
        // (213, 204). The Cruise bow tip (390, 80) becomes (190, 0), is scaled to (180.5, 0),
        // rotated to (0, -180.5) and lands at (213, 23.5), straight above the centre. The hull
        // side at y 40 ends 64 units left of the centre.
        p.rotate(-90);
        p.scale(0.95, 1.6);
        p.translate(-Sheet.width() / 2, -Sheet.height() / 2);
    } else {
        // Other views leave a margin around the sheet instead of rotating it.
        p.translate(5, 5);
    }
    if (side)
        drawSide(p, kind);
    else
        drawPlan(p, kind);
    p.end();
    return QPixmap::fromImage(image);
}
