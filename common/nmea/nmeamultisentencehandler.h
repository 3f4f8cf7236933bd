#pragma once

#include "nmeahandler.h"

#include <QList>

class ValidSentence;

// Base of the handlers of sentence types that arrive as numbered groups
// (sentence x of y): collects one group, ages unrefreshed sentences out,
// tells when the group is complete and sends the collected group again.
class NmeaMultiSentenceHandler : public NmeaHandler
{
    Q_OBJECT
public:
    NmeaMultiSentenceHandler(QObject* object, const QString& mnemonic, bool periodic, QObject* parent,
                             bool proprietary, bool forwardToAndFromCu);
    ~NmeaMultiSentenceHandler() override;

    void setSingleSentence(NmeaMessage* sentence);
    void updatePreviousValue();
    QList<NmeaMessage*> messageList() const;
    // The sentences that sending and look-ups use: the last complete group
    // when the previous one is kept, else the group being collected.
    QList<NmeaMessage*> collectedSentences() const;
    int sentenceCount() const { return m_current.size(); }
    void clearData();

    bool keepPrevious() const { return m_keep_previous; }
    void setKeepPrevious(bool keep) { m_keep_previous = keep; }
    int validityLimit() const { return m_sentence_validity_limit; }
    void setValidityLimit(int limit) { m_sentence_validity_limit = limit; }
    QString groupIdentifier() const { return m_group_identifier; }

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
    QList<QString> getMultisentenceMessageStringList() override;
    virtual bool isSentenceComplete();
    virtual QString extractSentenceIdentifier(NmeaMessage* message) = 0;
    virtual QString extractGroupIdentifier(NmeaMessage* message);
    virtual NmeaMessage* getSentence(const QString& identifier);
    void incrementValidityCounters();

signals:
    void sentenceComplete();

private:
    const QList<ValidSentence*>& sendingList() const;
    static NmeaMessage* copyOf(NmeaMessage* message);
    static void ageOut(QList<ValidSentence*>& list);

    QString m_group_identifier;
    bool m_keep_previous = false;
    QList<ValidSentence*> m_current;
    QList<ValidSentence*> m_previous;
    int m_sentence_validity_limit = 10;
};
