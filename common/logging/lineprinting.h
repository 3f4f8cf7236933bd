#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QThread>

class ValidatedProperty;

// Prints short text blocks (a header, depth lines, GPS blocks) on the
// receipt printer through the system print spooler. Its thread body only
// cancels the spooler's jobs after a start-up pause.
class LinePrinting : public QThread
{
    Q_OBJECT
public:
    // The receipt printer's selection; printing does not depend on it.
    enum enum_Printer { Printer_SW = 0 };

    LinePrinting();

    static const QString printCommand;
    static const QString temporaryFolder;
    static const QString temporaryFileName;
    // Seconds per setting value: OFF, 1s, 10s, 1m, 10m, 30m, 60m.
    static int printPeriod(int setting);
    // ddmm.mmmm as degrees, the printer's degree sign (0xF8), minutes and "'".
    static QString coordinateText(double nmea_value);

    int depthPeriod() const { return m_depth_period; }
    int gps1Period() const { return m_gps1_period; }
    int gps2Period() const { return m_gps2_period; }

    void stopPrinting() {}
    void printHeader();
    void printDepth();
    void printGps(int receiver);

    QString headerText() const;
    QString depthText() const;
    QString gpsText(int receiver) const;

public Q_SLOTS:
    void setPrintDepth(int setting);
    void setPrintGPS1(int setting);
    void setPrintGPS2(int setting);
    void setPrinter(int) {}
    void setPrinter(enum_Printer) {}

protected:
    void run() override;

private:
    // Writes the block as Latin-1 into the temporary file and hands it to the spooler.
    void print(const QString& text);
    static QString positionLabels();

    int m_depth_period = 0;
    int m_gps1_period = 0;
    int m_gps2_period = 0;
    int m_depth_counter = 0;
    int m_gps1_counter = 0;
    int m_gps2_counter = 0;
};
