/*
 * Shows the traffic of one channel as a rolling table and keeps the channel, direction, format and
 * on/off switch in step with the shared communication information. Texts arrive from the
 * forwarding controller while the table is visible and fill cells row by row; when the table is
 * full, rows shift up so the newest stay at the bottom. One fixed pool of 40 items serves both the
 * four-column header layout and the one-column full-message layout, moving between the table and a
 * spare list. Pressing a cell pins a message type in the top-left cell, which then shows each
 * newest message containing it. The buttons only request changes through the communication
 * information; the display follows its change signals.
 */
#include "communicationinformationtable.h"

#include "settings/escommunicationinformation.h"
#include "settings/esdataclass.h"
#include "system/communicationforwardingcontroller.h"

#include <QDebug>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {
const int kHeaderColumns = 4;
const int kFullColumns = 1;
const int kCells = 40;
const QString kOutput = QStringLiteral("Output");
const QString kInput = QStringLiteral("Input");
const QString kHeaders = QStringLiteral("Message headers");
const QString kFullMessages = QStringLiteral("Full messages");

// Unknown codes, including the -1 given to a text without a code, fall to the yellow default.
QColor statusColor(int status)
{
    switch (status) {
    case 0:
        return QColor(0, 255, 0);
    case 1:
        return QColor(0, 0, 255);
    case 2:
        return QColor(255, 69, 0);
    default:
        return QColor(215, 215, 0);
    }
}

QFont pointFont(int points)
{
    QFont font;
    font.setPointSize(points);
    return font;
}
} // namespace

CommunicationInformationTable::CommunicationInformationTable(QWidget* parent)
    : QWidget(parent)
    , m_port_names({ "CU NMEA 1", "CU NMEA 2", "CU NMEA 3", "UDP", "N/A", "N/A", "N/A" })
    , m_current_port_name(m_port_names.first())
    , m_info(ESDataClass::instance()->getCommunicationInformation())
{
    buildForm();
    QFont cellFont;
    cellFont.setPixelSize(14);
    // All 40 items are made once and are held by the spare list until populateTable moves them
    // into the table.
    for (int i = 0; i < kCells; ++i) {
        auto* item = new QTableWidgetItem(QString());
        item->setFont(cellFont);
        m_spare_items.append(item);
    }
    populateTable();
    connect(m_info, &ESCommunicationInformation::ChannelNumberChanged, this,
            &CommunicationInformationTable::changeDisplayedChannel);
    connect(m_info, &ESCommunicationInformation::DataFormatChanged, this,
            &CommunicationInformationTable::changeDisplayedFormat);
    connect(m_info, &ESCommunicationInformation::DataDirectionChanged, this,
            &CommunicationInformationTable::changeDisplayedDirection);
    connect(m_info, &ESCommunicationInformation::CommsInfoOnChanged, this,
            &CommunicationInformationTable::changeCommsInfoOnOff);
}

CommunicationInformationTable::~CommunicationInformationTable()
{
    depopulateTable();
    // Items in the table were returned to the pool first, so this deletes every item exactly once.
    qDeleteAll(m_spare_items);
}

