/*
 * Shows one transducer's echogram on a runtime page, with a depth readout, an info line, depth and
 * time marks and a shallow-alarm line. Settings and runtime values arrive as signals from the
 * settings singletons and property infos and change the widget's state. That state is passed as
 * signals to an EchogramRenderer, which runs with the MarksWidget on a low-priority thread of its
 * own. The renderer returns finished images that paintEvent draws under the overlays. A change of
 * range, time scale or reference first reshapes the picture already shown, so the view changes at
 * once, and then asks for a full re-render.
 */
#include "screens/singlees_transducerruntimewidget.h"

#include "binding/esdatainfoclass.h"
#include "binding/propertyinfo.h"
#include "binding/setuppropertyinfo.h"
#include "echogram/depthmarks.h"
#include "echogram/echogramrenderer.h"
#include "echogram/echosoundercolortables.h"
#include "echogram/markswidget.h"
#include "echogram/multiplees_transducersbuffer.h"
#include "echogram/timemarks.h"
#include "screens/customlayout.h"
#include "screens/mainwindowaccess.h"
#include "screens/runtimewidget.h"
#include "settings/esdataclass.h"
#include "settings/eslocalsetup.h"
#include "settings/esoptionssetup.h"
#include "settings/esruntime.h"
#include "settings/esruntimescreensetup.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estestscreensetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/rangevaluefromenumcalculator.h"
#include "settings/setuptree.h"
#include "settings/snrcalibrationsetup.h"
#include "widgets/outlinedtextlabel.h"
#include "widgets/themecolorsingleton.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QThread>
#include <QTimer>

#include <pthread.h>
#include <sched.h>

namespace {
// Text colour of the depth and info labels while there is no valid depth. setColorOfDepthLabels
// leaves this colour in place until a valid reading returns.
const QColor kInvalidDepthColour(255, 158, 0);
// Picture height that the pixel offset is measured against. changeDepthType computes the offset on
// this scale, and shiftShownPicture converts it back to the real picture height.
const int kPictureBaseHeight = 500;

// The number at the start of a display text ("12.5" or "12.5 m"); 0 when none.
double numberOf(const QString& text)
{
    return text.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toDouble();
}

// Selects the transducer settings object by number: 2 gives the second one, and any other value
// gives the first.
EsTransducerSetup* transducerSetup(int channel_number)
{
    // Follows the settings chain to the transducer-select object on each call, so the setup
    // objects must already exist when this runs.
    ESTransducerSelectSetup* select = ESDataClass::instance()->getESSetup()->getSetupSetup()->getTransducerSelectSetup();
    // Channel numbers other than 1 and 2 fall back to the first transducer instead of failing.
    return channel_number == 2 ? select->getTransducerSetup2() : select->getTransducerSetup1();
}

// The channel that pings, 1 or 2: every view of this product shows its columns.
int activeChannelNumber()
{
    // A sensor channel number of 1 maps to channel 2, and any other value maps to channel 1.
    return SetupTree::testScreen()->getSensorChannelNumber() == 1 ? 2 : 1;
}

// One row of the font-size table used by changeFontSize.
struct FontRow
{
    // Setting text matched exactly against the font-size value.
    const char* name;
    // Unscaled pixel size of the depth readout. rescaleDepthInfoLabels multiplies it by the layout
    // and runtime scales.
    int readout;
    // Unscaled pixel size of the info line. moveUnitButton also uses it to place the unit button.
    int info;
    // Left x of both labels. Larger fonts start further left so that the wider readout still fits.
    int x;
};
// Looked up by name in changeFontSize. A name not in this table leaves the previous sizes in
// place.
const FontRow kFontRows[] = {{"Small", 40, 15, 30}, {"Large", 52, 18, 22}, {"Very Large", 64, 21, 15},
                             {"Extra Large", 98, 24, 5}};
} // namespace

// The order of steps matters: the marks widget must exist before initializeRenderer hands it to
// the renderer, and the renderer must exist before connectSettings, because processNewData and the
// setter signals reach it.
SingleES_TransducerRuntimeWidget::SingleES_TransducerRuntimeWidget(const QString& page, int source, QWidget* parent)
    : AbstractEchogramDrawingWidget(parent), m_page(page)
{
    // m_channel counts from 0, so channel 0 reads TransducerSetup1 and DepthTransducerCh1 in
    // connectSettings.
    m_channel = source;
    // Only page "C" with source 1 goes without a unit button, and moveUnitButton returns early for
    // it.
    m_has_unit_button = !(page == QLatin1String("C") && source == 1);
    // Single-shot timer started by a press and stopped by the release, so only a press held for
    // 1.5 s raises the brightness.
    m_brightness_timer = new QTimer(this);
    m_brightness_timer->setSingleShot(true);
    m_brightness_timer->setInterval(1500);
    connect(m_brightness_timer, &QTimer::timeout, this, &SingleES_TransducerRuntimeWidget::increaseBrightnessLevel);

    // Starts with a 10-minute canvas, which slotChangeTimeRange replaces once a picture-speed
    // value arrives.
    m_time_marks = new TimeMarks(this, width(), height(), this);
    m_time_marks->setCanvas_time(10);
    m_time_marks->setThemeColor(m_theme_colour);
    m_depth_marks = new DepthMarks(this, this);
    // Starting depth scale used until slotChangeDepthRange supplies a real range.
    m_depth_marks->setDepth_range(500);
    m_depth_marks->setThemeColor(m_theme_colour);
    m_depth_marks->setVisible(true);

    m_depth_label = new OutlinedTextLabel(this);
    m_info_label = new OutlinedTextLabel(this);
    for (OutlinedTextLabel* label : {m_depth_label, m_info_label}) {
        // This accessible description marks both labels for other code to exclude. Nothing in this
        // file reads it.
        label->setAccessibleDescription(QStringLiteral("ExcludeFromCL"));
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setBackgroundColor(QColor(25, 25, 25, 190));
        label->show();
    }
    m_depth_label->setOutlineColor(Qt::black);
    m_depth_label->setOutlineWidth(2);
    m_info_label->setOutlineWidth(0);
    QFont info_font = m_info_label->font();
    info_font.setItalic(true);
    m_info_label->setFont(info_font);
    // Sizes the readout for the widest expected text so that its box does not jump as the digits
    // change.
    m_depth_label->adjustSizeToFitText(QStringLiteral("XXX.X"));
    // Each size change of the readout moves the info label below it, keeping the two labels
    // stacked.
    connect(m_depth_label, &OutlinedTextLabel::sizeAdjusted, this, &SingleES_TransducerRuntimeWidget::moveDepthInfoLables);
    rescaleDepthInfoLabels();

    // Created without a parent, because it is moved to the rendering thread and deleted when that
    // thread finishes.
    m_marks = new MarksWidget(source, 600, QSize(600, 500), 60);
    m_marks->startStopReceivingMarks(true);
    // Starts in the no-depth state, with the dashes shown in the invalid colour, until the first
    // valid reading arrives.
    depthValidityChanged(false);
    initializeRenderer();
    connectSettings();
}

