#pragma once

#include <QString>

class NmeaMessage;

// One collected sentence of a multi-sentence group, with the ticks it has
// gone unrefreshed. Owns its sentence.
class ValidSentence
{
public:
    ValidSentence(NmeaMessage* sentence, const QString& identifier, int validityLimit);
    ~ValidSentence();
    ValidSentence(const ValidSentence&) = delete;
    ValidSentence& operator=(const ValidSentence&) = delete;

    NmeaMessage* sentence() const { return m_sentence; }
    QString identifier() const { return m_identifier; }
    int counter() const { return m_counter; }
    int validityLimit() const { return m_validity_limit; }
    // One tick more; true when the sentence has now lapsed.
    bool tick() { return ++m_counter >= m_validity_limit; }
    bool isFresh() const { return m_counter < m_validity_limit; }

private:
    NmeaMessage* m_sentence;
    QString m_identifier;
    int m_counter = 0;
    int m_validity_limit;
};
