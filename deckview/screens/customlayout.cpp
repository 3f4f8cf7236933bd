/*
 * Scales a screen tree drawn for one design size to the window it is shown in. On each resize the
 * container first recomputes three static factors from its size against its base size, then places
 * every recorded descendant again from base values. Those values are captured once, at the first
 * layout that finds descendants, into three parallel lists (widget, position, font size), with
 * each widget's size kept in its own baseSize. At that first layout it also applies the scroll bar
 * style, finger scrolling and the current theme. Later layouts leave the geometry and font of
 * widgets placed by system containers alone and shrink those inside the runtime setup preview
 * further. Theme signals set a colour name as a dynamic property on the recorded widgets and
 * repolish them.
 */
#include "customlayout.h"

#include "widgets/displayscale.h"
#include "widgets/themecolorsingleton.h"

#include <QFontInfo>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScroller>
#include <QScrollerProperties>
#include <QStyle>

#include <algorithm>
#include <cmath>

const char* const CustomLayout::ExcludeDescription = "ExcludeFromCL";
const char* const CustomLayout::ExcludeGeometryDescription = "ExcludeFromCL_G";
const char* const CustomLayout::RuntimeSetupDescription = "Runtime Setup Screen";

// Shared by every instance and read through the static getters; they stay at 1.0 until the first
// updateScale that sees positive sizes.
double CustomLayout::m_width_scale = 1.0;
double CustomLayout::m_height_scale = 1.0;
double CustomLayout::m_scale = 1.0;

namespace {

// The runtime page preview inside the runtime screen setup is drawn at
// 500 x 360 of its 800 x 480 design.
constexpr double PreviewWidthFactor = 0.625;
constexpr double PreviewHeightFactor = 0.75;
// How many parent steps isInRuntimeSetupScreen walks up looking for the preview marker; a marker
// further up is not found.
constexpr int PreviewAncestorLevels = 6;

QString number(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

// setupLayout already runs here, before any resize, using the static factors as they stand, which
// another instance may have set.
CustomLayout::CustomLayout(QWidget* parent, QSize baseSize)
    : QWidget(parent)
{
    setBaseSize(baseSize);
    setupLayout();
    // Both theme signals reach only the widgets recorded in m_children.
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged,
            this, &CustomLayout::setColorTheme);
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::previewColorChanged,
            this, &CustomLayout::setPreviewColorTheme);
}

CustomLayout::~CustomLayout() = default;

double CustomLayout::widthScale()
{
    return m_width_scale;
}

double CustomLayout::heightScale()
{
    return m_height_scale;
}

double CustomLayout::scale()
{
    return m_scale;
}

// The scale must be updated first, because setupLayout reads the new static factors.
void CustomLayout::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateScale();
    setupLayout();
}

void CustomLayout::updateScale()
{
    const QSize base = baseSize();
    // A zero or negative size would give a zero or infinite factor, so the previous factors are
    // kept instead.
    if (base.width() <= 0 || base.height() <= 0 || width() <= 0 || height() <= 0)
        return;
    // Example: a 1024 x 600 window on an 800 x 480 base gives a width factor of 1.28, a height
    // factor of 1.25 and a scale of 1.25.
    m_width_scale = double(width()) / base.width();
    m_height_scale = double(height()) / base.height();
    m_scale = std::min(m_width_scale, m_height_scale);
    // The widget library reads the same factors through its own holder.
    DisplayScale::setLayoutSize(QSize(int(std::lround(m_width_scale * DisplayScale::baseSize().width())),
                                      int(std::lround(m_height_scale * DisplayScale::baseSize().height()))));
}

void CustomLayout::setupLayout()
{
    // Recording happens at the first layout that records any descendant; while none is recorded
    // the lists stay empty and every later layout tries again. Once recorded, descendants added
    // afterwards are never recorded.
    if (m_base_positions.isEmpty())
        initializeChildrenBasePropertiesContainers();
    // Rebuilt on every layout so the bar width, border and radius follow the current width factor.
    const QString style = scrollBarStyle(m_width_scale, true);
    // Index i is the same in all three lists, because initializeChildrenBasePropertiesContainers
    // appends to them together.
    for (int i = 0; i < m_children.size(); ++i) {
        QWidget* widget = m_children.at(i);
        // A recorded widget deleted since then leaves a null QPointer; it is skipped, but its slot
        // stays so the indexes remain aligned.
        if (!widget)
            continue;
        scaleWidget(i);
        // Applied again on every layout, so a short content is widened to the area's new width.
        if (auto* area = qobject_cast<QScrollArea*>(widget))
            applyScrollAreaRule(area, style);
    }
}

