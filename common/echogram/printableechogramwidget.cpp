/*
 * Turns the active channel's incoming echogram columns into page pictures and hands them to a
 * Printer worker, which writes numbered echogram and marks PDF pairs. Each new column raises a
 * pending count. When the count fills the space left on the worker's page, or the pair reaches its
 * column limit, printWidget draws the pending columns, bottom line, quality bar, alarm line and
 * marks into pictures and posts them, blocking, to the worker's thread. Range, unit, alarm entries
 * and runtime and settings snapshots are kept per picture, so each picture is drawn at one scale.
 * Each new pair gets a fresh Printer and thread, and its ordinal is saved per channel so numbering
 * continues across runs.
 */
#include "echogram/printableechogramwidget.h"

#include "echogram/echosounderdatabuffer.h"
#include "echogram/echosoundercolortables.h"
#include "echogram/imagedata.h"
#include "echogram/markdata.h"
#include "echogram/markswidget.h"
#include "echogram/multiplees_transducersbuffer.h"
#include "echogram/printer.h"
#include "settings/applicationdatetime.h"
#include "settings/crossthreadcall.h"
#include "settings/esdataclass.h"
#include "settings/esruntime.h"
#include "settings/essetup.h"
#include "settings/esunitconverter.h"
#include "settings/markclass.h"
#include "settings/rangevaluefromenumcalculator.h"
#include "system/freedmemory.h"
#include "system/rootpath.h"
#include "system/systeminformation.h"

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QLocale>
#include <QPainter>
#include <QSaveFile>
#include <QThread>
#include <QTransform>

#include <cmath>

namespace {
const int kColumnsPerFile = 3600;
// Test aid, read by soak and test runs only, never a setting: a file pair
// every N columns (1 to 3600) instead of 3600, so that a run of an hour
// writes tens of pairs. Logged when it is in effect.
const char kColumnsPerFileVariable[] = "ES_TEST_PDF_COLUMNS_PER_FILE";
// Grabs of this many columns or fewer are not printed; printWidget adds them back to the pending
// count so they go out with the next picture.
const int kFewestPrintedColumns = 4;
// Page size in picture units: a picture holds at most 600 columns, and depth 0 to the page range
// maps to y 0 to 500.
const int kPageWidth = 600;
const int kPageHeight = 500;

ESSetup* setup()
{
    return ESDataClass::instance()->getESSetup();
}

// Returns text when the runtime marks the named property valid, otherwise N/A; the caller builds
// the text either way.
QString validOrNa(const QString& name, const QString& text)
{
    return ESDataClass::instance()->getESRuntime()->propertyIsValid(name) ? text : QStringLiteral("N/A");
}

// Reads the test aid on each call. An unset, non-numeric or out-of-range value (0, 5000) gives
// 3600, while 60 gives 60 and is logged once per process through the static flag.
int columnsPerFile()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(kColumnsPerFileVariable, &ok);
    if (!ok || value < 1 || value > kColumnsPerFile)
        return kColumnsPerFile;
    static bool told = false;
    if (!told) {
        told = true;
        qWarning().noquote() << QStringLiteral("Test aid %1: a PDF file pair every %2 columns")
                                    .arg(QLatin1String(kColumnsPerFileVariable))
                                    .arg(value);
    }
    return value;
}

// Cosmetic pens keep their width in device pixels whatever scale the picture is later drawn at.
QPen cosmeticPen(const QColor& colour, int width)
{
    QPen pen(colour, width);
    pen.setCosmetic(true);
    return pen;
}
} // namespace