SingleES_TransducerRuntimeWidget::~SingleES_TransducerRuntimeWidget()
{
    // An idle-priority thread can starve on a busy machine: the last repaint
    // runs at normal priority so that the view closes at once.
    setRenderingIdle(false);
    // quit only takes effect after the render call that is running finishes. The event loop then
    // processes the deleteLater calls for the renderer and the marks.
    m_rendering_thread->quit();
    if (!m_rendering_thread->wait(5000)) {
        // Destroying a running thread ends the program: a repaint that is
        // slow on a loaded machine is waited for to its end.
        qWarning() << "Echogram rendering thread still busy after 5000 ms";
        m_rendering_thread->wait();
    }
}

// Wires every source of settings and runtime data to the slots that follow. Each connection uses
// this widget as its context, so all of them end when the widget is destroyed.
void SingleES_TransducerRuntimeWidget::connectSettings()
{
    ESDataClass* data = ESDataClass::instance();
    // There are no buffers to connect to if the data class has not made them. New columns then
    // never reach the renderer.
    if (MultipleES_TransducersBuffer* buffers = data->getChannels_data())
        connect(buffers, &MultipleES_TransducersBuffer::sigES_NewData, this,
                &SingleES_TransducerRuntimeWidget::processNewData);
    // Only the pinging channel's range scales the picture: a change of the
    // other transducer's range (an unconnected one keeps its factory 200 m)
    // would give the columns of the one a scale they do not have.
    for (int channel_number : {1, 2})
        connect(transducerSetup(channel_number), &EsTransducerSetup::RangeChanged, this,
                [this, channel_number](int range_enum_index) {
                    // The check is made when the signal fires, so a later change of the pinging
                    // channel is honoured without reconnecting.
                    if (channel_number == activeChannelNumber())
                        slotChangeDepthRange(range_enum_index);
                });
    // When the pinging channel switches, the new channel's stored range is applied at once,
    // because no RangeChanged signal comes with the switch.
    connect(SetupTree::testScreen(), &ESTestScreenSetup::SensorChannelNumberChanged, this,
            [this] { slotChangeDepthRange(transducerSetup(activeChannelNumber())->getRange()); });
    ESSetup* setup = data->getESSetup();
    connect(setup->getSetupSetup()->getOptionsSetup(), &ESOptionsSetup::AutoFunctionsChanged, this,
            &SingleES_TransducerRuntimeWidget::slotChangeAutoFunctionsOn);
    connect(setup->getSnrCalibSetup(), &SnrCalibrationSetup::StatusChanged, this,
            &SingleES_TransducerRuntimeWidget::setSnrCalibrationState);
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, this,
            &SingleES_TransducerRuntimeWidget::themeColorChanged);
    connect(m_marks, &MarksWidget::widgetUpdated, this, &SingleES_TransducerRuntimeWidget::markWidgetUpdated);
    // A page with no runtime-screen setup keeps the marks widget's defaults for visibility and
    // mark type.
    if (ESRuntimeScreenSetup* page_setup = data->getESLocalSetup()->getRuntimeScreenSetup(m_page)) {
        connect(page_setup, &ESRuntimeScreenSetup::ShowMarksChanged, m_marks, &MarksWidget::changeMarkVisibility);
        connect(page_setup, &ESRuntimeScreenSetup::MarkTypeToShowChanged, m_marks, &MarksWidget::changeShownMarkType);
    }

    ESDataInfoClass* infos = ESDataInfoClass::instance();
    // Property object names are built from the page letter and the 1-based channel, for example
    // "RuntimeScreenSetupA" and "TransducerSetup1".
    const QString page_object = QStringLiteral("RuntimeScreenSetup") + m_page;
    const QString transducer_object = QStringLiteral("TransducerSetup%1").arg(m_channel + 1);
    // Skips a property that the info registry does not know, so a missing setting leaves its slot
    // unconnected instead of connecting a null sender.
    const auto bind = [this](PropertyInfo* info, void (SingleES_TransducerRuntimeWidget::*slot)(QString)) {
        if (info)
            connect(info, &PropertyInfo::valueChanged, this, slot);
    };
    bind(infos->getSetupPropertyInfo(QStringLiteral("ls"), QStringLiteral("DepthValue"), page_object),
         &SingleES_TransducerRuntimeWidget::changeDepthType);
    bind(infos->getSetupPropertyInfo(QString(), QStringLiteral("Draft"), transducer_object),
         &SingleES_TransducerRuntimeWidget::changeDraft);
    bind(infos->getSetupPropertyInfo(QString(), QStringLiteral("Offset"), transducer_object),
         &SingleES_TransducerRuntimeWidget::changeOffset);
    bind(infos->getSetupPropertyInfo(QString(), QStringLiteral("Position"), transducer_object),
         &SingleES_TransducerRuntimeWidget::changeTransducerPositionTxt);
    bind(infos->getSetupPropertyInfo(QString(), QStringLiteral("SensorFrequency"), transducer_object),
         &SingleES_TransducerRuntimeWidget::changeTransducerFreqTxt);
    bind(infos->getSetupPropertyInfo(QString(), QStringLiteral("AlarmShallow"), QStringLiteral("AlertSetup")),
         &SingleES_TransducerRuntimeWidget::alarmShallowChanged);
    bind(infos->getSetupPropertyInfo(QStringLiteral("ls"), QStringLiteral("EchoColour"), page_object),
         &SingleES_TransducerRuntimeWidget::slotColorChanged);
    bind(infos->getSetupPropertyInfo(QStringLiteral("ls"), QStringLiteral("PicSpeed"), page_object),
         &SingleES_TransducerRuntimeWidget::slotChangeTimeRange);
    bind(infos->getRuntimePropertyInfo(QStringLiteral("DepthTransducerCh%1").arg(m_channel + 1)),
         &SingleES_TransducerRuntimeWidget::setDepthValue);
}

