#pragma once

#include "measurementrecordcheck.h"
#include "net/throttledlog.h"
#include "serialreader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>

class QTimer;

// The junction box's serial link to the transceiver board: text commands go
// out one at a time from a queue, the text replies are evaluated, and the
// binary measurement record that follows a ping command is collected by
// polling. Runs on the shared serial background thread.
class EchosounderSerialReader : public SerialReader
{
    Q_OBJECT

public:
    EchosounderSerialReader(QString portName, int portNumber, SerialPortDirection direction, int baudRate);
    ~EchosounderSerialReader() override;

    // May be called from any thread: the test itself starts on the reader's
    // thread, and its state is read back through atomics.
    void runPortTest();
    bool isPortTestRunning() const { return m_portTestRequested || m_portTestRunning; }
    bool isPortOk() const { return m_portOk; }
    bool dataLoggingOn() const { return m_dataLoggingOn; }
    QString getErrorString() const;
    // How long the board is given to answer a command (50 ms); tests on a
    // loaded machine give it longer.
    void setReplyWait(int milliseconds);
    // Records that came and were not taken: cut short, too long, or with
    // what the board cannot send. May be read from any thread.
    int refusedRecords() const { return m_refusedRecords; }

    static const QByteArray ReplyOk;
    static const QByteArray ReplyFail;

public Q_SLOTS:
    int sendCommand(QString command);
    void startSinglePing(int ch_number);
    void setMeasurementExpectedLength(int measurementExpectedLength, int channel_number);
    void setDelayTime(int delayTime, int channel_number);
    void setDataLoggingOn(bool dataLoggingOn);
    void readResponseToCommand();
    void readMeasurementData();
    void pollSerial();

Q_SIGNALS:
    void receivedMessage(QByteArray message);
    void completeBinaryData(QByteArray message);
    void commandExecutionFailed(QString command);
    void sensorCommunicationProblem();
    void sensorCommunicationFixed();
    void onDemandPortTestingFinished();

private:
    enum SendState { Idle = 0, Sending = 1, Awaiting = 2 };

    void enqueue(const QString& command);
    int sendWithoutBuffering();
    void appendAvailable();
    void removeEcho();
    bool confirmationCheck();
    bool replySearch();
    void forwardReply(const QByteArray& tag);
    void markCommunicationOk();
    void refuseRecord(MeasurementRecordCheck::Verdict verdict);
    void reorderOutgoingBuffer();
    void startPortTest();
    void finishPortTest();
    void stopTimers();

    QByteArray m_receiveBuffer;
    QStringList m_queue;
    SendState m_sendState = Idle;
    QString m_lastParameterSentence;
    bool m_parametersConfirmed = false;
    bool m_singlePingPending = false;
    // A single ping asked for while a command awaited its reply: sent once the link is idle.
    QString m_waitingSinglePing;
    int m_measurementDelayMs = 950;
    int m_expectedRecordLength = 5041;
    int m_failureCounter = 0;
    int m_noResponseCounter = 0;
    bool m_communicationOk = true;
    bool m_dataLoggingOn = false;
    std::atomic<bool> m_portTestRequested{false};
    std::atomic<bool> m_portTestRunning{false};
    std::atomic<bool> m_portOk{false};
    std::atomic<int> m_refusedRecords{0};
    ThrottledLog m_refusalLog;
    int m_sentCounter = 0;
    int m_confirmedCounter = 0;
    QTimer* m_pollingTimer;
    QTimer* m_replyTimer;
    QTimer* m_recordTimer;
};