PrintableEchogramWidget::PrintableEchogramWidget(int channel, QWidget* parent)
    : AbstractEchogramDrawingWidget(parent)
{
    // The static initialiser registers the types once per process; MarkData and ImageData travel
    // to the Printer's thread.
    static const bool registered = [] {
        qRegisterMetaType<MarkData>("MarkData");
        qRegisterMetaType<ImageData>("ImageData");
        return true;
    }();
    Q_UNUSED(registered)
    m_channel = channel;
    // The marks overlay is sized to one page and set up for printing, with black text on a
    // near-opaque white background.
    m_marks = new MarksWidget(channel, 600, QSize(kPageWidth, kPageHeight), 60, this);
    m_marks->startStopReceivingMarks(true);
    m_marks->setForPrinting(true);
    m_marks->changeMarkVisibility(3);
    m_marks->changeShownMarkType(0);
    m_marks->setTimeScaleInSeconds(600);
    m_marks->setTextColor(Qt::black);
    m_marks->setBackgroundColor(QColor(255, 255, 255, 240));
    m_marks->setFontPixelSize(12);

    checkIfUnitChanged();
    m_page_unit = m_display_unit;
    // Both channels' folders start empty: the printed channel may change
    // while the program runs.
    for (int c : {0, 1, channel}) {
        // Empties the folders of channels 1 and 2 and of the given channel at start, so no files
        // from an earlier run remain in them; the loop ends with the paths on the given channel.
        setFilePaths(c);
        createEmptyDir(m_echogram_folder);
        createEmptyDir(m_marks_folder);
    }
    setFilePaths(channel);
    // Loaded before openNewFileForPrinting so the first pair continues the saved numbering.
    loadPdfOrdinalNumber();

    resetRangeParameters();
    m_smallest_range = 9999.0f;
    m_largest_range = 0.0f;
    initializeRange();
    m_top_reserve = 100;
    // Opens the first pair; the page space it reads decides when newDataReceived first prints.
    openNewFileForPrinting();
    // Seeds the alarm level and offset from the current setup, so the first alarm-line entries
    // carry real values.
    alarmShallowChanged(float(setup()->getAlertSetup()->getAlarmShallow()));
    changeOffset(float(selectedTransducerSetup()->getOffset()));
    makeConnections();
}

PrintableEchogramWidget::~PrintableEchogramWidget()
{
    // Sends the columns collected so far to the current printer before it is released.
    printWidget(nullptr);
    if (m_printer)
        m_printer->deleteLater();
    m_printer = nullptr;
    while (!m_threads.isEmpty()) {
        QThread* thread = m_threads.takeFirst();
        thread->wait();
        delete thread;
    }
}

EsTransducerSetup* PrintableEchogramWidget::transducerSetup(int index) const
{
    ESTransducerSelectSetup* select = setup()->getSetupSetup()->getTransducerSelectSetup();
    // Index 1 selects the second transducer; any other index falls back to the first.
    return index == 1 ? select->getTransducerSetup2() : select->getTransducerSetup1();
}

EsTransducerSetup* PrintableEchogramWidget::selectedTransducerSetup() const
{
    // Follows the test screen's sensor channel, which can differ from m_channel until
    // followPrintedChannel has run.
    return transducerSetup(setup()->getTestScreenSetup()->getSensorChannelNumber());
}

void PrintableEchogramWidget::setFilePaths(int channel)
{
    // Channel 0 gives Ch1 and channel 1 gives Ch2. The number file lies beside the channel
    // folders, not inside them, so createEmptyDir on a folder leaves it in place.
    const QString n = QStringLiteral("Ch") + QString::number(channel + 1);
    m_echogram_folder = RootPath::resolve(QStringLiteral("/opt/Tmp_Pdf_Echogram_Files/") + n) + QLatin1Char('/');
    m_marks_folder = RootPath::resolve(QStringLiteral("/opt/Tmp_Pdf_Marks_Files/") + n) + QLatin1Char('/');
    m_number_file = RootPath::resolve(QStringLiteral("/opt/Tmp_Pdf_Echogram_Files/Newest_File_Number_") + n);
}

// The columns come from the active channel, so the page follows it: what was
// collected is printed under the old channel, and a new file pair starts
// with the new channel's names, ordinal, range, depth and settings.
void PrintableEchogramWidget::followPrintedChannel(int channel)
{
    if (channel == m_channel)
        return;
    // Flushes the pending columns under the old channel's printer, paths and range before anything
    // is switched.
    printWidget(nullptr);
    setEchogramSource(channel);
    setFilePaths(channel);
    // Created if absent but not emptied, unlike at construction.
    QDir().mkpath(m_echogram_folder);
    QDir().mkpath(m_marks_folder);
    // Reset before loading, so a missing or unreadable number file restarts the new channel at
    // ordinal 1.
    m_file_ordinal = 0;
    loadPdfOrdinalNumber();
    m_depth_valid = ESDataClass::instance()->getESRuntime()->propertyIsValid(depthPropertyName());
    initializeRange();
    // The new pair is a fresh start rather than a continuation, and the next column retakes the
    // runtime and settings snapshots.
    m_continuation = false;
    m_refresh_data = true;
    openNewFileForPrinting();
}

QString PrintableEchogramWidget::depthPropertyName() const
{
    return QStringLiteral("DepthTransducerCh") + QString::number(m_channel + 1);
}

