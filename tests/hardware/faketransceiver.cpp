/*
 * Plays the transceiver on the pseudo-terminal's master end. A notifier runs readLine when bytes
 * arrive, readLine cuts them into newline-ended commands, and answer writes the reply that the
 * mode and the command text pick. A ping's record goes out later, on a timer.
 */
#include "faketransceiver.h"

#include "ptypair.h"

#include <QSocketNotifier>
#include <QTimer>
#include <QtEndian>

FakeTransceiver::FakeTransceiver(PtyPair& line, QObject* parent)
    : QObject(parent)
    , m_line(line)
    , m_notifier(new QSocketNotifier(line.masterFd(), QSocketNotifier::Read, this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, &FakeTransceiver::readLine);
}

QByteArray FakeTransceiver::record(int points, quint16 resolution)
{
    QByteArray data("$NLRD,");
    auto put = [&data](quint16 value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        data.append(bytes, 2);
    };
    put(0xFFFF);
    put(0);
    for (quint16 value : {quint16(200), quint16(1000), quint16(0), quint16(0), quint16(0), quint16(points), resolution,
                          quint16(1500), quint16(65)})
        put(value);
    // The 6 prefix bytes, two 2-byte words, nine more words and these 8 zeros make the 36-byte
    // header; with 2500 points the record is 36 + 5000 + 5 = 5041 bytes.
    data.append(8, '\0');
    for (int i = 0; i < points; ++i)
        put(quint16(i % 4096));
    data.append("\r\n*00", 5);
    return data;
}

void FakeTransceiver::readLine()
{
    m_pending += m_line.readAvailable();
    int end;
    // A partial line stays in m_pending until its newline arrives, and each command keeps its line
    // end.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QString command = QString::fromLatin1(m_pending.left(end + 1));
        m_pending.remove(0, end + 1);
        commands << command;
        Q_EMIT commandReceived(command);
        answer(command);
    }
}

void FakeTransceiver::answer(const QString& command)
{
    if (mode == Mode::Silent || command.contains("NLTT,OFF"))
        return;
    if (mode == Mode::Fail) {
        m_line.write("$NLCC,FAIL*2C\r\n");
        return;
    }
    if (command.contains("NLAF")) {
        m_line.write("$NLRF,0,12345*1B\r\n");
        return;
    }
    m_line.write("$NLCC,OK*2A\r\n");
    if (command.contains("NLSR"))
        m_line.write(statusReply);
    // The record is captured by value, so changing nextRecord after the ping leaves this one as it
    // was; the timer is tied to this object.
    if (command.contains("NLTT") && !nextRecord.isEmpty()) {
        const QByteArray data = nextRecord;
        QTimer::singleShot(recordDelayMs, this, [this, data] { m_line.write(data); });
    }
}