// The renderer starts with the widget's current values. After that it only learns of changes
// through the queued signals connected below, so every setter here needs a matching signal.
void SingleES_TransducerRuntimeWidget::initializeRenderer()
{
    m_renderer = new EchogramRenderer(m_marks);
    m_renderer->setDepthRangeInDefaultUnit(float(m_range_in_meters));
    m_renderer->setCanvasWidth(m_width);
    m_renderer->setCanvasHeight(m_height);
    m_renderer->setTimeScaleInMinutes(m_time_range_minutes);
    m_renderer->setPixelOffset(m_drawing_top);
    m_renderer->setDepthLineWidth(m_depth_line_width);
    m_renderer->setAdjacentDepthDistLimit(m_largest_jump);
    // The inactive colour depends on the palette, and slotColorChanged resends it through
    // emitPaletteSignals.
    m_renderer->setInactiveColor(inactiveColour());
    m_renderer->setColorTable(m_color_tables->getColorTable(m_palette));
    m_renderer->setDepthLineColor(m_depth_line_colour);
    m_renderer->setWidgetSize(size());

    m_rendering_thread = new QThread(this);
    m_rendering_thread->setObjectName(QStringLiteral("Echogram rendering ") + m_page);
    m_renderer->moveToThread(m_rendering_thread);
    m_marks->moveToThread(m_rendering_thread);
    // Renderer and marks have no parent, so they are deleted by the thread's finished signal. That
    // is why the destructor must wait for the thread to stop.
    connect(m_rendering_thread, &QThread::finished, m_renderer, &QObject::deleteLater);
    connect(m_rendering_thread, &QThread::finished, m_marks, &QObject::deleteLater);
    // The thread's own id, for its scheduling policy (see setRenderingIdle).
    connect(m_rendering_thread, &QThread::started, m_rendering_thread,
            [this] { m_rendering_thread_id.storeRelease(quintptr(pthread_self())); }, Qt::DirectConnection);
    // The thread starts at low priority. setRenderingIdle switches it between idle and normal
    // scheduling around full repaints.
    m_rendering_thread->start(QThread::LowPriority);

    // The renderer lives in another thread, so these connections are queued and the setters run in
    // the order they were emitted, between render jobs.
    connect(this, &SingleES_TransducerRuntimeWidget::canvasWidthChanged, m_renderer, &EchogramRenderer::setCanvasWidth);
    connect(this, &SingleES_TransducerRuntimeWidget::canvasHeightChanged, m_renderer,
            &EchogramRenderer::setCanvasHeight);
    connect(this, &SingleES_TransducerRuntimeWidget::depthRangeInDefaultUnitChanged, m_renderer,
            &EchogramRenderer::setDepthRangeInDefaultUnit);
    connect(this, &SingleES_TransducerRuntimeWidget::timeScaleInMinutesChanged, m_renderer,
            &EchogramRenderer::setTimeScaleInMinutes);
    connect(this, &SingleES_TransducerRuntimeWidget::pixelOffsetChanged, m_renderer, &EchogramRenderer::setPixelOffset);
    connect(this, &SingleES_TransducerRuntimeWidget::depthLineWidthChanged, m_renderer,
            &EchogramRenderer::setDepthLineWidth);
    connect(this, &SingleES_TransducerRuntimeWidget::adjacentDepthDistLimitChanged, m_renderer,
            &EchogramRenderer::setAdjacentDepthDistLimit);
    connect(this, &SingleES_TransducerRuntimeWidget::inactiveColorChanged, m_renderer,
            &EchogramRenderer::setInactiveColor);
    connect(this, &SingleES_TransducerRuntimeWidget::depthLineColorChanged, m_renderer,
            &EchogramRenderer::setDepthLineColor);
    connect(this, &SingleES_TransducerRuntimeWidget::colorTableChanged, m_renderer, &EchogramRenderer::setColorTable);
    connect(this, &SingleES_TransducerRuntimeWidget::sizeChanged, m_renderer, &EchogramRenderer::setWidgetSize);
    // Finished images come back queued to the GUI thread, where renderedImageReady stores them and
    // schedules a paint.
    connect(m_renderer, &EchogramRenderer::renderedImage, this, &SingleES_TransducerRuntimeWidget::renderedImageReady);

    // Single-shot timer of 500 ms. It restores normal priority once full repaints have stopped
    // coming.
    m_rendering_timer = new QTimer(this);
    m_rendering_timer->setSingleShot(true);
    m_rendering_timer->setInterval(500);
    connect(m_rendering_timer, &QTimer::timeout, this, &SingleES_TransducerRuntimeWidget::renderingTimerTimeout);
}