void PrintableEchogramWidget::makeConnections()
{
    ESSetup* s = setup();
    ESTestScreenSetup* test = s->getTestScreenSetup();
    for (int index : {0, 1}) {
        EsTransducerSetup* transducer = transducerSetup(index);
        // Range changes count only for the channel being printed.
        connect(transducer, &EsTransducerSetup::RangeChanged, this, [this, index](int value) {
            if (m_channel == index)
                slotChangeDepthRange(value);
        });
        // Offsets follow the sensor channel on the test screen rather than m_channel.
        connect(transducer, &EsTransducerSetup::OffsetChanged, this, [this, test, index](double value) {
            if (test->getSensorChannelNumber() == index)
                changeOffset(float(value));
        });
    }
    // Any channel number other than 1 is treated as channel 0. The printed channel switches first,
    // then the new channel's offset is applied.
    connect(test, &ESTestScreenSetup::SensorChannelNumberChanged, this, [this](int n) {
        followPrintedChannel(n == 1 ? 1 : 0);
        changeOffset(float(transducerSetup(n == 1 ? 1 : 0)->getOffset()));
    });
    connect(s->getAlertSetup(), &ESAlertSetup::AlarmShallowChanged, this,
            [this](double value) { alarmShallowChanged(float(value)); });
    // Re-runs the range step with the current index so that its unit check runs.
    connect(s->getSetupSetup()->getOptionsSetup(), &ESOptionsSetup::ScalesDepthChanged, this,
            [this](int) { slotChangeDepthRange(m_range_index); });
    // Each new column of any channel counts as one column for this page; the channel argument is
    // not checked.
    if (MultipleES_TransducersBuffer* buffers = ESDataClass::instance()->getChannels_data())
        connect(buffers, &MultipleES_TransducersBuffer::sigES_NewData, this,
                [this](int channel, int) { newDataReceived(channel); });
    ESRuntime* runtime = ESDataClass::instance()->getESRuntime();
    // Channel 1's depth signal counts only while channel 0 is printed, and channel 2's signal for
    // any other channel.
    connect(runtime, &ESRuntime::DepthTransducerCh1Changed, this, [this](double v) {
        if (m_channel == 0)
            setDepthValue(float(v));
    });
    connect(runtime, &ESRuntime::DepthTransducerCh2Changed, this, [this](double v) {
        if (m_channel != 0)
            setDepthValue(float(v));
    });
    // Marks go straight to the current printer's marks file.
    if (MarkClass* marks = ESDataClass::instance()->getMarkObject())
        connect(marks, &MarkClass::markReceived, this, &PrintableEchogramWidget::processMark);
}

void PrintableEchogramWidget::setEchogramSource(int channel)
{
    AbstractEchogramDrawingWidget::setEchogramSource(channel);
}

void PrintableEchogramWidget::computeRange()
{
    RangeValueFromEnumCalculator* calculator = RangeValueFromEnumCalculator::instance();
    // Both values come from one range index: meters for scaling the columns, the display unit for
    // labels and alarm levels.
    m_range_in_meters = calculator->getValueInMeters(m_range_index, m_display_unit);
    m_range_in_display_unit = calculator->getValueInCurrentUnit(m_range_index, m_display_unit);
}

void PrintableEchogramWidget::initializeRange()
{
    checkIfUnitChanged();
    m_range_index = transducerSetup(m_channel)->getRange();
    computeRange();
    // A page starts at exactly the configured range.
    m_page_range_meters = float(m_range_in_meters);
    m_page_range_display = float(m_range_in_display_unit);
    m_range_initialised = true;
}

void PrintableEchogramWidget::resetRangeParameters()
{
    // Starts the page's range tracking from the current range, e.g. 100 m sets the page range,
    // smallest and largest all to 100 m.
    m_page_range_meters = float(m_range_in_meters);
    m_smallest_range = m_page_range_meters;
    m_largest_range = m_page_range_meters;
    m_page_range_display = float(m_range_in_display_unit);
}

void PrintableEchogramWidget::setAvailableSpace(int space)
{
    m_raw_space = space;
    // Never more than one page width: a worker reporting 800 still gives 600, and 250 left on a
    // page gives 250.
    m_space = qMin(space, kPageWidth);
}

