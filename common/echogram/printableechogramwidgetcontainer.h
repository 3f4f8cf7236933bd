#pragma once

#include <QObject>
#include <QString>

class PrintableEchogramWidget;

// Which channel is printed: the list of the PrintChannel setting.
enum enum_PrintChannel { Channel_1 = 0, Channel_2 = 1, Primary_Ch = 2, Both_Ch = 3 };
// Which files of the printed channel are printed: the list of PrintEchoMarks.
enum enum_PrintEchoMarks { Echogram = 0, Marks = 1, Both = 2 };

// Owns the one printable echogram and routes each finished PDF file either
// to printing or only to logging, from the printing settings. The routing is
// rebuilt whenever a setting changes.
class PrintableEchogramWidgetContainer : public QObject
{
    Q_OBJECT
public:
    explicit PrintableEchogramWidgetContainer(QObject* parent = nullptr);
    ~PrintableEchogramWidgetContainer() override;

    PrintableEchogramWidget* printableEchogram() const { return m_printable; }
    // The case of the routing in force (1 to 5), for diagnostics and tests.
    int routingCase() const { return m_routing_case; }

public slots:
    void setPrimaryChannel(int channel);
    void setPrintingChannel(enum_PrintChannel channel);
    void setPrintingChannel(int channel);
    void setPrintingEchoOrMarks(enum_PrintEchoMarks choice);
    void setPrintingEchoOrMarks(int choice);

signals:
    void fileForPrinting(QString file_path);
    void fileForLogging(QString file_path);

private:
    void updateConnections();
    void destroyAllConnections();
    void createConnections(PrintableEchogramWidget* printable, bool printed);

    PrintableEchogramWidget* m_printable;
    int m_primary_channel = 0;
    int m_printing_channel = Primary_Ch;
    int m_echo_or_marks = Echogram;
    int m_routing_case = 0;
};
