/*
 * Declares the printer driver whose conversion queue and hand-off copy live in
 * pdfprintingcontroller.cpp; callers drive it through its slots and learn of handled files from
 * fileProcessed.
 */
#pragma once

#include "echogram/pdfprintingcontroller_tka100.h"
#include "system/commandrunner.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// A fuller printer driver: besides the hand-off copy it converts each PDF
// into page images and sends them to a queue of the print spooler, one
// conversion at a time, in arrival order.
class PdfPrintingController : public QObject
{
    Q_OBJECT
public:
    // Each value is the index of its name in m_printer_names, which setPrinter(enum_Printer)
    // relies on.
    enum enum_Printer { lq350 = 0, ml280 = 1, ml280eco = 2, ml1190eco = 3, sw = 4 };

    explicit PdfPrintingController(QObject* parent = nullptr);

    QString selectedPrinter() const { return m_selected_printer; }
    bool printerSelected() const { return m_printer_selected; }
    bool printingOn() const { return m_printing_on; }
    bool converting() const { return m_converting; }
    QStringList waitingFiles() const { return m_waiting_files; }
    void printTestPage();

public slots:
    void setPrinter(int printer);
    void setPrinter(enum_Printer printer);
    void setPrintingOnOff(int value);
    void setPrintingOnOff(enum_PrintingOnOff value);
    void printAndCopyFile(QString path);
    void printFile(QString path);
    void removeFolder(QString folder);

signals:
    void fileProcessed(QString path);

private:
    void startConversion(const QString& path);
    void conversionFinished(const CommandRunner::Result& result);
    void printPageImages(const QString& folder);

    QString m_work_folder;
    // Queue names passed to lp -d; their order must match enum_Printer.
    QStringList m_printer_names = {QStringLiteral("lq350"), QStringLiteral("ml280"), QStringLiteral("ml280eco"),
                                   QStringLiteral("ml1190eco"), QStringLiteral("sw")};
    QString m_page_prefix = QStringLiteral("page");
    QString m_selected_printer;
    bool m_printer_selected = false;
    bool m_printing_on = false;
    // Files waiting for the running conversion, oldest first.
    QStringList m_waiting_files;
    // One image folder per started conversion, oldest first; the front one belongs to the running
    // conversion.
    QStringList m_image_folders;
    QString m_file_being_converted;
    // True from startConversion until its result arrives.
    bool m_converting = false;
    // Makes the hand-off copies, owns the hand-off folder and writes the test page.
    PdfPrintingController_TKA100 m_hand_off;
};
