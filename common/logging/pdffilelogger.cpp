/*
 * Passes echogram and marks PDF files to a FileLogger that follows the current logging device. The
 * file type and channel are found from words in the path, and the history setup decides, for each
 * type, which channels are copied.
 */
#include "pdffilelogger.h"

#include "esloggingdevicecontroller.h"
#include "filelogger.h"
#include "settings/eshistorysetup.h"

#include <QDebug>

namespace {
// The PDF logging settings: "None;Channel_1;Channel_2;Both_Ch".
enum PdfLogging { PdfNone = 0, PdfChannel1 = 1, PdfChannel2 = 2 };
}

PdfFileLogger::PdfFileLogger(ESLoggingDeviceController* controller, ESHistorySetup* setup, QObject* parent)
    : QObject(parent)
    , m_controller(controller)
    , m_setup(setup)
    , m_file_logger(new FileLogger(controller->isCurrentDevicePresent(), controller->getCurrentLoggingPath(),
                                   QString(), true, true, 0, this))
{
    // Device changes go straight to the FileLogger's setDevice slot.
    connect(controller, &ESLoggingDeviceController::deviceInfoChanged, m_file_logger, &FileLogger::setDevice);
}

void PdfFileLogger::logFile(const QString& file_path)
{
    QString typeFolder;
    int setting = PdfNone;
    // "echo" is tested first, so a path containing both words counts as an echogram.
    if (file_path.contains(QLatin1String("echo"), Qt::CaseInsensitive)) {
        typeFolder = QStringLiteral("/TKA_Echogram_Files");
        setting = m_setup->getEchogramPdfLogging();
    } else if (file_path.contains(QLatin1String("mark"), Qt::CaseInsensitive)) {
        typeFolder = QStringLiteral("/TKA_Marks_Files");
        setting = m_setup->getMarksPdfLogging();
    } else {
        qDebug() << "PdfFileLogger::logFile(): Unknown File!";
    }
    // Unknown files and the None setting are still passed to processFile, but with copyWanted
    // false.
    bool copyWanted = !typeFolder.isEmpty() && setting != PdfNone;
    QString subfolder;
    // "ch1" is tested before "ch2", so a path containing both counts as channel 1.
    if (file_path.contains(QLatin1String("ch1"), Qt::CaseInsensitive)) {
        subfolder = QStringLiteral("/Ch1");
        if (setting == PdfChannel2)
            copyWanted = false;
    } else if (file_path.contains(QLatin1String("ch2"), Qt::CaseInsensitive) && setting == PdfChannel1) {
        // The channel filter holds both ways: channel 1 only keeps channel-2 files out.
        copyWanted = false;
    }
    // The subfolder is set on every call, so each file gets its own type and channel folder.
    m_file_logger->setInterDevicePath(typeFolder + subfolder);
    m_file_logger->processFile(file_path, copyWanted);
}
