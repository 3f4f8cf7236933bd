#pragma once

#include <QObject>
#include <QString>

// The list of the PrintingOnOff setting.
enum enum_PrintingOnOff { ON = 0, off = 1 };

// Hands finished PDF files to the separate printing program through the
// folder it watches: each echogram or marks file is copied there under a
// fixed name per kind and channel, and never over a file the printing
// program has not taken yet. Switching printing on hands over a test page;
// switching it off deletes the folder.
class PdfPrintingController_TKA100 : public QObject
{
    Q_OBJECT
public:
    explicit PdfPrintingController_TKA100(QObject* parent = nullptr);

    bool printingOn() const { return m_printing_on; }
    // The hand-off and test page folders under the root prefix.
    QString printingFolder() const;
    QString testPageFolder() const;

    // True when the file now lies in the hand-off folder.
    bool copyPrintingFileTo_SW_folder(QString path);
    void removeFolder(QString path);
    bool printTestPage();
    // Writes the test page PDF with the given logo element; true when written.
    static bool writeTestPage(const QString& file, const QString& logo_element);
    // The test page's HTML; every value is escaped.
    static QString testPageHtml(const QString& device, const QString& date, const QString& time,
                                const QString& longitude, const QString& latitude, const QString& serial_number,
                                const QString& software_version, int resolution);

public slots:
    void printFile(QString path);
    void setPrintingOnOff(int value);
    void setPrintingOnOff(enum_PrintingOnOff value);

signals:
    // A file offered for printing did not reach the hand-off folder.
    void fileNotHandedOff(QString path, QString reason);

private:
    QString destinationOf(const QString& path) const;
    void refuse(const QString& path, const QString& reason);

    QString m_printing_folder = QStringLiteral("/opt/Printing_SW");
    QString m_test_page_name = QStringLiteral("test_page.pdf");
    QString m_echogram_marker = QStringLiteral("Tmp_Pdf_Echogram_Files");
    QString m_marks_marker = QStringLiteral("Tmp_Pdf_Marks_Files");
    QString m_test_page_folder = QStringLiteral("/opt/Tmp_Printing/");
    bool m_printing_on = false;
};
