/*
 * Drives a transceiver over RS-485 with a queue of command sentences, of which only the head is
 * ever sent. sendWithoutBuffering sends the head while Idle, switches to Awaiting and starts the
 * single-shot reply timer. readResponseToCommand then reads what came, strips the echo, checks for
 * OK, FAIL or data replies and removes finished commands. A ping (NLTT) head instead starts
 * polling and the record timer, and readMeasurementData checks the binary record, emits it and
 * rotates the ping. m_sendState, m_queue and m_receiveBuffer are shared by all of these.
 * m_parametersConfirmed gates records until an NLSP parameter sentence has been confirmed since it
 * last changed.
 */
#include "echosounderserialreader.h"

#include "settings/crossthreadcall.h"

#include <QDebug>
#include <QThread>
#include <QTimer>

namespace {
const int kReplyWaitMs = 50;
const int kPollIntervalMs = 50;
// Consecutive failed or silent evaluations before they are reported.
const int kRepeatLimit = 2;
// Emitted as the received message when no known reply is found.
const QByteArray kNoResponse("No response from device!");
}

// These are matched byte for byte, checksum and CR LF included.
const QByteArray EchosounderSerialReader::ReplyOk("$NLCC,OK*2A\r\n");
const QByteArray EchosounderSerialReader::ReplyFail("$NLCC,FAIL*2C\r\n");

EchosounderSerialReader::EchosounderSerialReader(QString portName, int portNumber, SerialPortDirection direction,
                                                 int baudRate)
    : SerialReader(std::move(portName), portNumber, direction, baudRate)
    , m_pollingTimer(new QTimer(this))
    , m_replyTimer(new QTimer(this))
    , m_recordTimer(new QTimer(this))
{
    m_generalPurposeNmeaPort = false;
    setIsUsingModeRs485(true);
    setQueryMode(SerialPortDevice::Polling);
    m_pollingTimer->setInterval(kPollIntervalMs);
    connect(m_pollingTimer, &QTimer::timeout, this, &EchosounderSerialReader::pollSerial);
    // Each send starts one wait, whose timeout is the only way back from Awaiting.
    m_replyTimer->setSingleShot(true);
    m_replyTimer->setInterval(kReplyWaitMs);
    connect(m_replyTimer, &QTimer::timeout, this, &EchosounderSerialReader::readResponseToCommand);
    // No interval is set here; each start passes the measurement delay.
    m_recordTimer->setSingleShot(true);
    connect(m_recordTimer, &QTimer::timeout, this, &EchosounderSerialReader::readMeasurementData);
}

EchosounderSerialReader::~EchosounderSerialReader()
{
    // Timers can only be stopped by the thread they run in.
    if (thread() != QThread::currentThread() && thread()->isRunning()) {
        // The members go away here after the reader's thread last used them.
        CrossThreadCall::post(this, [this] { stopTimers(); }, Qt::BlockingQueuedConnection);
    } else {
        stopTimers();
    }
}

void EchosounderSerialReader::stopTimers()
{
    m_pollingTimer->stop();
    m_replyTimer->stop();
    m_recordTimer->stop();
}

void EchosounderSerialReader::setReplyWait(int milliseconds)
{
    // Zero or negative waits become 1 ms.
    m_replyTimer->setInterval(qMax(1, milliseconds));
}

QString EchosounderSerialReader::getErrorString() const
{
    return m_port ? m_port->errorString() : QString();
}

// The command stays queued even when the link is busy, so it goes out after the current exchange.
// It returns 0 when nothing was sent.
int EchosounderSerialReader::sendCommand(QString command)
{
    enqueue(command);
    return sendWithoutBuffering();
}

void EchosounderSerialReader::enqueue(const QString& command)
{
    if (!command.contains(QLatin1String("NLTT"))) {
        // Exact duplicates are dropped, so an identical NLSP already queued does not reset the
        // confirmation.
        if (m_queue.contains(command))
            return;
        m_queue.append(command);
        // Only other parameters make the record of the ping in flight
        // useless; the same ones sent again (a resend while records are
        // missing) leave it as it was measured.
        if (command.contains(QLatin1String("$NLSP")) && command != m_lastParameterSentence) {
            m_lastParameterSentence = command;
            m_parametersConfirmed = false;
        }
        return;
    }
    // A ping replaces the first queued ping in place. Example: [NLSP, NLTT,0,…] plus NLTT,OFF
    // becomes [NLSP, NLTT,OFF].
    for (QString& queued : m_queue) {
        if (queued.contains(QLatin1String("NLTT"))) {
            queued = command;
            return;
        }
    }
    m_queue.append(command);
}