void PrintableEchogramWidget::newDataReceived(int)
{
    // Runtime and settings are snapshotted on the first column after each print, so a picture's
    // header shows the values from its start.
    if (m_refresh_data) {
        m_picture_start = ApplicationDateTime::systemDateTimeUtc();
        m_refresh_data = false;
        updateRuntimeData();
        updateSettingsData();
    }
    ++m_columns_in_file;
    ++m_pending_columns;
    // Below the page space, only the pair's column limit can close the pair. With 3600 per file,
    // the 3600th column flushes whatever is pending and opens a new pair.
    if (m_pending_columns < m_space) {
        if (m_columns_in_file >= columnsPerFile()) {
            printWidget(nullptr);
            m_continuation = true;
            openNewFileForPrinting();
        }
        return;
    }
    // Page space reached, e.g. the 600th pending column on a blank page: print, then open a new
    // pair if the page came back blank or the file limit is hit.
    bool blank = false;
    printWidget(&blank);
    m_continuation = true;
    if (blank || m_columns_in_file >= columnsPerFile())
        openNewFileForPrinting();
}

void PrintableEchogramWidget::printWidget(bool* page_blank)
{
    // getImageFromInternalBuffer draws only while this flag is set.
    m_grabbing = true;
    getImageFromInternalBuffer();
    m_grabbing = false;
    // Drawing has already cleared the pending count, so up to 4 grabbed columns are added back and
    // go out with the next print. The page unit is still refreshed.
    if (m_grabbed_columns <= kFewestPrintedColumns) {
        m_page_unit = m_display_unit;
        m_pending_columns += m_grabbed_columns;
        return;
    }
    ImageData image;
    image.echogram = m_echogram_picture;
    image.bar = m_bar_picture;
    image.marks = m_marks_picture;
    const QDateTime now = ApplicationDateTime::currentDateTimeUtc();
    // The start was taken on the system clock. Shifting it by the difference between the two
    // clocks puts both times on the application clock; an application clock 30 s ahead moves the
    // start 30 s later.
    const qint64 clock_offset = ApplicationDateTime::systemDateTimeUtc().secsTo(now);
    image.times = qMakePair(m_picture_start.addSecs(clock_offset), now);
    image.runtime = m_runtime;
    image.settings = m_settings;
    // The label range is the page range, which only grows within a page; the unit is the one taken
    // when this picture began.
    image.range = int(m_page_range_display);
    image.unit = ESUnitConverter::stringFromEnum(m_page_unit);
    image.continuation = m_continuation;
    if (Printer* printer = m_printer)
        CrossThreadCall::post(printer, [printer, image] { printer->appendImage(image); }, Qt::BlockingQueuedConnection);

    m_page_unit = m_display_unit;
    m_picture_start = ApplicationDateTime::systemDateTimeUtc();
    // The next column takes fresh runtime and settings snapshots.
    m_refresh_data = true;
    // The next picture's alarm line starts from the current level at its first column.
    resetAlarmLines();
    int space = kPageWidth;
    bool blank = false;
    if (m_printer) {
        // The same mutex is handed to the Printer, and both values are read under one lock.
        const std::lock_guard<std::mutex> locker(m_page_mutex);
        space = m_printer->getAvailablePageSpace();
        blank = m_printer->isPageBlank();
    }
    if (page_blank)
        *page_blank = blank;
    setAvailableSpace(space);
    // On a blank page, range tracking restarts from the current range and the next picture is not
    // a continuation.
    if (blank) {
        resetRangeParameters();
        m_continuation = false;
    }
}

void PrintableEchogramWidget::drawEchogramColumns(QPainter& painter, int& x)
{
    // Each buffer column is h bytes. QImage reads count columns as rows of width h, and the 90
    // degree rotation turns them into count pixels wide by h tall.
    const int h = m_buffer->buffer_height();
    const QVector<QRgb> table = m_color_tables->getPrintingColorTable();
    m_buffer->resetDataSegmentGetter();
    bool more = true;
    // Segments are taken until the pending columns are used up or the buffer has no more; each one
    // moves x left by its width, so x ends at the left edge of the drawn columns.
    while (m_pending_columns > 0 && more) {
        unsigned char* start = nullptr;
        int count = 0;
        float range = 0.0f;
        more = m_buffer->getDataSegment(start, count, range, kPageWidth, m_pending_columns);
        m_pending_columns -= count;
        x -= count;
        QImage segment(start, h, count, h, QImage::Format_Indexed8);
        segment.setColorTable(table);
        const QImage rotated = segment.transformed(QTransform().rotate(90));
        // x has already moved, so an unwritten slot still takes its width on the page.
        if (range <= 0.0f || m_page_range_meters <= 0.0f)
            continue; // a slot never written has no range: left blank
        // For a segment recorded deeper than the page, only the top t rows are stretched to full
        // page height. With h 400, page 100 m and segment 200 m, t is 200, so 0 to 100 m fills 500
        // units.
        const int t = int(h * m_page_range_meters / range);
        if (t < h)
            painter.drawImage(QRect(x, 0, count, kPageHeight), rotated, QRect(0, 0, count, t));
        else
            painter.drawImage(QRect(x, 0, count, int(h * range / m_page_range_meters)), rotated);
    }
    m_buffer->resetDataSegmentGetter();
    m_pending_columns = 0;
}