void CustomLayout::initializeChildrenBasePropertiesContainers()
{
    // findChildren searches recursively, so nested widgets are recorded too, each scaled from its
    // own position relative to its parent.
    const QList<QWidget*> descendants = findChildren<QWidget*>();
    if (descendants.isEmpty())
        return;
    const QString style = scrollBarStyle(m_width_scale, false);
    for (QWidget* widget : descendants) {
        // Excluded widgets are not recorded: their focus policy, geometry, font and theme property
        // are never touched.
        if (widget->accessibleDescription() == QLatin1String(ExcludeDescription))
            continue;
        // No recorded widget takes keyboard focus; scaleWidget sets this again on every layout.
        widget->setFocusPolicy(Qt::NoFocus);
        // The widget's own baseSize holds its design size and scaleWidget reads it back, so any
        // other code that changes a recorded widget's baseSize changes its scaled size.
        widget->setBaseSize(widget->size());
        m_children.append(widget);
        m_base_positions.append(widget->pos());
        // Stored as whole points, truncated, so a 10.5 pt font is kept as 10.
        m_base_point_sizes.append(int(QFontInfo(widget->font()).pointSizeF()));
        if (auto* area = qobject_cast<QScrollArea*>(widget))
            applyScrollAreaRule(area, style);
        // QScrollArea derives from QAbstractScrollArea, so plain scroll areas get both the style
        // rule and finger scrolling, while other scroll views such as lists get only finger
        // scrolling.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
            enableScrollingUsingGestures(area);
    }
    // Widgets made before the first layout show the theme in force at once.
    const QString colorName = CustomColorDefinitions::getColorNameFromEnum(ThemeColorSingleton::instance()->getColorEnum());
    for (QWidget* widget : qAsConst(m_children))
        applyThemeProperty(widget, colorName);
}

// Geometry and font from the stored base values, never from the current ones.
void CustomLayout::scaleWidget(int index)
{
    // Called only for non-null entries, because setupLayout skips the null ones.
    QWidget* widget = m_children.at(index);
    // Widgets placed by their container keep their geometry and font; only the focus policy below
    // is applied to them.
    if (!isPlacedByContainer(widget)) {
        const bool preview = isInRuntimeSetupScreen(widget);
        const double fx = preview ? PreviewWidthFactor : 1.0;
        const double fy = preview ? PreviewHeightFactor : 1.0;
        QFont font = widget->font();
        // Points become pixels at 4/3 (96 pixels per inch over 72 points per inch), then are
        // scaled by the smaller factor and the preview width factor. Example: 12 pt at scale 1.25
        // gives 20 px; inside the preview, 12 x 1.25 x 0.625 x 4/3 = 12.5, truncated to 12.
        const int pixels = int(m_base_point_sizes.at(index) * m_scale * fx * 4.0 / 3.0);
        // Kept at one pixel or more, because setPixelSize takes only positive sizes.
        font.setPixelSize(std::max(1, pixels));
        widget->setFont(font);
        // Widgets marked with ExcludeFromCL_G get the font only.
        if (widget->accessibleDescription() != QLatin1String(ExcludeGeometryDescription)) {
            const QPoint base = m_base_positions.at(index);
            const QSize baseSize = widget->baseSize();
            // Each value is truncated separately. Example: base (100, 50, 200 x 40) at factors
            // 1.28 x 1.25 gives (128, 62, 256 x 50).
            widget->setGeometry(int(base.x() * m_width_scale * fx), int(base.y() * m_height_scale * fy),
                                int(baseSize.width() * m_width_scale * fx),
                                int(baseSize.height() * m_height_scale * fy));
        }
    }
    // This also runs for container-placed widgets.
    widget->setFocusPolicy(Qt::NoFocus);
}