void CommunicationInformationTable::buildForm()
{
    resize(400, 380);
    m_label = new QLabel(QStringLiteral("NMEA 1 Output message headers"), this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setGeometry(0, 0, 400, 40);
    m_label->setFont(pointFont(14));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setStyleSheet(QStringLiteral("background-color:rgb(149, 149, 149);"));

    // The table is built with the header column count; changeColumnCount later moves items between
    // the two layouts.
    m_table = new QTableWidget(m_rows, kHeaderColumns, this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setGeometry(0, 40, 400, 300);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setAlternatingRowColors(true);
    m_table->setStyleSheet(
        QStringLiteral("background-color: rgb(245, 245, 245);\nalternate-background-color: rgb(230, 230, 230);"));

    m_direction_button = new QPushButton(kOutput, this);
    m_direction_button->setObjectName(QStringLiteral("pushButton"));
    m_direction_button->setGeometry(0, 340, 198, 40);
    m_direction_button->setFont(pointFont(11));
    m_format_button = new QPushButton(kHeaders, this);
    m_format_button->setObjectName(QStringLiteral("pushButton_2"));
    m_format_button->setGeometry(202, 340, 198, 40);
    m_format_button->setFont(pointFont(11));
    m_format_button->setCheckable(true);
    // Binds the on_<name>_<signal> slots by the object names above, so renaming pushButton,
    // pushButton_2 or tableWidget disconnects them.
    QMetaObject::connectSlotsByName(this);
}

void CommunicationInformationTable::setComsForwardingController(CommunicationForwardingController* controller)
{
    m_controller = controller;
    if (m_controller)
        connect(m_controller, &CommunicationForwardingController::comsInformationReceived, this,
                &CommunicationInformationTable::comsInformationReceivedSlot, Qt::UniqueConnection);
}

// Cell k, counted row by row.
QTableWidgetItem* CommunicationInformationTable::cell(int index) const
{
    // Index k maps to row k / columns and column k % columns; with 4 columns, cell 9 is row 2,
    // column 1.
    return m_table->item(index / m_columns, index % m_columns);
}

void CommunicationInformationTable::comsInformationReceivedSlot(QList<QString> texts, QList<int> codes)
{
    // Traffic that arrives while the table is hidden is dropped, not buffered.
    if (!isVisible())
        return;
    for (int i = 0; i < texts.size(); ++i)
        tableAddInfo(texts.at(i), codes.value(i, -1));
}

void CommunicationInformationTable::tableAddInfo(const QString& text, int status)
{
    // With 4 columns and capacity 40, writing index 40 first rotates the rows, which drops the
    // index to 36, the first cell of the last row.
    if (m_fill_index >= m_capacity)
        tableRotateRows();
    QTableWidgetItem* item = cell(m_fill_index);
    // Cells the 40-item pool could not cover have no item, and their text is dropped.
    if (!item)
        return;
    item->setText(text);
    item->setForeground(statusColor(status));
    // While a type is pinned, a matching text also overwrites the pinned cell, so that cell shows
    // the newest match.
    if (m_type_tracking && text.contains(m_type_filter))
        m_table->item(0, 0)->setText(text);
    ++m_fill_index;
}

// The newest entries stay at the bottom; a pinned top row stays in place.
void CommunicationInformationTable::tableRotateRows()
{
    // Row 0 is skipped while a type is pinned, so the pinned cell keeps its text.
    const int first = m_type_tracking ? 1 : 0;
    for (int row = first; row < m_rows - 1; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            QTableWidgetItem* target = m_table->item(row, column);
            const QTableWidgetItem* source = m_table->item(row + 1, column);
            target->setText(source->text());
            target->setForeground(source->foreground());
        }
    }
    for (int column = 0; column < m_columns; ++column)
        m_table->item(m_rows - 1, column)->setText(QString());
    // Frees exactly the last row, so the next write lands in its first cell.
    m_fill_index -= m_columns;
}

void CommunicationInformationTable::clearTableData()
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        for (int column = 0; column < m_table->columnCount(); ++column) {
            if (QTableWidgetItem* item = m_table->item(row, column))
                item->setText(QString());
        }
    }
    // With a pinned type the first cell is reserved, so filling starts at 1; the capacity follows
    // the current column count.
    m_fill_index = m_type_tracking ? 1 : 0;
    m_capacity = m_columns * m_rows;
}

void CommunicationInformationTable::updateWidgetLook()
{
    if (!isVisible())
        return;
    QString title = m_current_port_name;
    // For example, channel 0 in output with headers reads "CU NMEA 1 output message headers:".
    title += m_direction_button->text() == kOutput ? QStringLiteral(" output") : QStringLiteral(" input");
    title += m_format_button->text() == kHeaders ? QStringLiteral(" message headers:") : QStringLiteral(" messages:");
    m_label->setText(title);
    // Every change of channel, direction or format starts with an empty table.
    clearTableData();
    if (m_type_tracking) {
        m_table->item(0, 0)->setSelected(true);
        m_table->item(0, 0)->setText(m_type_filter + QStringLiteral("..."));
    }
}

void CommunicationInformationTable::changeDisplayedFormat(int format)
{
    // Format 1 is full messages in one column; any other value returns to headers, which also ends
    // type tracking.
    if (format == 1) {
        m_format_button->setText(kFullMessages);
        changeColumnCount(kFullColumns);
    } else {
        if (m_type_tracking)
            setTypeTrackingOff();
        m_format_button->setText(kHeaders);
        changeColumnCount(kHeaderColumns);
    }
    updateWidgetLook();
}

// The same 40 items serve both layouts: those that do not fit wait in the
// spare list.
void CommunicationInformationTable::changeColumnCount(int columns)
{
    // With the same count, only the texts are cleared and the items stay where they are.
    if (m_table->columnCount() == columns) {
        clearTableData();
        return;
    }
    // Items go back to the pool before the count changes, so none are left in columns the table
    // drops.
    depopulateTable();
    m_columns = columns;
    m_table->setColumnCount(columns);
    populateTable();
    clearTableData();
}