// A new source means new buffer contents, so the whole picture is redrawn and its attempt count is
// reset.
void SingleES_TransducerRuntimeWidget::setEchogramSource(int channel)
{
    AbstractEchogramDrawingWidget::setEchogramSource(channel);
    renderEntireImage(true);
}

// --- echogram data and repaints --------------------------------------------

void SingleES_TransducerRuntimeWidget::processNewData(int channel_number, int biggest_updated_range_in_minutes)
{
    // This product keeps one set of buffers for the active channel: every view
    // shows it, whatever channel the column came from.
    Q_UNUSED(channel_number)
    if (isVisible() && m_buffer && biggest_updated_range_in_minutes >= m_time_range_minutes)
        m_renderer->renderLastLine(m_buffer);
    else
        m_time_marks->updateMarksPositions();
}

// Full repaints run at idle priority. Each call restarts the 500 ms timer and counts up, so a
// burst of requests stays idle until the fourth call. For example, calls 1 to 3 leave the thread
// idle, and call 4 stops the timer and runs renderingTimerTimeout, which sets the count back to 0
// and restores normal scheduling before the job is queued.
void SingleES_TransducerRuntimeWidget::renderEntireImage(bool resetAttempts)
{
    // A hidden view asks for nothing. showEvent asks for a full render when the view appears
    // again.
    if (!isVisible())
        return;
    setRenderingIdle(true);
    m_rendering_timer->start();
    if (++m_repaint_count >= 4) {
        m_rendering_timer->stop();
        renderingTimerTimeout();
    }
    // Without a buffer the priority is still changed, but no job is queued.
    if (m_buffer)
        m_renderer->renderEntireImage(m_buffer, resetAttempts);
}

// Qt keeps a thread that once ran at idle priority in the idle scheduling
// class whatever priority it is given later, so the rendering thread would
// starve for good on a busy display. The class is switched here directly.
void SingleES_TransducerRuntimeWidget::setRenderingIdle(bool idle)
{
    // This is 0 until the thread's started handler has stored its id. Until then the priority can
    // only be set through QThread.
    const quintptr id = m_rendering_thread_id.loadAcquire();
    if (!id) {
        m_rendering_thread->setPriority(idle ? QThread::IdlePriority : QThread::LowPriority);
        return;
    }
    sched_param parameter{};
    parameter.sched_priority = 0;
    // sched_priority must be 0 for both SCHED_IDLE and SCHED_OTHER. A failed call is ignored and
    // the thread keeps its previous class.
    pthread_setschedparam(pthread_t(id), idle ? SCHED_IDLE : SCHED_OTHER, &parameter);
}

void SingleES_TransducerRuntimeWidget::renderingTimerTimeout()
{
    m_repaint_count = 0;
    setRenderingIdle(false);
}

// The image replaces the shown picture as a whole. Any shift or rescale made in the meantime is
// replaced by the renderer's own result.
void SingleES_TransducerRuntimeWidget::renderedImageReady(QImage image)
{
    m_shown_picture = image;
    update();
}

void SingleES_TransducerRuntimeWidget::markWidgetUpdated()
{
    renderEntireImage(true);
}

// --- time range, depth range, depth reference ----------------------------------

void SingleES_TransducerRuntimeWidget::slotChangeTimeRange(QString s_new_range)
{
    // The value has the form "<number> <unit>". For example, "30 min" gives 30 and "2 hr" gives
    // 120 minutes, while a value with no space is ignored.
    const QStringList parts = s_new_range.split(QLatin1Char(' '));
    if (parts.size() < 2)
        return;
    int minutes = parts.at(0).toInt();
    if (parts.at(1).contains(QLatin1String("hr")))
        minutes *= 60;
    if (minutes <= 0)
        return; // not a time range: keeps the picture and the buffer
    if (isVisible())
        rescaleShownPictureInTime(double(minutes) / m_time_range_minutes);
    m_time_range_minutes = minutes;
    emit timeScaleInMinutesChanged(minutes);
    // The range text itself keys the buffer, so each picture speed has buffers of its own.
    m_buffer_key = s_new_range;
    m_time_marks->setCanvas_time(minutes);
    resizeTimeMarks();
    // Runs after the key has changed, so the base class selects the buffer for the new speed and a
    // full render follows.
    setEchogramSource(m_channel);
    update();
    qDebug().noquote() << "slotChangeTimeRange " + s_new_range;
}