void PrintableEchogramWidget::drawBottomLineAndBar(QPainter& painter, int first, int last)
{
    // Page units per meter: a 100 m page gives 5, so a 20 m bottom sits at y 100.
    const float k = kPageHeight / m_page_range_meters;
    // The bar is centred on a line just above the bottom edge; a width of 5 gives y 498.
    const int bar_y = kPageHeight - m_bar_width / 2;
    QPainter bar(&m_bar_picture);
    bar.setPen(cosmeticPen(Qt::red, m_bar_width));
    auto drawRun = [&bar, bar_y, this](int from, int to, bool good) {
        // Empty runs are skipped, which also drops the opening run when the first column already
        // has a bottom.
        if (from == to)
            return;
        bar.setPen(cosmeticPen(good ? Qt::green : Qt::red, m_bar_width));
        bar.drawLine(from, bar_y, to, bar_y);
    };
    QVector<QLineF> bottom;
    bool good_state = false;
    int run_start = first;
    // A depth of 0 or less marks a column without a bottom. A pair is joined only when both depths
    // are found and the step is below m_largest_jump, so larger steps leave a gap.
    for (int i = first; i < last; ++i) {
        const float y1 = m_buffer->getDepthAtIndex(i) * k;
        const float y2 = m_buffer->getDepthAtIndex(i + 1) * k;
        const bool good = y1 > 0 && y2 > 0;
        if (good && std::fabs(y1 - y2) < m_largest_jump)
            bottom.append(QLineF(i, y1, i + 1, y2));
        // A change between found and not found closes the previous run in its colour, green for
        // found and red otherwise.
        if (good != good_state) {
            drawRun(run_start, i, good_state);
            run_start = i;
            good_state = good;
        }
    }
    drawRun(run_start, last, good_state);
    bar.end();
    // All buffer reads are done, so the lock taken in getImageFromInternalBuffer is released
    // before the collected lines are drawn.
    m_buffer->unlockBuffer();
    painter.setPen(cosmeticPen(m_depth_line_colour, 3));
    painter.drawLines(bottom);
}

float PrintableEchogramWidget::yOnPage(float value_in_display_unit) const
{
    // A 100 unit page puts level 20 at y 100; a zero page range puts every level at 0.
    return m_page_range_display > 0 ? value_in_display_unit * kPageHeight / m_page_range_display : 0.0f;
}

void PrintableEchogramWidget::drawAlarmLine(QPainter& painter, int first, int last)
{
    if (m_alarm_levels.isEmpty())
        return;
    // Off means no alarm (level under 0.01). Beyond means deeper than the current range; it is
    // placed at the page bottom only so that joins can be drawn.
    enum State { Drawn, Off, Beyond };
    painter.setPen(cosmeticPen(Qt::red, 2));
    State previous_state = Off;
    float previous_y = 0.0f;
    for (int i = 0; i < m_alarm_levels.size(); ++i) {
        const float level = m_alarm_levels.at(i);
        // Each entry runs from the column where it was recorded, counted from first, to the next
        // entry or to last; first 200 with an entry at 150 starts at x 350.
        const int x = first + m_alarm_columns.at(i);
        const int end = i + 1 < m_alarm_levels.size() ? first + m_alarm_columns.at(i + 1) : last;
        State state = Drawn;
        float y = yOnPage(level);
        if (level < 0.01f) {
            state = Off;
            y = 0.0f;
        } else if (level > m_range_in_display_unit) {
            state = Beyond;
            y = yOnPage(float(m_range_in_display_unit));
        } else {
            painter.drawLine(QPointF(x, y), QPointF(end, y));
        }
        // A vertical join links an entry to the one before when either is drawn, or when it
        // switches between no alarm and beyond range, so each change shows as a step.
        const bool join = state == Drawn || previous_state == Drawn || (state == Off && previous_state == Beyond) ||
                          (state == Beyond && previous_state == Off);
        if (i > 0 && join)
            painter.drawLine(QPointF(x, y), QPointF(x, previous_y));
        previous_state = state;
        previous_y = y;
    }
}

