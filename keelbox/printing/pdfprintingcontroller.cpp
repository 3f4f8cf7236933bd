/*
 * Turns PDF files into printed pages by chaining external commands that are started but never
 * waited for. printAndCopyFile is the entry point: it mirrors the file into the hand-off folder
 * and, when printing is on and a printer is chosen, passes it to printFile, which queues it behind
 * a running conversion. startConversion runs pdftoppm into a per-file folder; conversionFinished
 * reports the file, sends the page images to lp and starts the next queued file. m_converting,
 * m_waiting_files and m_image_folders are shared by these steps.
 */
#include "printing/pdfprintingcontroller.h"

#include "system/commandjob.h"
#include "system/rootpath.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {
const int kCommandTimeoutMs = 30000;
const int kImageFolderLifeMs = 10000;
} // namespace

PdfPrintingController::PdfPrintingController(QObject* parent)
    : QObject(parent), m_work_folder(RootPath::resolve(QStringLiteral("/opt/Tmp_Printing/")))
{
    // Clears image folders left from an earlier run.
    removeFolder(m_work_folder);
}

void PdfPrintingController::setPrinter(int printer)
{
    // Indexes m_printer_names, so 4 selects "sw", while -1 or 5 only clears m_printer_selected and
    // leaves the previous name in place.
    if (printer < 0 || printer >= m_printer_names.size()) {
        m_printer_selected = false;
        return;
    }
    m_selected_printer = m_printer_names.at(printer);
    m_printer_selected = true;
}

void PdfPrintingController::setPrinter(enum_Printer printer)
{
    setPrinter(int(printer));
}

void PdfPrintingController::setPrintingOnOff(int value)
{
    setPrintingOnOff(static_cast<enum_PrintingOnOff>(value));
}

void PdfPrintingController::setPrintingOnOff(enum_PrintingOnOff value)
{
    // Any value other than ON turns printing off.
    m_printing_on = value == ON;
    qDebug() << "Print on: " << m_printing_on;
    qDebug() << "Enabled: " << (m_printing_on && m_printer_selected);
    // Commands are started, never waited for: the main thread publishes the depth.
    CommandRunner::instance().start(QStringLiteral("cancel"), {QStringLiteral("-a")}, kCommandTimeoutMs);
    // Switching on prints a test page; switching off deletes the hand-off folder.
    if (m_printing_on)
        printTestPage();
    else
        removeFolder(m_hand_off.printingFolder());
}

void PdfPrintingController::printAndCopyFile(QString path)
{
    qDebug() << "printAndCopyFile (from JB app) " << path;
    if (m_printing_on) {
        m_hand_off.copyPrintingFileTo_SW_folder(path);
    } else {
        removeFolder(m_hand_off.printingFolder());
        qDebug() << "!!!!!!!!!!!!!!!!!!!!!!! PRINTING IS OFF? !!!!!!!!";
    }
    // Each file given here ends in one fileProcessed: at once when nothing will be printed,
    // otherwise from conversionFinished.
    if (m_printer_selected && m_printing_on)
        printFile(path);
    else
        emit fileProcessed(path);
}

void PdfPrintingController::printFile(QString path)
{
    qDebug() << "printFile (convert to ppm): " << path;
    // Only one pdftoppm runs at a time; later files wait in arrival order and conversionFinished
    // takes them one by one.
    if (m_converting)
        m_waiting_files.append(path);
    else
        startConversion(path);
}