void SingleES_TransducerRuntimeWidget::slotChangeDepthRange(int range_enum_index)
{
    // Reads the display unit again first, because the conversions below depend on it.
    checkIfUnitChanged();
    // Repeated signals with the same range are skipped once a range has been applied, and the
    // first call always goes through.
    if (range_enum_index == m_range_index && m_range_initialised)
        return;
    m_range_index = range_enum_index;
    // Applied at once, also while a bottom search steps through the ranges
    // without a depth: the scale must always be the range the picture is
    // made with and the range the runtime screen shows.
    m_range_initialised = true;
    RangeValueFromEnumCalculator* ranges = RangeValueFromEnumCalculator::instance();
    const double metres = ranges->getValueInMeters(range_enum_index, m_display_unit);
    // Rescales only when an earlier range exists. For example, going from 50 m to 100 m gives
    // factor 2, which squeezes the old picture into the top half.
    if (isVisible() && m_range_in_meters > 0.0)
        rescaleShownPictureInDepth(metres / m_range_in_meters);
    m_range_in_meters = metres;
    // The renderer gets metres, while the depth marks get the value in the display unit.
    emit depthRangeInDefaultUnitChanged(float(metres));
    m_range_in_display_unit = ranges->getValueInCurrentUnit(range_enum_index, m_display_unit);
    m_depth_marks->setDepth_range(m_range_in_display_unit);
    m_depth_marks->resizeDepthMarks();
    // The pixel offset of the reference depends on the range in the display unit, so it is
    // computed again here.
    changeDepthType(m_depth_type);
}

void SingleES_TransducerRuntimeWidget::applyStoredRange()
{
    slotChangeDepthRange(m_range_index);
}

// The page's reference stays the operator's; a calibration shown only
// overrides it here, so no save of the page can keep the override.
void SingleES_TransducerRuntimeWidget::changeDepthType(QString depth_type)
{
    // The page's chosen reference is stored even while a calibration overrides what is shown.
    // Ending the calibration restores it.
    m_depth_type = depth_type;
    const QString shown = m_calibration_shown ? QStringLiteral("Blw Transducer") : depth_type;
    double alarm_reference = 0.0;
    // Shift added to the raw depth: 0 below the transducer, draft minus offset below the surface,
    // and minus offset in the last case. For example, draft 3.0 and offset 0.5 give a shift of 2.5
    // below the surface.
    if (shown == QLatin1String("Blw Transducer")) {
        m_depth_shift = 0.0;
        alarm_reference = m_offset;
        m_short_name = QStringLiteral("DBT");
    } else if (shown == QLatin1String("Blw Surface")) {
        m_depth_shift = m_draft - m_offset;
        alarm_reference = m_draft;
        m_short_name = QStringLiteral("DBS");
    } else {
        // Any text other than the two above is treated as this case, including an empty one.
        m_depth_shift = -m_offset;
        m_short_name = QStringLiteral("DBK");
    }
    // The line is placed with the whole reference: a truncated draft or offset
    // would draw the alarm depth up to a unit too shallow.
    m_alarm_reference = alarm_reference;
    m_offset_whole = int(alarm_reference);
    updateInfoText();

    // Converts the shift to picture pixels on the 500-row base. For example, a shift of 2.5 on a
    // 50-unit range gives int(2.5 × 500 / 50) = 25.
    const int new_offset = m_range_in_display_unit > 0.0
                               ? int(m_depth_shift * kPictureBaseHeight / m_range_in_display_unit)
                               : 0;
    // Moves the picture already shown by the offset change, so it lines up before the new render
    // arrives.
    if (new_offset != m_drawing_top && isVisible())
        shiftShownPicture(m_drawing_top, new_offset);
    m_drawing_top = new_offset;
    emit pixelOffsetChanged(new_offset);
    // Rewrites the readout with the last raw depth so that the new shift shows at once. The value
    // goes through the same validity check as live values.
    setDepthValue(QString::number(m_last_depth, 'f', 1));
    placeAlarmLine();
    renderEntireImage(true);
    update();
}

void SingleES_TransducerRuntimeWidget::changeDraft(QString draft_val)
{
    checkIfUnitChanged();
    // A draft text that does not parse counts as 0, and the reference is then computed again with
    // it.
    m_draft = numberOf(draft_val);
    changeDepthType(m_depth_type);
}

void SingleES_TransducerRuntimeWidget::changeOffset(QString offset_val)
{
    checkIfUnitChanged();
    m_offset = numberOf(offset_val);
    changeDepthType(m_depth_type);
}

// --- automatic functions, calibration, other channel ---------------------------

void SingleES_TransducerRuntimeWidget::slotChangeAutoFunctionsOn(int value)
{
    // Value 0 means the automatic functions are on. The stored range is applied again only on the
    // change from on to off.
    const bool on = value == 0;
    const bool switched_off = m_auto_functions_on && !on;
    m_auto_functions_on = on;
    if (switched_off) {
        qDebug().noquote() << QStringLiteral("slotChangeAutoFunctionsOn %1").arg(m_range_index);
        applyStoredRange();
    }
}

// A calibration needs the depth below the transducer on every page.
void SingleES_TransducerRuntimeWidget::setSnrCalibrationState(int status)
{
    // Any non-zero status shows the calibration reference, while the running flag leaves out
    // status 5 as well.
    m_calibration_running = status != 0 && status != 5;
    // changeDepthType runs only when the shown state flips, so repeated status updates do not
    // force full repaints.
    if (m_calibration_shown != (status != 0)) {
        m_calibration_shown = status != 0;
        changeDepthType(m_depth_type);
    }
}