void CommunicationInformationTable::populateTable()
{
    const Qt::Alignment alignment
        = m_columns == kFullColumns ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment(Qt::AlignCenter);
    for (int row = 0; row < m_rows; ++row) {
        // Stops when the pool runs out, leaving later cells without items.
        for (int column = 0; column < m_columns && !m_spare_items.isEmpty(); ++column) {
            QTableWidgetItem* item = m_spare_items.takeLast();
            item->setTextAlignment(alignment);
            m_table->setItem(row, column, item);
        }
    }
}

void CommunicationInformationTable::depopulateTable()
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        for (int column = 0; column < m_table->columnCount(); ++column) {
            // takeItem hands each item back to the pool, so the table never deletes a pooled item.
            if (QTableWidgetItem* item = m_table->takeItem(row, column)) {
                item->setText(QString());
                m_spare_items.append(item);
            }
        }
    }
}

void CommunicationInformationTable::changeDisplayedDirection(int direction)
{
    m_direction_button->setText(direction == 1 ? kInput : kOutput);
    updateWidgetLook();
}

// A channel that names no port shows "N/A".
void CommunicationInformationTable::changeDisplayedChannel(int channel)
{
    m_current_port_name = m_port_names.value(channel, QStringLiteral("N/A"));
    updateWidgetLook();
}

void CommunicationInformationTable::on_pushButton_clicked()
{
    // Requests the opposite of the shown direction: showing Output asks for 1, which
    // changeDisplayedDirection shows as Input.
    const int direction = m_direction_button->text() == kOutput ? 1 : 0;
    m_info->setDataDirection(direction);
    m_info->serializeSingleProperty(QStringLiteral("DataDirection"), direction);
}

void CommunicationInformationTable::on_pushButton_2_clicked()
{
    // Also a toggle: unless full messages are shown, it asks for format 1.
    const int format = m_format_button->text() != kFullMessages ? 1 : 0;
    m_info->setDataFormat(format);
    m_info->serializeSingleProperty(QStringLiteral("DataFormat"), format);
}

void CommunicationInformationTable::changeSourceChannel(int channel)
{
    changeDisplayedChannel(channel);
    // While hidden, the table updates only its own title and leaves the shared channel unchanged.
    if (!isVisible())
        return;
    m_info->setChannelNumber(channel);
    m_info->serializeSingleProperty(QStringLiteral("ChannelNumber"), channel);
}

void CommunicationInformationTable::on_tableWidget_cellPressed(int row, int column)
{
    // Pressing the pinned cell again unpins it.
    if (m_type_tracking && row == 0) {
        setTypeTrackingOff();
        return;
    }
    const QTableWidgetItem* pressed = m_table->item(row, column);
    QString text = pressed ? pressed->text() : QString();
    m_type_tracking = true;
    const int comma = text.indexOf(QLatin1Char(','));
    // The text up to the first comma becomes the filter, so "ABC,1,2" gives "ABC"; a text without
    // a comma is used whole and shown with "..." added.
    m_type_filter = comma < 0 ? text : text.left(comma);
    if (comma < 0)
        text += QStringLiteral("...");
    if (m_table->columnCount() == kHeaderColumns)
        on_pushButton_2_clicked();
    m_table->item(0, 0)->setText(text);
    m_table->item(0, 0)->setSelected(true);
}

void CommunicationInformationTable::setTypeTrackingOff()
{
    if (QTableWidgetItem* pinned = m_table->item(0, 0))
        pinned->setSelected(false);
    m_type_tracking = false;
    m_type_filter.clear();
}

void CommunicationInformationTable::sendWholeInformation()
{
    m_info->serializePropertiesForCommunication(QStringList());
}

void CommunicationInformationTable::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // When reporting is off, it is switched on for the channel named in the title and all
    // properties are sent.
    if (m_info->getCommsInfoOn() == 0) {
        m_info->setChannelNumber(m_port_names.indexOf(m_current_port_name));
        m_info->setCommsInfoOn(1);
        sendWholeInformation();
    }
    // The display is then rebuilt from the shared values, whether or not they were just written.
    changeDisplayedChannel(m_info->getChannelNumber());
    changeDisplayedDirection(m_info->getDataDirection());
    changeDisplayedFormat(m_info->getDataFormat());
    updateWidgetLook();
}

void CommunicationInformationTable::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Leaving the screen unpins any type and switches reporting off, persisting only that one
    // property.
    setTypeTrackingOff();
    m_info->setCommsInfoOn(0);
    m_info->serializeSingleProperty(QStringLiteral("CommsInfoOn"), 0);
}

// Another party switched the reporting off while this table is shown.
void CommunicationInformationTable::changeCommsInfoOnOff(int on)
{
    // Only a switch-off while the table is shown is acted on, and reporting is turned straight
    // back on.
    if (!isVisible() || on != 0)
        return;
    m_info->setCommsInfoOn(1);
    sendWholeInformation();
    qDebug() << "Turning on again!!!!!";
}
