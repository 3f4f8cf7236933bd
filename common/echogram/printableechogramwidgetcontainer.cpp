/*
 * Owns one hidden printable echogram widget that starts on the active sensor channel, and routes
 * each file it announces either to printing or to logging. Routing is rebuilt from scratch
 * whenever the primary channel, the printed channel or the echo/marks choice changes: old routes
 * are removed, then a case is chosen and recorded in m_routing_case.
 */
#include "echogram/printableechogramwidgetcontainer.h"

#include "echogram/printableechogramwidget.h"
#include "settings/esdataclass.h"
#include "settings/essetup.h"
#include "system/systeminformation.h"

#include <QDebug>

namespace {
QString unitTag()
{
    return SystemInformation::instance().isSoftwareJB() ? QStringLiteral("JB") : QStringLiteral("CU");
}
} // namespace

PrintableEchogramWidgetContainer::PrintableEchogramWidgetContainer(QObject* parent) : QObject(parent)
{
    qDebug() << QStringLiteral("***Memory/Logging %1:  PrintableEchogramWidgetContainer %1").arg(unitTag());
    // The one set of column buffers holds the active channel's columns, so
    // the page starts on that channel and follows it from then on.
    const int active =
        ESDataClass::instance()->getESSetup()->getTestScreenSetup()->getSensorChannelNumber() == 1 ? 1 : 0;
    // Created without a parent, so the destructor deletes it; it stays hidden at page size.
    m_printable = new PrintableEchogramWidget(active, nullptr);
    m_printable->hide();
    m_printable->setGeometry(0, 0, 600, 500);
    m_printable->setEchogramSource(active);
    updateConnections();
}

PrintableEchogramWidgetContainer::~PrintableEchogramWidgetContainer()
{
    delete m_printable;
}

void PrintableEchogramWidgetContainer::setPrimaryChannel(int channel)
{
    m_primary_channel = channel;
    updateConnections();
}

void PrintableEchogramWidgetContainer::setPrintingChannel(enum_PrintChannel channel)
{
    // The enum overloads forward to the int versions, which store the choice and rebuild the
    // routing.
    setPrintingChannel(int(channel));
}

void PrintableEchogramWidgetContainer::setPrintingChannel(int channel)
{
    m_printing_channel = channel;
    updateConnections();
}

void PrintableEchogramWidgetContainer::setPrintingEchoOrMarks(enum_PrintEchoMarks choice)
{
    setPrintingEchoOrMarks(int(choice));
}

void PrintableEchogramWidgetContainer::setPrintingEchoOrMarks(int choice)
{
    m_echo_or_marks = choice;
    updateConnections();
}

void PrintableEchogramWidgetContainer::updateConnections()
{
    destroyAllConnections();
    // Printing applies for Channel_1, Both_Ch, or Primary_Ch while the primary channel is 0; any
    // other choice sends both files to logging.
    const bool printed = m_printing_channel == Channel_1 || m_printing_channel == Both_Ch ||
                         (m_printing_channel == Primary_Ch && m_primary_channel == 0);
    createConnections(m_printable, printed);
}

void PrintableEchogramWidgetContainer::destroyAllConnections()
{
    // Removes every route from the two signals to this object, so a rebuild never connects a slot
    // twice.
    disconnect(m_printable, &PrintableEchogramWidget::echogramFileReady, this, nullptr);
    disconnect(m_printable, &PrintableEchogramWidget::marksFileReady, this, nullptr);
}

void PrintableEchogramWidgetContainer::createConnections(PrintableEchogramWidget* printable, bool printed)
{
    const bool display = !SystemInformation::instance().isSoftwareJB();
    qDebug() << QStringLiteral("***Memory/Logging %1: PrintableEchogramWidgetContainer::createConnections%2")
                    .arg(unitTag(), display ? QStringLiteral(" ") : QString());
    using W = PrintableEchogramWidgetContainer;
    // Each signal goes to exactly one of fileForPrinting or fileForLogging.
    auto route = [this, printable](void (PrintableEchogramWidget::*ready)(QString), bool to_printing) {
        connect(printable, ready, this, to_printing ? &W::fileForPrinting : &W::fileForLogging);
    };
    if (!printed) {
        m_routing_case = 5;
        route(&PrintableEchogramWidget::echogramFileReady, false);
        route(&PrintableEchogramWidget::marksFileReady, false);
    } else if (m_echo_or_marks == Echogram) {
        m_routing_case = 1;
        route(&PrintableEchogramWidget::echogramFileReady, true);
        route(&PrintableEchogramWidget::marksFileReady, false);
    } else if (m_echo_or_marks == Marks) {
        m_routing_case = 2;
        route(&PrintableEchogramWidget::echogramFileReady, false);
        route(&PrintableEchogramWidget::marksFileReady, true);
    } else if (m_echo_or_marks == Both) {
        m_routing_case = 3;
        route(&PrintableEchogramWidget::echogramFileReady, true);
        route(&PrintableEchogramWidget::marksFileReady, true);
    } else {
        // Printed, but with an echo/marks choice that matches no case: neither file is routed.
        m_routing_case = 4;
    }
    qDebug() << m_routing_case;
}
