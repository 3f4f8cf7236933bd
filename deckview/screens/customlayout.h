#pragma once

#include "widgets/customcolordefinitions.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

class QAbstractScrollArea;
class QScrollArea;

// The container between the main window and every screen in it. The screens
// are drawn for one design size with absolute positions; whenever the
// container is resized it places, sizes and sets the font of every
// descendant in proportion, from the values each had at the first layout, so
// that repeated resizes never drift. It also hands the theme colour to every
// descendant as the dynamic property "ThemeColor", which the theme rules of
// the style sheets select on.
class CustomLayout : public QWidget
{
    Q_OBJECT
public:
    CustomLayout(QWidget* parent, QSize baseSize);
    ~CustomLayout() override;

    // Window size against design size; read by drawing and layout code that
    // sizes things itself. One layout exists, so these describe the window.
    static double widthScale();
    static double heightScale();
    // The smaller of the two: fonts and square things.
    static double scale();

    // Accessible descriptions read by the layout.
    static const char* const ExcludeDescription;          // not managed at all
    static const char* const ExcludeGeometryDescription;  // font only
    static const char* const RuntimeSetupDescription;     // shrunk preview

public slots:
    void setColorTheme(enum_ColorPalette color_enum);
    // Only the widgets visible now; hidden ones keep their colour until the
    // next setColorTheme.
    void setPreviewColorTheme(enum_ColorPalette color_enum);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateScale();
    void setupLayout();
    void initializeChildrenBasePropertiesContainers();
    void scaleWidget(int index);
    void applyThemeProperty(QWidget* widget, const QString& colorName);

    static QString scrollBarStyle(double w, bool blankBetweenRules);
    static void applyScrollAreaRule(QScrollArea* area, const QString& style);
    static void enableScrollingUsingGestures(QAbstractScrollArea* area);
    static bool isInRuntimeSetupScreen(const QWidget* widget);
    static bool isPlacedByContainer(const QWidget* widget);

    static double m_width_scale;
    static double m_height_scale;
    static double m_scale;

    // Parallel lists, one entry per managed widget, filled once. A widget
    // deleted later only leaves a null entry behind.
    QList<QPointer<QWidget>> m_children;
    QList<QPoint> m_base_positions;
    QList<int> m_base_point_sizes;
};
