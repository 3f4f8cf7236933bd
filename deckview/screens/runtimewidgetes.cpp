/*
 * Builds the echogram area of one runtime page and keeps it at its holder's size. init reads the
 * page's runtime screen setup and creates the views with their sources from it. It links the
 * readout font size and, on page C, the split direction and the press that selects a view, then
 * hands the views to a grid that changeLayout refills whenever the direction or a source changes.
 * The paint, show and resize handlers all end in fillParent, which resizes only when the size
 * differs from the parent's.
 */
#include "screens/runtimewidgetes.h"

#include "binding/esdatainfoclass.h"
#include "binding/setuppropertyinfo.h"
#include "screens/singlees_transducerruntimewidget.h"
#include "settings/esdataclass.h"
#include "settings/eslocalsetup.h"
#include "settings/esotherlocalsettings.h"
#include "settings/esruntimescreensetup.h"

#include <QDebug>
#include <QGridLayout>

RuntimeWidgetES::RuntimeWidgetES(QWidget* parent) : QWidget(parent)
{
    setAccessibleDescription(QStringLiteral("ExcludeFromCL_G"));
}

void RuntimeWidgetES::init(const QString& page)
{
    ESLocalSetup* local = ESDataClass::instance()->getESLocalSetup();
    // The setup is first looked up as a property named after the page, such as
    // RuntimeScreenSetupA, and the accessor is used when that yields none; it must be set before
    // the loop below, because getSources reads it.
    const QByteArray property = (QStringLiteral("RuntimeScreenSetup") + page).toLatin1();
    m_runtime_screen_setup = local->property(property.constData()).value<ESRuntimeScreenSetup*>();
    if (!m_runtime_screen_setup)
        m_runtime_screen_setup = local->getRuntimeScreenSetup(page);

    const bool split_page = page == QLatin1String("C");
    // Only page C is split, so pages A and B get one view and the layout type None, at which
    // changeLayout stops after the first view.
    m_echogram_count = split_page ? 2 : 1;
    m_layout_type = split_page ? QStringLiteral("Vertical") : QStringLiteral("None");
    for (int i = 0; i < m_echogram_count; ++i)
        m_echograms.append(new SingleES_TransducerRuntimeWidget(page, getSources(i), this));

    ESDataInfoClass* infos = ESDataInfoClass::instance();
    const QString object = QStringLiteral("RuntimeScreenSetup") + page;
    if (SetupPropertyInfo* font = infos->getSetupPropertyInfo(QStringLiteral("ls"), QStringLiteral("DigitalFontSize"), object))
        connect(font, &PropertyInfo::valueChanged, this, &RuntimeWidgetES::changeFontSize);

    if (page == QLatin1String("A") || page == QLatin1String("B")) {
        m_echograms.first()->setEchogramSource(page == QLatin1String("A") ? 0 : 1);
        m_echograms.first()->setFrameShape(QFrame::NoFrame);
    } else if (split_page) {
        if (SetupPropertyInfo* split =
                infos->getSetupPropertyInfo(QStringLiteral("ls"), QStringLiteral("EchogramSplit"), object))
            connect(split, &PropertyInfo::valueChanged, this, &RuntimeWidgetES::setLayout_type);
        ESOtherLocalSettings* other = local->getOtherLocalSettings();
        for (int i = 0; i < 2; ++i) {
            SingleES_TransducerRuntimeWidget* view = m_echograms.at(i);
            view->setEchogramSource(i);
            view->setFrameLineWidth(4);
            // The view whose index equals the stored selected connector starts with the box frame;
            // the lambda carries the view's index so a press can move the frame.
            view->setFrameShape(i == other->getSelectedConnectorOnRuntimeScreen() ? QFrame::Box : QFrame::NoFrame);
            connect(view, &SingleES_TransducerRuntimeWidget::echogramPressed, this,
                    [this, i](int source) { selectEchogram(i, source); });
        }
    }

    m_grid_layout = new QGridLayout;
    m_grid_layout->setSpacing(10);
    m_grid_layout->setContentsMargins(0, 0, 0, 0);
    // No size constraint, so the layout imposes no size on the widget; fillParent decides it.
    m_grid_layout->setSizeConstraint(QLayout::SetNoConstraint);
    setLayout(m_grid_layout);
    changeLayout();
}

