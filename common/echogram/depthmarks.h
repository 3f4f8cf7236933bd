#pragma once

#include <QColor>
#include <QLine>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QPainter;
class QWidget;

// The depth scale of an echogram: tick lines at fixed depth steps along both
// vertical edges and depth labels beside the right-hand ticks. The steps
// depend only on the range shown (a whole number in the depth unit), from a
// fixed table. Works on a parent widget (its size, its labels) or, for
// printed pages, on an area given with setParentRect().
class DepthMarks : public QObject
{
    Q_OBJECT
public:
    explicit DepthMarks(QWidget* parent, QObject* owner = nullptr);
    ~DepthMarks() override;

    void setDepth_range(const double& range);
    double depth_range() const { return m_depth_range; }
    void resizeDepthMarks();
    void setParentRect(const QRect& rect);
    void setVisible(bool visible) { m_visible = visible; }
    bool visible() const { return m_visible; }
    void setThemeColor(const QColor& colour);

    int getPixelHeightOfDepth(double depth) const;
    double getDepthOfScalePoint(int i) const;
    void drawMarkLines(QPainter* painter);
    void showDepthMarks(QPainter* painter) { drawMarkLines(painter); }
    void drawLinesAndLabelsForPrinting(QPainter* painter, int range, int left, int width, int height, int fontPixels,
                                       const QString& unit);

    QList<QPoint> rightPoints() const { return m_right_points; }
    QList<QLine> rightLines() const { return m_right_lines; }
    QList<QLine> leftLines() const { return m_left_lines; }
    QList<QLabel*> rightLabels() const { return m_right_labels; }
    int labelStep() const { return m_label_step; }
    int labelFontSize() const { return m_label_font_size; }

private:
    void fillTables();
    void updateScale();
    void generateDepthScalePoints();
    void createDepthLabels();
    void deleteLabels();
    QString depthText(double depth) const;
    QList<double> pointsOfRange() const;

    QWidget* m_parent;
    QRect m_area;
    double m_depth_range = 500.0;
    bool m_visible = false;
    QColor m_theme_colour{82, 255, 96};
    QString m_theme_colour_name = QStringLiteral("Bright_Green");
    double m_base_width = 628.0;
    double m_base_height = 500.0;
    double m_size_factor = 1.0;
    int m_base_font_size = 30;
    int m_label_font_size = 30;
    QMap<int, QList<double>> m_scale_points;
    QMap<int, int> m_label_steps;
    int m_label_step = 2;
    QList<QPoint> m_right_points;
    QList<QPoint> m_left_points;
    QList<QLine> m_right_lines;
    QList<QLine> m_left_lines;
    QList<QLabel*> m_right_labels;
};