void EchosounderSerialReader::startSinglePing(int ch_number)
{
    // Channel 1 picks one sentence and any other value the other. A second call before it is sent
    // overwrites the first.
    m_waitingSinglePing = ch_number == 1 ? QStringLiteral("$NLTT,0,00001*03\r\n") : QStringLiteral("$NLTT,0,00000*02\r\n");
    sendWithoutBuffering();
}

int EchosounderSerialReader::sendWithoutBuffering()
{
    if (m_sendState != Idle)
        return 0;
    // Only an idle link takes the single ping, so that it never takes over another command's reply.
    if (!m_waitingSinglePing.isEmpty()) {
        // Parameters queued for it go out first, so that it pings with them.
        const bool parametersFirst = !m_queue.isEmpty() && m_queue.first().contains(QLatin1String("$NLSP"));
        // Example: [NLSP, X] becomes [NLSP, ping, X], and [X] becomes [ping, X].
        m_queue.insert(parametersFirst ? 1 : 0, m_waitingSinglePing);
        m_waitingSinglePing.clear();
        m_singlePingPending = true;
    }
    if (m_queue.isEmpty())
        return 0;
    // Drops stale bytes so that the reply is parsed from this send only.
    if (m_port && m_port->isOpen())
        m_port->readAll();
    m_receiveBuffer.clear();
    m_sendState = Sending;
    const int written = sendMessage(m_queue.first());
    if (m_portTestRunning)
        ++m_sentCounter;
    // Awaiting is set after the send, so a call arriving during the send returns 0.
    m_sendState = Awaiting;
    m_replyTimer->start();
    return written;
}

void EchosounderSerialReader::setMeasurementExpectedLength(int measurementExpectedLength, int)
{
    // The second argument is ignored.
    m_expectedRecordLength = measurementExpectedLength;
}

void EchosounderSerialReader::setDelayTime(int delayTime, int)
{
    m_measurementDelayMs = delayTime;
}

void EchosounderSerialReader::setDataLoggingOn(bool dataLoggingOn)
{
    m_dataLoggingOn = dataLoggingOn;
}

void EchosounderSerialReader::appendAvailable()
{
    if (m_port && m_port->isOpen())
        m_receiveBuffer += m_port->readAll();
}

void EchosounderSerialReader::pollSerial()
{
    appendAvailable();
}

void EchosounderSerialReader::removeEcho()
{
    // Needs a non-empty queue, which readResponseToCommand checks. RS-485 echoes our own sentence,
    // so everything up to its end is dropped.
    const QByteArray head = m_queue.first().toLatin1();
    const int echo = head.isEmpty() ? -1 : m_receiveBuffer.indexOf(head);
    if (echo >= 0)
        m_receiveBuffer.remove(0, echo + head.size());
    // Tags are tried in list order, so the first tag of the list that is present wins, not the
    // earliest one in the buffer.
    for (const char* tag : {"$NLCC", "$NLCS", "$NLRA", "$NLRF"}) {
        const int at = m_receiveBuffer.indexOf(tag);
        if (at >= 0) {
            m_receiveBuffer.remove(0, at);
            return;
        }
    }
}

// True means the head command is finished and may leave the queue.
bool EchosounderSerialReader::confirmationCheck()
{
    if (m_receiveBuffer.contains(ReplyOk)) {
        Q_EMIT receivedMessage(ReplyOk);
        // removeEcho has already cut the buffer to begin at $NLCC, so the first '$' starts the OK
        // sentence.
        m_receiveBuffer.remove(0, m_receiveBuffer.indexOf('$') + ReplyOk.size());
        m_failureCounter = 0;
        m_noResponseCounter = 0;
        // A board that answers again gets our parameters again, unless this
        // answer confirms them.
        markCommunicationOk();
        if (m_queue.first().contains(QLatin1String("NLSP"))) {
            m_parametersConfirmed = true;
            qDebug() << "Parameters set!";
        }
        return true;
    }
    if (m_receiveBuffer.contains(ReplyFail)) {
        Q_EMIT receivedMessage(ReplyFail);
        m_receiveBuffer.remove(0, m_receiveBuffer.indexOf('$') + ReplyFail.size());
        // The first and second FAIL fall through to replySearch. The third makes the counter 3 >
        // 2, and the command is reported and dropped.
        if (++m_failureCounter > kRepeatLimit) {
            m_failureCounter = 0;
            Q_EMIT commandExecutionFailed(m_queue.first());
            markCommunicationOk();
            return true;
        }
    }
    return replySearch();
}