void PdfPrintingController::startConversion(const QString& path)
{
    m_converting = true;
    m_file_being_converted = path;
    // The folder is named after the file without its last extension: "/data/r1.pdf" gives slash 5,
    // dot 8 and base "r1"; a dot only in a folder name, as in "/d.x/r1", is ignored because dot <
    // slash.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > slash ? path.mid(slash + 1, dot - slash - 1) : path.mid(slash + 1);
    const QString folder = m_work_folder + base;
    QDir().mkpath(folder);
    // Readable by the spooler, writable by this program only.
    CommandRunner::instance().start(QStringLiteral("chmod"), {QStringLiteral("755"), folder + QLatin1Char('/')},
                                  kCommandTimeoutMs);
    // Appended in the order conversions start, so the front entry in conversionFinished is the
    // folder of the file just converted.
    m_image_folders.append(folder);
    // Renders at 360 dpi, scales each page to 950 by 1420 pixels and writes the images into the
    // folder under names starting with m_page_prefix.
    const QStringList arguments = {QStringLiteral("-cropbox"), QStringLiteral("-rx"), QStringLiteral("360"),
                                   QStringLiteral("-ry"), QStringLiteral("360"), QStringLiteral("-scale-to-x"),
                                   QStringLiteral("950"), QStringLiteral("-scale-to-y"), QStringLiteral("1420"),
                                   path, folder + QLatin1Char('/') + m_page_prefix};
    // Gets five times the usual time-out, 150 s, as it renders every page.
    CommandJob* job = CommandRunner::instance().start(QStringLiteral("pdftoppm"), arguments, 5 * kCommandTimeoutMs);
    connect(job, &CommandJob::finished, this, &PdfPrintingController::conversionFinished);
}

void PdfPrintingController::conversionFinished(const CommandRunner::Result& result)
{
    // Cleared first: a printFile call made from a directly connected fileProcessed handler then
    // starts its conversion at once instead of queueing.
    m_converting = false;
    const QString converted = m_file_being_converted;
    m_file_being_converted.clear();
    emit fileProcessed(converted);
    // A command that failed to start, timed out or exited non-zero prints nothing; its folder
    // entry is still dropped so the next result pairs with its own folder.
    if (!result.started || result.timedOut || result.exitCode != 0) {
        qDebug() << "PDF to ppm conversion failed with exit code: " << result.exitCode;
        if (!m_image_folders.isEmpty())
            m_image_folders.removeFirst();
    } else if (!m_image_folders.isEmpty()) {
        printPageImages(m_image_folders.takeFirst());
    }
    // The next queued file starts only after this result, keeping conversions sequential.
    if (!m_waiting_files.isEmpty())
        startConversion(m_waiting_files.takeFirst());
}

void PdfPrintingController::printPageImages(const QString& folder)
{
    qDebug() << "print folder: " << folder;
    const QFileInfoList images = QDir(folder).entryInfoList(QDir::Files);
    for (const QFileInfo& image : images) {
        const QStringList arguments = {QStringLiteral("-d"), m_selected_printer, QStringLiteral("-o"),
                                       QStringLiteral("fit-to-page"), QStringLiteral("-o"), QStringLiteral("media=a4"),
                                       image.absoluteFilePath()};
        qDebug() << "printPpmFile command: " << (QStringLiteral("lp ") + arguments.join(QLatin1Char(' ')));
        // With "sw" selected the lp command is only logged and nothing is sent to the spooler.
        if (m_selected_printer != QLatin1String("sw"))
            CommandRunner::instance().start(QStringLiteral("lp"), arguments, kCommandTimeoutMs);
    }
    // lp is only started, so the folder is removed 10 s later rather than at once, giving each lp
    // time to read its image.
    QTimer::singleShot(kImageFolderLifeMs, this, [this, folder] { removeFolder(folder); });
}

void PdfPrintingController::printTestPage()
{
    const QString file = m_work_folder + QStringLiteral("test_page.pdf");
    // The work folder may have been removed by the constructor, so it is created before writing.
    QDir().mkpath(m_work_folder);
    // If the page cannot be written, nothing is printed or copied.
    if (!PdfPrintingController_TKA100::writeTestPage(
            file, QStringLiteral("<img src='://Resources/korvane.jpg' alt='centered image' />"))) {
        qWarning() << "Test page cannot be written:" << file;
        return;
    }
    // Goes to printFile without the m_printer_selected check of printAndCopyFile; its conversion
    // still ends in a fileProcessed for this path.
    printFile(file);
    m_hand_off.copyPrintingFileTo_SW_folder(file);
}

void PdfPrintingController::removeFolder(QString folder)
{
    qDebug() << "remove folder: " << folder;
    // Started without waiting; a missing folder only makes rm fail in its own job.
    CommandRunner::instance().start(QStringLiteral("rm"), {QStringLiteral("-r"), folder}, kCommandTimeoutMs);
}