QString CustomLayout::scrollBarStyle(double w, bool blankBetweenRules)
{
    // Width, border and radius scale with the width factor only. At w = 1.25 the bar is 20 px
    // wide, with a 1.25 px border and a 6.25 px radius.
    return QStringLiteral("QScrollBar:vertical {background:rgb(186, 186, 186); width:") + number(16 * w)
        + QStringLiteral("px; border:") + number(w) + QStringLiteral("px solid rgb(140, 140, 140); border-radius:")
        + number(5 * w) + QStringLiteral("px;}") + (blankBetweenRules ? QStringLiteral(" ") : QString())
        + QStringLiteral("QScrollBar::handle:vertical {background: rgb(84, 84, 84); min-height: 0px; border:")
        + number(w) + QStringLiteral("px solid rgb(121, 121, 121); border-radius:") + number(5 * w)
        + QStringLiteral("px;}");
}

// A content shorter than its area spans the area's width, so its rows do
// not end short of a scroll bar that is never shown.
void CustomLayout::applyScrollAreaRule(QScrollArea* area, const QString& style)
{
    // Runs both at recording and on every layout, so the frame and style are set again each time.
    area->setFrameShape(QFrame::NoFrame);
    area->setStyleSheet(style);
    QWidget* content = area->widget();
    // Only a content shorter than its area is widened, and its height is kept. A taller content
    // keeps its width.
    if (content && content->height() < area->height())
        content->resize(area->width(), content->height());
}

// On the touch screen a drag with a finger scrolls.
void CustomLayout::enableScrollingUsingGestures(QAbstractScrollArea* area)
{
    QWidget* viewport = area->viewport();
    // A press-and-drag with the left button on the viewport drives the scroller.
    QScroller::grabGesture(viewport, QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(viewport);
    QScrollerProperties properties = scroller->scrollerProperties();
    // Overshoot is turned off in both directions, so the content stops at its ends rather than
    // springing past them.
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    scroller->setScrollerProperties(properties);
}

bool CustomLayout::isInRuntimeSetupScreen(const QWidget* widget)
{
    // The search starts at the parent, so a widget carrying the marker counts only for its
    // descendants, and only within PreviewAncestorLevels steps.
    const QWidget* ancestor = widget->parentWidget();
    for (int level = 0; ancestor && level < PreviewAncestorLevels; ++level) {
        if (ancestor->accessibleDescription() == QLatin1String(RuntimeSetupDescription))
            return true;
        ancestor = ancestor->parentWidget();
    }
    return false;
}

// The system tiles and menus place their own children.
bool CustomLayout::isPlacedByContainer(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return false;
    // inherits compares class names through the meta-object, so it finds these containers only if
    // they declare Q_OBJECT.
    if (parent->inherits("SystemMenuWidgetContainer") || parent->inherits("SystemSetupWidgetContainer"))
        return true;
    // A widget three levels below a menu container also counts as placed by it, whatever the two
    // parents in between are.
    const QWidget* grandparent = parent->parentWidget();
    const QWidget* greatGrandparent = grandparent ? grandparent->parentWidget() : nullptr;
    return greatGrandparent && greatGrandparent->inherits("SystemMenuWidgetContainer");
}

void CustomLayout::applyThemeProperty(QWidget* widget, const QString& colorName)
{
    widget->setProperty("ThemeColor", colorName);
    // A change to a dynamic property alone does not restyle the widget; unpolish followed by
    // polish makes the style sheet evaluate rules that select on ThemeColor again.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void CustomLayout::setColorTheme(enum_ColorPalette color_enum)
{
    const QString colorName = CustomColorDefinitions::getColorNameFromEnum(color_enum);
    for (QWidget* widget : qAsConst(m_children)) {
        // Entries for deleted widgets are null and are skipped.
        if (widget)
            applyThemeProperty(widget, colorName);
    }
}

void CustomLayout::setPreviewColorTheme(enum_ColorPalette color_enum)
{
    const QString colorName = CustomColorDefinitions::getColorNameFromEnum(color_enum);
    for (QWidget* widget : qAsConst(m_children)) {
        // The visibility check is made at signal time, so widgets shown later keep the colour they
        // had.
        if (widget && widget->isVisible())
            applyThemeProperty(widget, colorName);
    }
}
