/*
 * Collects one numbered group as copied sentences, each in a ValidSentence entry keyed by the
 * identifier a subclass extracts. A new group identifier discards the group being collected, and a
 * repeated identifier replaces its entry. On completion sentenceComplete is emitted and, with
 * keep-previous on, the group is copied into the previous list, which sending and look-ups then
 * read. A one-second timer ticks both lists and deletes the entries that expire.
 */
#include "nmeamultisentencehandler.h"

#include "nmeabasefactory.h"
#include "nmeamessage.h"
#include "validsentence.h"

#include <QTimer>

namespace {
const int kValidityTickMs = 1000;
} // namespace

NmeaMultiSentenceHandler::NmeaMultiSentenceHandler(QObject* object, const QString& mnemonic, bool periodic,
                                                   QObject* parent, bool proprietary, bool forwardToAndFromCu)
    : NmeaHandler(object, mnemonic, periodic, parent, proprietary, forwardToAndFromCu, false)
{
    setIs_multi_sentence(true);
    QTimer* timer = validityTimer();
    connect(timer, &QTimer::timeout, this, &NmeaMultiSentenceHandler::incrementValidityCounters);
    // Starts the timer only when it is idle, so a timer that is already running keeps its phase.
    if (!timer->isActive())
        timer->start(kValidityTickMs);
}

NmeaMultiSentenceHandler::~NmeaMultiSentenceHandler()
{
    qDeleteAll(m_current);
    qDeleteAll(m_previous);
}

NmeaMessage* NmeaMultiSentenceHandler::copyOf(NmeaMessage* message)
{
    // A fresh object of the same id and type comes from the factory. It is null when the factory
    // knows none, and the caller then drops the sentence.
    NmeaMessage* copy = NmeaBaseFactory::createInstance(message->getId(), message->getType());
    if (copy) {
        copy->cloneProperties(message);
        // The received body too: what counts the blocks of a group reads it.
        copy->m_body = message->m_body;
    }
    return copy;
}

void NmeaMultiSentenceHandler::handleReceivedMessage(NmeaMessage* message)
{
    if (!message)
        return;
    // Only copies are stored, so the caller keeps ownership of message.
    if (NmeaMessage* copy = copyOf(message))
        setSingleSentence(copy);
}

void NmeaMultiSentenceHandler::setSingleSentence(NmeaMessage* sentence)
{
    auto* entry = new ValidSentence(sentence, extractSentenceIdentifier(sentence), m_sentence_validity_limit);
    const QString group = extractGroupIdentifier(sentence);
    // A different group identifier drops the whole collected group first. With the default empty
    // extractor, every sentence counts as the same group.
    if (group != m_group_identifier)
        clearData();
    bool replaced = false;
    for (ValidSentence*& held : m_current) {
        if (held->identifier() == entry->identifier()) {
            delete held;
            held = entry;
            replaced = true;
            break;
        }
    }
    // The group identifier changes only on append. After a clear the list is empty, so a new group
    // always lands here.
    if (!replaced) {
        m_current.append(entry);
        m_group_identifier = group;
    }
    if (isSentenceComplete()) {
        emit sentenceComplete();
        // The copy is made only on completion, so sending with keep-previous on repeats the last
        // complete group, never a partial one.
        if (m_keep_previous)
            updatePreviousValue();
    }
}

void NmeaMultiSentenceHandler::updatePreviousValue()
{
    qDeleteAll(m_previous);
    m_previous.clear();
    for (ValidSentence* entry : qAsConst(m_current)) {
        if (NmeaMessage* copy = copyOf(entry->sentence()))
            m_previous.append(new ValidSentence(copy, entry->identifier(), entry->validityLimit()));
    }
}

void NmeaMultiSentenceHandler::ageOut(QList<ValidSentence*>& list)
{
    // Walks backwards so that takeAt does not shift entries still to be visited.
    for (int i = list.size() - 1; i >= 0; --i) {
        if (list[i]->tick())
            delete list.takeAt(i);
    }
}

void NmeaMultiSentenceHandler::incrementValidityCounters()
{
    ageOut(m_current);
    ageOut(m_previous);
}

const QList<ValidSentence*>& NmeaMultiSentenceHandler::sendingList() const
{
    return m_keep_previous ? m_previous : m_current;
}

QList<NmeaMessage*> NmeaMultiSentenceHandler::collectedSentences() const
{
    QList<NmeaMessage*> sentences;
    for (const ValidSentence* entry : sendingList())
        sentences.append(entry->sentence());
    return sentences;
}

QList<QString> NmeaMultiSentenceHandler::getMultisentenceMessageStringList()
{
    QList<QString> texts;
    for (const ValidSentence* entry : sendingList())
        texts.append(entry->sentence()->getCompleteMessage());
    return texts;
}

bool NmeaMultiSentenceHandler::isSentenceComplete()
{
    // The base never reports completion, so without an override sentenceComplete is never emitted.
    return false;
}

QString NmeaMultiSentenceHandler::extractGroupIdentifier(NmeaMessage*)
{
    return QString();
}

NmeaMessage* NmeaMultiSentenceHandler::getSentence(const QString& identifier)
{
    for (const ValidSentence* entry : sendingList()) {
        if (entry->identifier() == identifier)
            return entry->sentence();
    }
    return nullptr;
}

QList<NmeaMessage*> NmeaMultiSentenceHandler::messageList() const
{
    QList<NmeaMessage*> sentences;
    for (const ValidSentence* entry : m_current) {
        // Reads the group being collected even when keep-previous is on, and skips entries that
        // are not fresh.
        if (entry->isFresh())
            sentences.append(entry->sentence());
    }
    return sentences;
}

void NmeaMultiSentenceHandler::clearData()
{
    qDeleteAll(m_current);
    m_current.clear();
}
