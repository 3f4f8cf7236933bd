#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

class PtyPair;
class QSocketNotifier;

// Plays the transceiver board on the master side of a pseudo-terminal:
// answers parameter, ping, status and serial-number commands, and sends a
// measurement record after each ping.
class FakeTransceiver : public QObject
{
    Q_OBJECT
public:
    enum class Mode { Answer, Silent, Fail };

    explicit FakeTransceiver(PtyPair& line, QObject* parent = nullptr);

    // A record of N sample points: 36-byte header, N samples, 5 closing bytes.
    static QByteArray record(int points, quint16 resolution = 2500);

    Mode mode = Mode::Answer;
    // What is sent after the OK of a ping (empty: nothing).
    QByteArray nextRecord = record(2500);
    int recordDelayMs = 20;
    QByteArray statusReply = "$NLCS,00102,00203,00001*7E\r\n";

    QStringList commands;
    int count(const QString& command) const { return commands.count(command); }

Q_SIGNALS:
    void commandReceived(QString command);

private:
    void readLine();
    void answer(const QString& command);

    PtyPair& m_line;
    QSocketNotifier* m_notifier;
    QByteArray m_pending;
};