void PrintableEchogramWidget::getImageFromInternalBuffer()
{
    m_grabbed_columns = 0;
    // Only printWidget sets m_grabbing; any other call grabs nothing and leaves the pictures as
    // they were.
    if (!m_buffer || !m_grabbing)
        return;
    m_buffer->lockBuffer();
    m_echogram_picture = QPicture();
    m_bar_picture = QPicture();
    // Smoothing is off so that scaled columns are not blended into each other.
    QPainter painter(&m_echogram_picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    int x = kPageWidth;
    drawEchogramColumns(painter, x);
    const int last = m_buffer->getDepthsList().size() - 1;
    // Clamped to the valid depth indexes.
    const int first = qBound(0, x, qMax(last, 0));
    drawBottomLineAndBar(painter, first, last); // unlocks the buffer
    drawAlarmLine(painter, first, last);
    painter.end();

    m_marks_picture = QPicture();
    // The marks widget paints into m_marks_picture only between these calls; clearing the target
    // leaves it with no pointer to this member.
    m_marks->setPictureForPainting(&m_marks_picture);
    m_marks->renderToPicture();
    m_marks->setPictureForPainting(nullptr);

    // With 450 columns drawn, x is 150 and the bounding rect covers x 150 to 599 at full height,
    // so the pictures report only the drawn columns.
    m_grabbed_columns = kPageWidth - x;
    const QRect drawn(QPoint(x, 0), QPoint(kPageWidth - 1, kPageHeight - 1));
    m_echogram_picture.setBoundingRect(drawn);
    m_bar_picture.setBoundingRect(drawn);
}

void PrintableEchogramWidget::slotChangeDepthRange(int range_enum_index)
{
    // Followed whether or not a bottom is found: the columns keep coming in
    // the new range, and a page narrower than its columns would cut them.
    const bool unit_changed = checkIfUnitChanged();
    // Nothing to do when the index is unchanged after initialisation.
    if (range_enum_index == m_range_index && m_range_initialised)
        return;
    m_range_index = range_enum_index;
    m_range_initialised = true;
    computeRange();
    // Tracked across the page. A page started at 50 m and switched to 400 m exceeds 6 times 50 and
    // is flushed, while a switch to 250 m stays on the same page.
    m_smallest_range = qMin(m_smallest_range, float(m_range_in_meters));
    m_largest_range = qMax(m_largest_range, float(m_range_in_meters));
    if (m_largest_range > 6 * m_smallest_range || unit_changed) {
        // Flushing before resetRangeParameters prints the old columns at the old scale; the reset
        // then starts the new page at the new range.
        printWidget(nullptr);
        resetRangeParameters();
        m_continuation = false;
    }
    // Within a page the range only grows, so earlier columns are compressed rather than cut off.
    if (m_range_in_meters > m_page_range_meters) {
        m_page_range_meters = float(m_range_in_meters);
        m_page_range_display = float(m_range_in_display_unit);
    }
}

void PrintableEchogramWidget::setDepthValue(float)
{
    // The depth value itself is unused; only a change from invalid to valid reapplies the
    // configured range.
    if (!ESDataClass::instance()->getESRuntime()->propertyIsValid(depthPropertyName())) {
        m_depth_valid = false;
        return;
    }
    if (m_depth_valid)
        return;
    m_depth_valid = true;
    qDebug() << "setDepthValue: " << m_range_index;
    m_in_depth_call = true;
    // Reapplies the transducer's configured range; slotChangeDepthRange returns early if that
    // range is already in use.
    slotChangeDepthRange(transducerSetup(m_channel)->getRange());
    m_in_depth_call = false;
}

void PrintableEchogramWidget::alarmShallowChanged(float value)
{
    const float level = ESUnitConverter::convertValue_fromMeters(value, m_display_unit);
    // A change under 0.01 display units adds no alarm-line entry but still updates the level.
    const bool changed = std::fabs(level - m_alarm_level) >= 0.01;
    m_alarm_level = level;
    if (changed)
        alarmWithOffsetChanged();
}

void PrintableEchogramWidget::changeOffset(float value)
{
    const float offset = ESUnitConverter::convertValue_fromMeters(value, m_display_unit);
    const bool changed = std::fabs(offset - m_offset) >= 0.01;
    m_offset = offset;
    m_offset_whole = int(offset);
    if (changed)
        alarmWithOffsetChanged();
}

void PrintableEchogramWidget::alarmWithOffsetChanged()
{
    // The line sits at the exact offset: a truncated offset would draw it
    // up to one unit too shallow.
    m_alarm_levels.append(float(m_offset + m_alarm_level));
    m_alarm_columns.append(m_pending_columns);
}

void PrintableEchogramWidget::resetAlarmLines()
{
    // Restarts with a single entry at the current pending column, which is 0 right after a print.
    m_alarm_levels.clear();
    m_alarm_columns.clear();
    alarmWithOffsetChanged();
}

void PrintableEchogramWidget::updateRuntimeData()
{
    ESRuntime* runtime = ESDataClass::instance()->getESRuntime();
    const auto speedUnit =
        static_cast<enum_ScalesSpeed>(setup()->getSetupSetup()->getOptionsSetup()->getScalesSpeed());
    // Speeds are formatted from knots into the configured speed unit with one decimal.
    auto speed = [speedUnit](double knots) {
        return ESUnitConverter::getConvertedValueString_fromKnots(float(knots), speedUnit, 1, true,
                                                                  QStringLiteral(" "));
    };
    const QString degree = QString(QChar(0x00B0));
    m_runtime.latitude = validOrNa(QStringLiteral("LatitudeDegreesSigned"), runtime->getLatitudeDegreesSigned() + degree);
    m_runtime.longitude =
        validOrNa(QStringLiteral("LongitudeDegreesSigned"), runtime->getLongitudeDegreesSigned() + degree);
    m_runtime.heading = validOrNa(QStringLiteral("Heading"), QString::number(runtime->getHeading(), 'f', 1) + degree);
    m_runtime.rateOfTurn =
        validOrNa(QStringLiteral("ROT"), QString::number(runtime->getROT(), 'f', 1) + degree + QStringLiteral("/min"));
    m_runtime.sogGps = validOrNa(QStringLiteral("SpeedGPS"), speed(runtime->getSpeedGPS()));
    m_runtime.sogLog = validOrNa(QStringLiteral("SpeedSOGLog"), speed(runtime->getSpeedSOGLog()));
    m_runtime.stwLog = validOrNa(QStringLiteral("SpeedSTWLog"), speed(runtime->getSpeedSTWLog()));
}

void PrintableEchogramWidget::updateSettingsData()
{
    EsTransducerSetup* transducer = transducerSetup(m_channel);
    m_settings.channelNumber = QString::number(m_channel + 1);
    m_settings.frequency = QString::number(transducer->getFrequency_in_kHz()) + QStringLiteral("kHz");
    // Gain is shown one higher than the stored combined value, so 0 shows as 1.
    m_settings.gain = QString::number(transducer->getCombinedGain() + 1);
    m_settings.power = QString::number(transducer->getPowerPercentage()) + QLatin1Char('%');
    m_settings.tvg = QString::number(transducer->getTvgPercentage()) + QLatin1Char('%');
    m_settings.transducerType = EsTransducerSetup::getTransducerType_fromIndex(transducer->getPartNumber());
}

void PrintableEchogramWidget::processMark(int, QString mark, QDateTime, QString depth)
{
    if (!m_printer)
        return;
    bool is_number = false;
    // A numeric depth in meters is converted to the display unit with one decimal; other text is
    // printed as given.
    const float value = depth.toFloat(&is_number);
    if (is_number)
        depth = ESUnitConverter::getConvertedValueString_fromMeters(value, m_display_unit, 1, true, QStringLiteral(" "));
    // The row is stamped with the current application time in UTC, with English month names, not
    // with the time passed in with the mark.
    const QString time = QLocale(QLocale::English)
                             .toString(ApplicationDateTime::currentDateTimeUtc(),
                                       QStringLiteral("dd MMM yyyy   hh:mm:ss")) +
                         QStringLiteral(" (UTC)");
    Printer* printer = m_printer;
    const MarkData row{mark, time, depth};
    // Posted with the call's default connection, not the blocking one used for pictures.
    CrossThreadCall::post(printer, [printer, row] { printer->appendMark(row); });
}

void PrintableEchogramWidget::loadPdfOrdinalNumber()
{
    QFile file(m_number_file);
    // A missing file keeps the current ordinal, and so does a short or corrupt read, since only an
    // Ok stream status is accepted.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDataStream stream(&file);
    qint32 ordinal = 0;
    stream >> ordinal;
    if (stream.status() == QDataStream::Ok)
        m_file_ordinal = ordinal;
}

void PrintableEchogramWidget::savePdfOrdinalNumber()
{
    // QSaveFile writes to a temporary file and replaces the number file only on commit, so an
    // interrupted write leaves the previous ordinal.
    QSaveFile file(m_number_file);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream stream(&file);
    stream << qint32(m_file_ordinal);
    file.commit();
}

void PrintableEchogramWidget::createEmptyDir(const QString& path)
{
    QDir dir;
    dir.mkpath(path);
    dir.setPath(path);
    // Only files are removed, hidden and system ones included; subfolders stay.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : files)
        dir.remove(name);
}

void PrintableEchogramWidget::setNextPdfFilesPaths(QString& echogram_path, QString& marks_path)
{
    // Incremented and saved before the names are built, so a restart continues after this number.
    ++m_file_ordinal;
    savePdfOrdinalNumber();
    // Both files share one suffix; ordinal 42 on channel 1 gives _ch1_n000042_utc followed by the
    // UTC time.
    const QString s = QStringLiteral("_ch") + QString::number(m_channel + 1) + QStringLiteral("_n") +
                      QStringLiteral("%1").arg(m_file_ordinal, 6, 10, QLatin1Char('0')) + QStringLiteral("_utc") +
                      ApplicationDateTime::utcDateTimeString(QStringLiteral("yyyy_MMM_dd-hh_mm_ss"));
    echogram_path = m_echogram_folder + QStringLiteral("TKA100_Echogram") + s + QStringLiteral(".pdf");
    marks_path = m_marks_folder + QStringLiteral("TKA100_Marks") + s + QStringLiteral(".pdf");
}

void PrintableEchogramWidget::openNewFileForPrinting()
{
    // The column limit counts from the new pair.
    m_columns_in_file = 0;
    if (m_printer)
        m_printer->deleteLater(); // writes its files on its own thread
    QString echogram_path;
    QString marks_path;
    setNextPdfFilesPaths(echogram_path, marks_path);
    // The worker gets the page mutex that this widget locks around its page queries.
    m_printer = new Printer(m_channel, echogram_path, marks_path, m_top_reserve, m_bar_width, &m_page_mutex);
    auto* thread = new QThread;
    // Runs on this widget's thread when a worker thread ends: the thread leaves the list and is
    // deleted later.
    connect(thread, &QThread::finished, this, [this, thread] {
        m_threads.removeAll(thread);
        thread->deleteLater();
        // The pair's pages and PDF buffers are freed by now (the thread's
        // own storage once its end is through).
        thread->wait();
        FreedMemory::giveBack();
    }, Qt::QueuedConnection);
    // Queued, so announceFiles runs on this widget's thread.
    connect(m_printer, &Printer::filesWritten, this, &PrintableEchogramWidget::announceFiles, Qt::QueuedConnection);
    m_threads.append(thread);
    // Moved before start, so the Printer's queued calls run on the new thread from the first
    // event.
    m_printer->moveToThread(thread);
    thread->start(QThread::LowPriority);
    int space = 0;
    {
        const std::lock_guard<std::mutex> locker(m_page_mutex);
        // The new page's space decides how many columns go into the first picture.
        space = m_printer->getAvailablePageSpace();
    }
    setAvailableSpace(space);
    // The new pair starts its range tracking from the current range.
    resetRangeParameters();
}

void PrintableEchogramWidget::announceFiles(QString echogram_path, bool echogram_written, QString marks_path,
                                            bool marks_written)
{
    // Each file of the pair is reported separately, echogram first, as either ready or failed.
    if (echogram_written)
        emit echogramFileReady(echogram_path);
    else
        emit fileWriteFailed(echogram_path);
    const QString unit = SystemInformation::instance().isSoftwareJB() ? QStringLiteral("JB") : QStringLiteral("CU");
    qDebug() << "***Memory/Logging " + unit + ": ****## Emit signal echogramFileReady, echo path: " + echogram_path +
                    ", marks path: " + marks_path;
    if (marks_written)
        emit marksFileReady(marks_path);
    else
        emit fileWriteFailed(marks_path);
}