// A press on a view of the split page selects it: its index is stored and
// only that view keeps the box frame.
void RuntimeWidgetES::selectEchogram(int index, int source)
{
    ESOtherLocalSettings* other = ESDataClass::instance()->getESLocalSetup()->getOtherLocalSettings();
    other->setSelectedConnectorOnRuntimeScreen(source);
    for (int i = 0; i < m_echograms.size(); ++i)
        m_echograms.at(i)->setFrameShape(i == index ? QFrame::Box : QFrame::NoFrame);
}

int RuntimeWidgetES::getSources(int index)
{
    // Without a setup the index is its own source; index 1 reads the second echogram setting and
    // any other index the first, with a debug message for indices other than 0.
    if (!m_runtime_screen_setup)
        return index;
    if (index == 1)
        return m_runtime_screen_setup->getEchogram2();
    if (index != 0)
        qDebug() << "Bug in RuntimeWidgetES::getSources, needs to be fixed";
    return m_runtime_screen_setup->getEchogram1();
}

void RuntimeWidgetES::changeLayout()
{
    if (m_echogram_count < 1 || !m_grid_layout)
        return;
    for (SingleES_TransducerRuntimeWidget* view : m_echograms) {
        m_grid_layout->removeWidget(view);
        view->setEnabled(false);
        view->hide();
    }
    // All views were taken out, disabled and hidden first, so only the first m_echogram_count come
    // back. Vertical puts them side by side in row 0, any other type stacks them in column 0, and
    // None keeps only the first.
    for (int j = 0; j < m_echogram_count && j < m_echograms.size(); ++j) {
        SingleES_TransducerRuntimeWidget* view = m_echograms.at(j);
        view->setEnabled(true);
        view->show();
        if (m_layout_type == QLatin1String("Vertical"))
            m_grid_layout->addWidget(view, 0, j);
        else
            m_grid_layout->addWidget(view, j, 0);
        if (m_layout_type == QLatin1String("None"))
            break;
    }
}

void RuntimeWidgetES::setLayout_type(QString layout_type)
{
    m_layout_type = layout_type;
    changeLayout();
}

void RuntimeWidgetES::setEchogramSources(int channel_image_index, QString value)
{
    if (channel_image_index >= 0 && channel_image_index < m_echograms.size()) {
        // The source is the second space-separated word minus one, so a second word of 2 selects
        // source 1; fewer than two words leave the source unchanged, and the grid is refilled in
        // every case.
        const QStringList words = value.split(QLatin1Char(' '));
        if (words.size() > 1)
            m_echograms.at(channel_image_index)->setEchogramSource(words.at(1).toInt() - 1);
    } else {
        qDebug() << "Bug in RuntimeWidgetES::setEchogramSources, needs to be fixed";
    }
    changeLayout();
}

void RuntimeWidgetES::changeFontSize(QString font_size)
{
    for (SingleES_TransducerRuntimeWidget* view : m_echograms)
        view->changeFontSize(font_size);
}

void RuntimeWidgetES::fillParent()
{
    if (parentWidget() && size() != parentWidget()->size())
        resize(parentWidget()->size());
}

void RuntimeWidgetES::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    fillParent();
}

void RuntimeWidgetES::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fillParent();
}

// Every second resize event follows the parent, so that the widget's own
// resize does not answer itself.
void RuntimeWidgetES::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The toggle starts true, so the first resize event flips it to false and follows the parent,
    // and the second only flips it back.
    m_resize_toggle = !m_resize_toggle;
    if (!m_resize_toggle)
        fillParent();
}