void SingleES_TransducerRuntimeWidget::slotOtherChDptChanged()
{
    qDebug().noquote() << QStringLiteral("LINE 146 slotOtherChDptChanged %1").arg(m_range_index);
    // The other channel is 2 for channel 0 and 1 for any other value, in the 1-based numbering of
    // the runtime properties.
    const bool valid = depthPropertyValid(m_channel == 0 ? 2 : 1);
    // The stored range is applied again only when the other channel's depth goes from invalid to
    // valid.
    const bool turned_valid = valid && !m_other_channel_depth_valid;
    m_other_channel_depth_valid = valid;
    if (turned_valid)
        applyStoredRange();
}

void SingleES_TransducerRuntimeWidget::setIsPrimaryChannel(int value)
{
    // Value 0 marks this view as the primary channel, shown on a second line of the info text.
    m_primary_marker = value == 0 ? QStringLiteral("\n(P)") : QString();
    updateInfoText();
}

// --- alarm line ------------------------------------------------------------------

void SingleES_TransducerRuntimeWidget::alarmShallowChanged(QString alarm)
{
    // Alarm text that does not parse gives 0, which hides the line in placeAlarmLine.
    m_alarm_level = numberOf(alarm);
    placeAlarmLine();
    update();
}

void SingleES_TransducerRuntimeWidget::placeAlarmLine()
{
    // Levels below 0.01 and a missing range both hide the line.
    m_alarm_line_shown = m_alarm_level >= 0.01 && m_range_in_display_unit > 0.0;
    // Scales depth to the widget height. For example, a level of 5 with a reference of 3 on a
    // 50-unit range in a widget 500 high gives y = 8 / 50 × 500 = 80.
    if (m_alarm_line_shown)
        m_alarm_line_y = int((m_alarm_level + m_alarm_reference) / m_range_in_display_unit * height());
}

// --- depth readout -----------------------------------------------------------------

bool SingleES_TransducerRuntimeWidget::depthPropertyValid(int channel_number) const
{
    // The property name is 1-based, for example "DepthTransducerCh1".
    return ESDataClass::instance()->getESRuntime()->propertyIsValid(
        QStringLiteral("DepthTransducerCh%1").arg(channel_number));
}

void SingleES_TransducerRuntimeWidget::setDepthValue(QString value)
{
    bool is_number = false;
    // Only the first token counts, so "12.3 m" parses to 12.3. A non-numeric text leaves is_number
    // false.
    const double depth = value.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toDouble(&is_number);
    // A negative depth is the junction box's "no bottom": never a reading.
    const bool valid = depthPropertyValid(m_channel + 1) && is_number && depth >= 0.0;
    if (!valid) {
        // The change to invalid is signalled only once, so each repeated invalid value does not
        // repaint the labels again.
        if (m_depth_valid)
            depthValidityChanged(false);
        return;
    }
    if (!m_depth_valid)
        depthValidityChanged(true);
    m_last_depth = depth;
    const double shown = m_last_depth + m_depth_shift;
    // Drops the decimal from 100 units of raw depth upward. For example, a raw 12.34 with a shift
    // of 2.5 shows "14.8", and a raw 123.4 shows "126".
    m_depth_label->setText(QString::number(shown, 'f', m_last_depth >= 100.0 ? 0 : 1));
}

void SingleES_TransducerRuntimeWidget::depthValidityChanged(bool valid)
{
    if (valid) {
        if (!m_depth_valid) {
            m_depth_valid = true;
            qDebug().noquote() << QStringLiteral("depthValidityChanged %1").arg(m_range_index);
            // Becoming valid applies the stored range again, which can run a full render.
            applyStoredRange();
        }
        // Runs on every valid call, so a theme change made while the depth was invalid is picked
        // up here.
        setColorOfDepthLabels(m_theme_colour_name);
    } else {
        m_depth_valid = false;
        m_label_colour = kInvalidDepthColour;
        m_depth_label->setTextColor(kInvalidDepthColour);
        m_info_label->setTextColor(kInvalidDepthColour);
        m_depth_label->setText(QStringLiteral("-.-"));
    }
    updateInfoText();
}

void SingleES_TransducerRuntimeWidget::setColorOfDepthLabels(const QString& name)
{
    // While the depth is invalid the labels keep the invalid colour. depthValidityChanged(true)
    // reapplies the theme colour later.
    if (!m_depth_valid)
        return;
    m_label_colour = CustomColorDefinitions::getColorFromColorName(name);
    m_depth_label->setTextColor(m_label_colour);
    m_info_label->setTextColor(m_label_colour);
}

QString SingleES_TransducerRuntimeWidget::depthText() const
{
    return m_depth_label->text();
}

QString SingleES_TransducerRuntimeWidget::infoText() const
{
    return m_info_text;
}

void SingleES_TransducerRuntimeWidget::updateInfoText()
{
    // Combined as position/frequency/reference plus the primary marker. For example,
    // "<i>FWD</i>/200<i>kHz</i>/DBT" followed by "\n(P)".
    m_info_text = m_position_text + QLatin1Char('/') + m_frequency_text + QLatin1Char('/') + m_short_name +
                  m_primary_marker;
    m_info_label->setText(m_info_text);
    // The size is adjusted to the new text, and that size change moves the labels below the
    // readout.
    m_info_label->adjustSizeToFitText(m_info_label->text());
}

void SingleES_TransducerRuntimeWidget::changeTransducerPositionTxt(QString position)
{
    m_position_text = QStringLiteral("<i>") + position.toUpper() + QStringLiteral("</i>");
    updateInfoText();
}

void SingleES_TransducerRuntimeWidget::changeTransducerFreqTxt(QString frequency)
{
    m_frequency_text = frequency + QStringLiteral("<i>kHz</i>");
    updateInfoText();
}

