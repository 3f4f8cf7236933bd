/*
 * Hands PDF files to a printing folder while printing is switched on. printFile checks the switch,
 * and destinationOf derives a fixed target name from the source path. The copy is refused, and
 * fileNotHandedOff emitted, when the folder cannot be made, the target still exists or the copy
 * fails. Switching on first writes a test page PDF from HTML through QTextDocument and QPrinter,
 * then offers it through printFile. Switching off starts an asynchronous recursive removal of the
 * printing folder.
 */
#include "echogram/pdfprintingcontroller_tka100.h"

#include "settings/applicationdatetime.h"
#include "settings/esdataclass.h"
#include "settings/eskx40setup.h"
#include "settings/esruntime.h"
#include "settings/essetup.h"
#include "system/commandrunner.h"
#include "system/rootpath.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPrinter>
#include <QTextDocument>

namespace {
const int kRemoveTimeoutMs = 10000;

// The value with a degree sign while the runtime property is valid; "N/A" otherwise.
QString positionText(const QString& name, const QString& value)
{
    const bool valid = ESDataClass::instance()->getESRuntime()->propertyIsValid(name);
    return valid ? value + QChar(0x00B0) : QStringLiteral("N/A");
}
} // namespace

PdfPrintingController_TKA100::PdfPrintingController_TKA100(QObject* parent) : QObject(parent) {}

QString PdfPrintingController_TKA100::printingFolder() const
{
    return RootPath::resolve(m_printing_folder);
}

QString PdfPrintingController_TKA100::testPageFolder() const
{
    return RootPath::resolve(m_test_page_folder);
}

void PdfPrintingController_TKA100::printFile(QString path)
{
    // A file offered while printing is off is dropped, with a debug line only and no signal.
    if (!m_printing_on) {
        qDebug() << "!!!!!!!!!!!!!!!!!!!!!!! PRINTING IS OFF? !!!!!!!!";
        return;
    }
    copyPrintingFileTo_SW_folder(path);
}

// 0 switches printing on; any other value switches it off.
void PdfPrintingController_TKA100::setPrintingOnOff(int value)
{
    setPrintingOnOff(static_cast<enum_PrintingOnOff>(value));
}

void PdfPrintingController_TKA100::setPrintingOnOff(enum_PrintingOnOff value)
{
    // The flag is set before printTestPage, so that printFile lets the test page through. Every
    // call with ON writes and offers the test page again.
    m_printing_on = value == ON;
    qDebug() << "Print on: " << (m_printing_on ? "true" : "false");
    if (m_printing_on)
        printTestPage();
    else
        removeFolder(printingFolder());
}

// The test page name anywhere in the path wins. Otherwise "Ch" plus the next two characters names
// the channel. For example, ".../Tmp_Pdf_Marks_Files/Marks_Ch2_x.pdf" maps to
// "<folder>/Marks_Ch2.pdf". The echogram marker is checked before the marks marker. An empty
// result makes the copy return false without emitting a signal.
QString PdfPrintingController_TKA100::destinationOf(const QString& path) const
{
    const QString folder = printingFolder();
    if (path.contains(m_test_page_name)) {
        qDebug() << "Test page, copy to /" << folder;
        return folder + QLatin1Char('/') + m_test_page_name;
    }
    // The channel tag is looked for below the root prefix only, whose own
    // name may hold the letters.
    const QString root = RootPath::root();
    const int from = !root.isEmpty() && path.startsWith(root) ? root.size() : 0;
    const int at = path.indexOf(QLatin1String("Ch"), from);
    if (at < 0) {
        qDebug() << "Missing Ch No. in: " << path;
        return QString();
    }
    const QString channel = path.mid(at, 3);
    if (path.contains(m_echogram_marker))
        return folder + QStringLiteral("/Echogram_") + channel + QStringLiteral(".pdf");
    if (path.contains(m_marks_marker))
        return folder + QStringLiteral("/Marks_") + channel + QStringLiteral(".pdf");
    return QString();
}

void PdfPrintingController_TKA100::refuse(const QString& path, const QString& reason)
{
    qWarning() << "PDF not handed to printing:" << path << reason;
    emit fileNotHandedOff(path, reason);
}

bool PdfPrintingController_TKA100::copyPrintingFileTo_SW_folder(QString path)
{
    const QString destination = destinationOf(path);
    if (destination.isEmpty())
        return false;
    if (!QDir().mkpath(printingFolder())) {
        refuse(path, QStringLiteral("the printing folder cannot be made"));
        return false;
    }
    // The printing program removes a file once printed; until then a newer
    // file must not replace it.
    if (QFileInfo::exists(destination)) {
        refuse(path, QStringLiteral("the previous file is still waiting: ") + destination);
        return false;
    }
    if (!QFile::copy(path, destination)) {
        refuse(path, QStringLiteral("the copy failed: ") + destination);
        return false;
    }
    qDebug() << "OK, printer is on, copy from " + path + " to the: " + destination;
    return true;
}