bool EchosounderSerialReader::replySearch()
{
    // A data reply counts as an answer and resets both counters.
    for (const char* tag : {"$NLCS", "$NLRF", "$NLRA"}) {
        const int at = m_receiveBuffer.indexOf(tag);
        if (at < 0)
            continue;
        m_receiveBuffer.remove(0, at);
        m_failureCounter = 0;
        m_noResponseCounter = 0;
        markCommunicationOk();
        return true;
    }
    Q_EMIT receivedMessage(kNoResponse);
    m_receiveBuffer.clear();
    if (++m_noResponseCounter > kRepeatLimit) {
        m_noResponseCounter = 0;
        // Logged only when the link goes from answering to silent, so a long silence logs once.
        if (m_communicationOk)
            qDebug().noquote() << QStringLiteral("Transceiver silent: opening ") + devicePath()
                    + QStringLiteral(" again until it answers");
        m_communicationOk = false;
        Q_EMIT sensorCommunicationProblem();
        // The device may have been replaced under its path (a board restarted
        // or plugged in again): the old handle would never hear it.
        reopen();
        // True drops the head, so a command that was never answered is not resent forever.
        return true;
    }
    // False keeps a non-NLSP head queued, and it is sent again next.
    return false;
}

void EchosounderSerialReader::markCommunicationOk()
{
    // Acts only on the change from silent to answering.
    if (m_communicationOk)
        return;
    m_communicationOk = true;
    // The board that answers again may have been restarted with its own
    // parameters: it gets ours again before its records are taken.
    if (!m_lastParameterSentence.isEmpty()) {
        m_parametersConfirmed = false;
        // enqueue drops a copy that is already queued.
        enqueue(m_lastParameterSentence);
    }
    Q_EMIT sensorCommunicationFixed();
}

void EchosounderSerialReader::forwardReply(const QByteArray& tag)
{
    const int at = m_receiveBuffer.indexOf(tag);
    if (at < 0) {
        qDebug().noquote() << "Unexpected response to command: " + QString::fromLatin1(tag) + ", buffer contents: "
                + QString::fromLatin1(m_receiveBuffer);
    } else {
        m_receiveBuffer.remove(0, at);
        const int star = m_receiveBuffer.indexOf('*');
        // Up to the checksum and the CR; a reply cut short is handed on as it came.
        Q_EMIT receivedMessage(star < 0 ? m_receiveBuffer : m_receiveBuffer.left(star + 4));
    }
    // The buffer is cleared whether the tag was found or not.
    m_receiveBuffer.clear();
}

void EchosounderSerialReader::readResponseToCommand()
{
    // The queue can be emptied while a reply is awaited; the link then simply goes Idle.
    if (m_queue.isEmpty()) {
        m_sendState = Idle;
        return;
    }
    appendAvailable();
    removeEcho();
    const bool done = confirmationCheck();
    if (m_portTestRunning && done)
        ++m_confirmedCounter;

    const QString head = m_queue.first();
    // A ping head does not go Idle here: the link stays Awaiting until readMeasurementData, so no
    // command interrupts the record.
    if (head.contains(QLatin1String("NLTT"))) {
        m_pollingTimer->start();
        // A negative delay starts the record timer at 0 ms.
        m_recordTimer->start(qMax(0, m_measurementDelayMs));
        return;
    }
    // During a port test, the test ends here after more than two sends of a non-ping command.
    if (m_portTestRunning && m_sentCounter > 2) {
        finishPortTest();
    } else if (head.contains(QLatin1String("NLAA"))) {
        forwardReply("$NLRA");
    } else if (head.contains(QLatin1String("NLSR"))) {
        forwardReply("$NLCS");
    } else if (head.contains(QLatin1String("NLAF"))) {
        forwardReply("$NLRF");
    }

    m_sendState = Idle;
    // An NLSP head is removed even without an OK. An unconfirmed state makes readMeasurementData
    // queue it again.
    if (done || head.contains(QLatin1String("NLSP")))
        m_queue.removeFirst();
    sendWithoutBuffering();
}