void SingleES_TransducerRuntimeWidget::changeFontSize(QString font_size)
{
    m_depth_label->show();
    m_info_label->show();
    // The whole table is scanned, and only a row whose name matches changes the sizes.
    for (const FontRow& row : kFontRows) {
        if (font_size == QLatin1String(row.name)) {
            m_readout_font = row.readout;
            m_info_font = row.info;
            m_label_x = row.x;
        }
    }
    // The readout is sized to its widest expected text again, before the new font size is applied.
    m_depth_label->adjustSizeToFitText(QStringLiteral("XXX.X"));
    rescaleDepthInfoLabels();
}

void SingleES_TransducerRuntimeWidget::rescaleDepthInfoLabels()
{
    // Both layout scales multiply the table sizes, and qMax keeps at least 1 px. For example, 52
    // at a scale of 1.5 gives 78 px.
    const double scale = CustomLayout::scale() * RuntimeWidget::m_rt_scale;
    QFont readout = m_depth_label->font();
    readout.setPixelSize(qMax(1, int(m_readout_font * scale)));
    m_depth_label->setFont(readout);
    QFont info = m_info_label->font();
    info.setPixelSize(qMax(1, int(m_info_font * scale)));
    // Italic is set again here because the font is rebuilt from the label's current font.
    info.setItalic(true);
    m_info_label->setFont(info);
    m_depth_label->adjustSizeToFitText(QString());
    m_info_label->adjustSizeToFitText(m_info_label->text());
    moveDepthInfoLables();
}

void SingleES_TransducerRuntimeWidget::moveDepthInfoLables()
{
    // The info label sits directly under the readout, at the readout's current height.
    m_depth_label->move(m_label_x, 0);
    m_info_label->move(m_label_x, m_depth_label->height());
    // The unit button lives in the main window. It is only moved while this view is shown, and
    // showEvent moves it on showing.
    if (isVisible())
        moveUnitButton();
}

void SingleES_TransducerRuntimeWidget::moveUnitButton()
{
    if (!m_has_unit_button)
        return;
    const double scale = CustomLayout::heightScale() * RuntimeWidget::getHeightRTScale();
    const int info_y = m_info_label->y();
    // The gap below the top of the info label grows with the info font. For example, an info font
    // of 18 gives 35 + 45 = 80 units before scaling.
    const double below = m_info_label->isVisible() ? 35 + m_info_font * 2.5 : 35;
    const QPoint position(m_info_label->x() - 10, info_y + int(below * scale));
    // Converts to window coordinates unless this widget is itself the window.
    MainWindowAccess::setUnitButtonPos(this, window() == this ? position : mapTo(window(), position));
}

// --- palette and theme --------------------------------------------------------------

QColor SingleES_TransducerRuntimeWidget::inactiveColour() const
{
    return m_color_tables->getInactiveColor(m_palette);
}

void SingleES_TransducerRuntimeWidget::slotColorChanged(QString color)
{
    // The position in this list is the palette index. Brown gives a black depth line and the
    // others give grey.
    static const QStringList names{QStringLiteral("Brown"), QStringLiteral("Orange"), QStringLiteral("Yellow"),
                                   QStringLiteral("Grey")};
    const int index = names.indexOf(color);
    // An unknown name keeps the previous palette, but the palette is still sent again and a full
    // render follows.
    if (index >= 0) {
        m_palette = index;
        m_depth_line_colour = index == 0 ? QColor(Qt::black) : QColor(Qt::gray);
    }
    emitPaletteSignals();
    renderEntireImage(true);
}

// Sends the palette-dependent values to the renderer. The queued order puts them ahead of the
// render that follows.
void SingleES_TransducerRuntimeWidget::emitPaletteSignals()
{
    emit depthLineColorChanged(m_depth_line_colour);
    emit inactiveColorChanged(inactiveColour());
    emit colorTableChanged(m_color_tables->getColorTable(m_palette));
}

void SingleES_TransducerRuntimeWidget::themeColorChanged(enum_ColorPalette color_enum)
{
    m_theme_colour = CustomColorDefinitions::getCustomColorFromEnum(color_enum);
    // The name is taken from the singleton's current colour, not from the argument.
    m_theme_colour_name =
        CustomColorDefinitions::getColorNameFromEnum(int(ThemeColorSingleton::instance()->getColorEnum()));
    setProperty("ThemeColor", m_theme_colour_name);
    // The dynamic property only affects style-sheet selectors after the style is unpolished and
    // polished again.
    style()->unpolish(this);
    style()->polish(this);
    setColorOfDepthLabels(m_theme_colour_name);
    m_depth_marks->setThemeColor(m_theme_colour);
    m_time_marks->setThemeColor(m_theme_colour);
    renderEntireImage(true);
}

// --- frame and brightness -------------------------------------------------------------

void SingleES_TransducerRuntimeWidget::setFrameLineWidth(int width)
{
    // Only stored here. It takes effect at the next resizeEvent, multiplied by the layout scales.
    m_frame_line_width = width;
}

// Runs only when a press has lasted the whole 1.5 s timer.
void SingleES_TransducerRuntimeWidget::increaseBrightnessLevel()
{
    MainWindowAccess::increaseBrightnessToAlarmLevel(this);
}

// --- immediate changes of the shown picture ---------------------------------------------

