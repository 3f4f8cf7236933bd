/*
 * Sets up the images and palettes shared by echogram drawings, binds to a channel buffer and
 * detects changes of depth unit.
 */
#include "echogram/abstractechogramdrawingwidget.h"

#include "echogram/multiplees_transducersbuffer.h"
#include "settings/esdataclass.h"
#include "settings/esoptionssetup.h"
#include "settings/essetup.h"

// The images match the default picture size of 600 by 500. The column image is a single indexed
// column of that height.
AbstractEchogramDrawingWidget::AbstractEchogramDrawingWidget(QWidget* parent)
    : QFrame(parent), m_color_tables(ESDataClass::instance()->getEchoSounderColorTables()),
      m_rgb_image(600, 500, QImage::Format_RGB32), m_column_image(1, 500, QImage::Format_Indexed8),
      m_indexed_image(600, 500, QImage::Format_Indexed8)
{
    setAccessibleDescription(QStringLiteral("ExcludeFromCL"));
    // Qt does not erase the background before painting, so each paint must cover the whole frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AbstractEchogramDrawingWidget::setEchogramSource(int channel)
{
    m_channel = channel;
    // Without channel data, the previous buffer stays bound.
    if (MultipleES_TransducersBuffer* buffers = ESDataClass::instance()->getChannels_data())
        m_buffer = buffers->getBuffer(channel, m_buffer_key);
}

bool AbstractEchogramDrawingWidget::checkIfUnitChanged()
{
    // The options are looked up on the first call and then reused.
    if (!m_options)
        m_options = ESDataClass::instance()->getESSetup()->getSetupSetup()->getOptionsSetup();
    const auto unit = static_cast<enum_ScalesDepth>(m_options->getScalesDepth());
    if (unit == m_display_unit)
        return false;
    m_display_unit = unit;
    // A changed unit makes the range be set up again.
    m_range_initialised = false;
    return true;
}
