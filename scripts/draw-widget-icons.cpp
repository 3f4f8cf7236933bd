// Draws the display widgets' icons (our own, simple shapes) as PNG files
// with alpha into the folder given as the only argument. Build and run:
//   g++ -std=c++17 -fPIC scripts/draw-widget-icons.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/draw-icons
//   QT_QPA_PLATFORM=offscreen /tmp/draw-icons deckview/widgets/Resources

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

// The image is premultiplied ARGB cleared to transparent, so unpainted pixels keep alpha 0. The
// painter is ended before saving so that all painting is finished. The return value of save is not
// checked.
void save(const QString& folder, const QString& name, QSize size, const std::function<void(QPainter&)>& draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    image.save(QDir(folder).filePath(name), "PNG");
}

// Draws in a 128 by 128 space: a filled circle inset by 6 with a 5-pixel white outline, and the
// sign in bold white, centred on the whole square.
void badge(QPainter& p, const QColor& fill, const QString& sign)
{
    p.setPen(QPen(Qt::white, 5));
    p.setBrush(fill);
    p.drawEllipse(QRectF(6, 6, 116, 116));
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(84);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 128, 128), Qt::AlignCenter, sign);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // With no argument the icons go to the current folder. mkpath creates any missing parent
    // folders and succeeds if the folder already exists.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    // Shift: a hollow upward arrow.
    save(folder, "arrow.png", QSize(96, 96), [](QPainter& p) {
        // 96 by 96 arrow: the tip is at (48,8), the head spans x 8 to 88 at y 50, and the shaft
        // spans x 32 to 64 down to y 88. NoBrush leaves it hollow.
        QPainterPath arrow;
        arrow.moveTo(48, 8);
        arrow.lineTo(88, 50);
        arrow.lineTo(64, 50);
        arrow.lineTo(64, 88);
        arrow.lineTo(32, 88);
        arrow.lineTo(32, 50);
        arrow.lineTo(8, 50);
        arrow.closeSubpath();
        p.setPen(QPen(QColor(30, 30, 30), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arrow);
    });

    // Backspace: a left-pointing tag with a cross in it.
    save(folder, "delArrow.png", QSize(128, 96), [](QPainter& p) {
        // 128 by 96 tag: the point is at (6,48) and the body spans x 40 to 120, y 12 to 84. The
        // two crossing lines lie inside it, between 62 and 98.
        QPainterPath tag;
        tag.moveTo(6, 48);
        tag.lineTo(40, 12);
        tag.lineTo(120, 12);
        tag.lineTo(120, 84);
        tag.lineTo(40, 84);
        tag.closeSubpath();
        p.setPen(QPen(QColor(30, 30, 30), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tag);
        p.drawLine(QPointF(62, 30), QPointF(98, 66));
        p.drawLine(QPointF(98, 30), QPointF(62, 66));
    });

    // The three badges share one shape and differ only in fill colour and sign.
    save(folder, "question.png", QSize(128, 128), [](QPainter& p) { badge(p, QColor(40, 110, 200), "?"); });
    save(folder, "information.png", QSize(128, 128), [](QPainter& p) { badge(p, QColor(40, 110, 200), "i"); });
    save(folder, "exclamation.png", QSize(128, 128), [](QPainter& p) { badge(p, QColor(215, 60, 40), "!"); });

    // Warning: a yellow triangle with "!".
    save(folder, "warning.png", QSize(128, 128), [](QPainter& p) {
        // The triangle fills nearly the whole 128 square. The rounded bar and the dot below it,
        // both in the outline colour with no pen, form the "!".
        QPainterPath triangle;
        triangle.moveTo(64, 8);
        triangle.lineTo(122, 116);
        triangle.lineTo(6, 116);
        triangle.closeSubpath();
        p.setPen(QPen(QColor(40, 40, 40), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(240, 200, 30));
        p.drawPath(triangle);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40));
        p.drawRoundedRect(QRectF(57, 40, 14, 46), 6, 6);
        p.drawEllipse(QRectF(56, 92, 16, 16));
    });

    // The display tile: a screen outline on a dark plate, lit green when selected.
    for (const bool selected : { false, true }) {
        save(folder, selected ? "display_selected.png" : "display_not_selected.png", QSize(240, 160),
             [selected](QPainter& p) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(selected ? QColor(30, 90, 40) : QColor(50, 50, 50));
                 p.drawRect(QRectF(0, 0, 240, 160));
                 p.setPen(QPen(selected ? QColor(82, 255, 96) : QColor(150, 150, 150), 6));
                 p.setBrush(QColor(15, 15, 15));
                 p.drawRoundedRect(QRectF(30, 20, 180, 110), 8, 8);
                 // A short line under the screen outline, drawn with the same pen colour.
                 p.drawLine(QPointF(100, 145), QPointF(140, 145));
             });
    }
    return 0;
}