void SingleES_TransducerRuntimeWidget::shiftShownPicture(int old_offset, int new_offset)
{
    // Before the first render there is nothing to shift.
    if (m_shown_picture.isNull())
        return;
    const int h = m_shown_picture.height();
    // Converts the offset change back to real picture rows. For example, 0 to 25 on a 1000-row
    // picture moves the picture 50 rows down, and the uncovered top is filled with the inactive
    // colour.
    const int d = int(double(new_offset - old_offset) * h / kPictureBaseHeight);
    QImage moved(m_shown_picture.size(), m_shown_picture.format());
    moved.fill(inactiveColour());
    QPainter painter(&moved);
    painter.drawImage(0, d, m_shown_picture);
    painter.end();
    m_shown_picture = moved;
}

void SingleES_TransducerRuntimeWidget::rescaleShownPictureInTime(double factor)
{
    // Factor 1, non-positive factors and an empty picture leave the picture unchanged.
    if (m_shown_picture.isNull() || factor <= 0.0 || factor == 1.0)
        return;
    const int w = m_shown_picture.width();
    const int h = m_shown_picture.height();
    QImage scaled(m_shown_picture.size(), m_shown_picture.format());
    scaled.fill(inactiveColour());
    QPainter painter(&scaled);
    if (factor < 1.0) {
        // A shorter time span keeps only the newest columns, on the right, and stretches them. For
        // example, factor 1/3 keeps the rightmost third and spreads it over the full width.
        const int kept = qMax(1, int(w * factor));
        painter.drawImage(QRect(0, 0, w, h), m_shown_picture, QRect(w - kept, 0, kept, h));
    } else {
        // A longer time span squeezes the whole picture to the right. For example, factor 3 leaves
        // the left two-thirds in the inactive colour.
        const int filled = int((1.0 - 1.0 / factor) * w);
        painter.drawImage(QRect(filled, 0, w - filled, h), m_shown_picture);
    }
    painter.end();
    m_shown_picture = scaled;
}

void SingleES_TransducerRuntimeWidget::rescaleShownPictureInDepth(double factor)
{
    if (m_shown_picture.isNull() || factor <= 0.0 || factor == 1.0)
        return;
    const int w = m_shown_picture.width();
    const int h = m_shown_picture.height();
    QImage scaled(m_shown_picture.size(), m_shown_picture.format());
    scaled.fill(inactiveColour());
    QPainter painter(&scaled);
    // A smaller range stretches the top part over the full height. For example, factor 0.5
    // stretches the top half. A larger range squeezes the picture into the top 1/factor of the
    // height.
    if (factor < 1.0)
        painter.drawImage(QRect(0, 0, w, h), m_shown_picture, QRect(0, 0, w, qMax(1, int(h * factor))));
    else
        painter.drawImage(QRect(0, 0, w, int(h / factor)), m_shown_picture);
    painter.end();
    m_shown_picture = scaled;
}

// --- events ----------------------------------------------------------------------------

void SingleES_TransducerRuntimeWidget::paintEvent(QPaintEvent* event)
{
    // The layers are drawn bottom to top: the picture or the inactive fill, then the depth marks,
    // the time marks and the alarm line, with the frame last on top.
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_shown_picture.isNull())
        painter.fillRect(rect(), inactiveColour());
    else
        painter.drawImage(0, 0, m_shown_picture);
    if (m_depth_marks->visible())
        m_depth_marks->drawMarkLines(&painter);
    if (m_time_marks->visible())
        m_time_marks->showTimeMarks(&painter);
    if (m_alarm_line_shown) {
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(0, m_alarm_line_y, width(), m_alarm_line_y);
    }
    drawFrame(&painter);
}

// The time scale divides by the width: a view not laid out yet (no size)
// keeps its scale until it has one.
void SingleES_TransducerRuntimeWidget::resizeTimeMarks()
{
    if (width() > 0 && height() > 0)
        m_time_marks->resizeTimeMarks(width(), height());
}

void SingleES_TransducerRuntimeWidget::resizeEvent(QResizeEvent* event)
{
    // The base class runs first so that width() and height() below already have the new size.
    AbstractEchogramDrawingWidget::resizeEvent(event);
    // The renderer is told of the new size through a queued signal.
    emit sizeChanged(size());
    setLineWidth(int(m_frame_line_width * CustomLayout::scale() * RuntimeWidget::getRTScale()));
    placeAlarmLine();
    resizeTimeMarks();
    // Only the lower view of a split page carries the time axis.
    const QWidget* parent = parentWidget();
    // A view without a parent always shows the time axis.
    m_time_marks->setVisible(!parent || geometry().bottom() == parent->rect().bottom());
    m_depth_marks->setVisible(true);
    m_depth_marks->resizeDepthMarks();
    // Label fonts depend on the layout scales, which can change with the size.
    rescaleDepthInfoLabels();
}

void SingleES_TransducerRuntimeWidget::showEvent(QShowEvent* event)
{
    AbstractEchogramDrawingWidget::showEvent(event);
    rescaleDepthInfoLabels();
    // Queues a full render without resetting its attempt count. Meanwhile the old image is
    // stretched to the new size so the view is filled at once.
    renderEntireImage(false);
    moveUnitButton();
    if (!m_shown_picture.isNull())
        m_shown_picture = m_shown_picture.scaled(size());
}

void SingleES_TransducerRuntimeWidget::mousePressEvent(QMouseEvent* event)
{
    m_brightness_timer->start();
    // Reports which channel was pressed. The 1.5 s brightness timer runs while the press is held.
    emit echogramPressed(m_channel);
    // Ignoring the event passes the press on to the parent.
    event->ignore(); // the page sees the press too
}

void SingleES_TransducerRuntimeWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // An early release stops the timer, so the brightness is not raised.
    m_brightness_timer->stop();
    event->ignore();
}