void PdfPrintingController_TKA100::removeFolder(QString path)
{
    qDebug() << "remove folder: " << path;
    // Started, not waited for: the main thread never waits on a command.
    CommandRunner::instance().start(QStringLiteral("rm"), {QStringLiteral("-r"), path}, kRemoveTimeoutMs);
}

// The logo image tag is a fixed placeholder that writeTestPage replaces. The resolution is written
// as a plain number.
QString PdfPrintingController_TKA100::testPageHtml(const QString& device, const QString& date, const QString& time,
                                                   const QString& longitude, const QString& latitude,
                                                   const QString& serial_number, const QString& software_version,
                                                   int resolution)
{
    auto e = [](const QString& text) { return text.toHtmlEscaped(); };
    return QStringLiteral("<div align=center><img src=\"://Resources/korvane.png\"/></div><h2 align=center><strong>"
                          "KORVANE </strong><strong>TESSERA SERIES</strong></h2><h2 align=center><strong>") +
           e(device) +
           QStringLiteral("</strong></h2><p>&nbsp;</p><h1 align=center><strong>ECHOGRAM REPORT</strong></h1><p>&nbsp;"
                          "</p><p>&nbsp;</p><p>&nbsp;</p><p>&nbsp;</p><table align=left style='height: 150px;' "
                          "width='900';'><tbody><tr><td style='width:550 px;'><h4 align=left>Date: ") +
           e(date) + QStringLiteral("</h4><h4 align=left>Time: ") + e(time) + QStringLiteral("</h4><h4>GPS: ") +
           e(longitude) + QStringLiteral(" ") + e(latitude) +
           QStringLiteral(" </h4></td><td style='width: 350 px;'><h4 align=left>Device: ") + e(device) +
           QStringLiteral("</h4><h4 align=left>Serial number: ") + e(serial_number) +
           QStringLiteral("</h4><h4 align=left>Software version: ") + e(software_version) +
           QStringLiteral("</h4></td></tr></tbody></table><p>&nbsp;</p><p>&nbsp;</p><p>Next page in max 15 minutes."
                          "</p><p>Page shows 15 minutes.</p><p>&nbsp;</p><p>&nbsp;</p><p>&nbsp;</p><p>Resolution: ") +
           QString::number(resolution) + QStringLiteral(" dpi </p>");
}

bool PdfPrintingController_TKA100::writeTestPage(const QString& file, const QString& logo_element)
{
    ESKX40Setup* kx40 = ESDataClass::instance()->getESSetup()->getKX40Setup();
    ESRuntime* runtime = ESDataClass::instance()->getESRuntime();
    const QLocale english(QLocale::English);
    // The local junction box time is preferred. The UTC time is used next and marked " UTC". With
    // neither valid, both fields stay "N/A".
    QString date = QStringLiteral("N/A");
    QString time = QStringLiteral("N/A");
    if (ApplicationDateTime::isLocJbTimeValid()) {
        const QDateTime now = ApplicationDateTime::currentDateTimeLoc();
        // The English locale keeps the month abbreviation in English whatever the system locale.
        date = english.toString(now, QStringLiteral("dd MMM yyyy"));
        time = now.toString(QStringLiteral("hh:mm:ss"));
    } else if (ApplicationDateTime::isUtcJbTimeValid()) {
        const QDateTime now = ApplicationDateTime::currentDateTimeUtc();
        date = english.toString(now, QStringLiteral("dd MMM yyyy"));
        time = now.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" UTC");
    }
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(file);
    printer.setPageMargins(QMarginsF(20, 10, 20, 10), QPageLayout::Millimeter);
    // Removing any old file first means the size check at the end reflects this write only.
    QFile::remove(file);

    QString html = testPageHtml(
        QStringLiteral("TKA100 EchoSounder"), date, time,
        positionText(QStringLiteral("LongitudeDegreesSigned"), runtime->getLongitudeDegreesSigned()),
        positionText(QStringLiteral("LatitudeDegreesSigned"), runtime->getLatitudeDegreesSigned()),
        QString::number(kx40->getKX40SerialNumber()), kx40->getSoftwareVersion(), printer.resolution());
    html.replace(QStringLiteral("<img src=\"://Resources/korvane.png\"/>"), logo_element);
    QTextDocument document;
    document.setHtml(html);
    // The document is laid out at the size of the printable area in pixels, at the printer's
    // resolution.
    document.setPageSize(printer.pageLayout().paintRectPixels(printer.resolution()).size());
    document.print(&printer);
    return QFileInfo(file).size() > 0;
}

bool PdfPrintingController_TKA100::printTestPage()
{
    const QString folder = testPageFolder();
    // A folder that cannot be made returns false without a signal.
    if (!QDir().mkpath(folder))
        return false;
    // Joined with no separator, so testPageFolder() must end in a slash, as the default does.
    const QString file = folder + m_test_page_name;
    if (!writeTestPage(file, QStringLiteral("<img src=\"://Resources/korvane.png\"/>"))) {
        refuse(file, QStringLiteral("the test page cannot be written"));
        return false;
    }
    // Goes through the on check and the test page rule of destinationOf, landing in the printing
    // folder as test_page.pdf.
    printFile(file);
    return true;
}