void EchosounderSerialReader::readMeasurementData()
{
    // Ends the polling that has been collecting the record since the ping reply.
    m_pollingTimer->stop();
    appendAvailable();
    const int start = m_receiveBuffer.indexOf("$NLRD");
    // Records start at $NLRD, and leading bytes are cut. If no tag is found, the buffer is left
    // for the check to judge.
    if (start > 0)
        m_receiveBuffer.remove(0, start);
    const MeasurementRecordCheck::Verdict verdict =
        MeasurementRecordCheck::check(m_receiveBuffer, m_expectedRecordLength);
    const bool whole = verdict == MeasurementRecordCheck::Verdict::Whole;
    // An empty buffer, meaning no record at all, is not logged as a refusal.
    if (!whole && !m_receiveBuffer.isEmpty())
        refuseRecord(verdict);
    if (whole && m_parametersConfirmed) {
        if (m_portTestRunning) {
            ++m_confirmedCounter;
            if (m_sentCounter > 2)
                finishPortTest();
        }
        Q_EMIT completeBinaryData(m_receiveBuffer);
    } else if (!m_lastParameterSentence.isEmpty()) {
        // Before the next ping the transceiver gets its parameters once
        // more: a record refused, or one measured before the board
        // confirmed them (its answer came too late), is not taken.
        enqueue(m_lastParameterSentence);
    }
    m_receiveBuffer.clear();
    // NLSP heads are always removed at their reply, so by now the head is the single ping itself.
    if (m_singlePingPending && !m_queue.isEmpty()) {
        m_queue.removeFirst();
        m_singlePingPending = false;
    }
    m_sendState = Idle;
    // A continuous ping at the head is rotated or stopped before the next send.
    if (!m_queue.isEmpty() && m_queue.first().contains(QLatin1String("NLTT")))
        reorderOutgoingBuffer();
    sendWithoutBuffering();
}

void EchosounderSerialReader::refuseRecord(MeasurementRecordCheck::Verdict verdict)
{
    // A board or line gone wrong sends one a ping: the log gets a line now
    // and then, with the count.
    const int refused = ++m_refusedRecords;
    m_refusalLog.write(QStringLiteral("Measurement record refused (%1 bytes, %2); %3 refused since the start")
                           .arg(m_receiveBuffer.size())
                           .arg(MeasurementRecordCheck::reason(verdict))
                           .arg(refused));
}

void EchosounderSerialReader::reorderOutgoingBuffer()
{
    const QString head = m_queue.first();
    // A stop request removes every NLTT,OFF from the queue, so it is sent once and the ping cycle
    // ends.
    if (head.contains(QLatin1String("NLTT,OFF"))) {
        m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(),
                                     [](const QString& entry) { return entry.contains(QLatin1String("NLTT,OFF")); }),
                      m_queue.end());
        return;
    }
    // A lone ping stays and is sent again, which keeps continuous pinging going.
    if (m_queue.size() <= 1)
        return;
    m_queue.removeFirst();
    const bool otherPing = std::any_of(m_queue.cbegin(), m_queue.cend(),
                                       [](const QString& entry) { return entry.contains(QLatin1String("NLTT")); });
    // Other commands go first and the ping moves to the back. If another ping is already queued,
    // this one is dropped. Example: [NLTT,0,…, NLSR] becomes [NLSR, NLTT,0,…].
    if (!otherPing)
        m_queue.append(head);
}

void EchosounderSerialReader::runPortTest()
{
    // The flag is set at once in the caller's thread, while startPortTest runs through
    // CrossThreadCall::post on this object.
    m_portTestRequested = true;
    CrossThreadCall::post(this, [this] { startPortTest(); }, Qt::AutoConnection);
}

void EchosounderSerialReader::startPortTest()
{
    m_portOk = false;
    m_sentCounter = 0;
    m_confirmedCounter = 0;
    m_portTestRunning = true;
    m_portTestRequested = false;
}

void EchosounderSerialReader::finishPortTest()
{
    // The test passes when at most one send went unconfirmed. Example: 3 sent and 2 confirmed
    // passes; 3 sent and 1 confirmed fails.
    m_portOk = m_sentCounter - m_confirmedCounter <= 1;
    m_portTestRunning = false;
    Q_EMIT onDemandPortTestingFinished();
}
