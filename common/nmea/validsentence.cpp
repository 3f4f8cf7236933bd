/*
 * Holds one collected sentence with its identifier and validity limit, and deletes the sentence
 * when destroyed.
 */
#include "validsentence.h"

#include "nmeamessage.h"

ValidSentence::ValidSentence(NmeaMessage* sentence, const QString& identifier, int validityLimit)
    : m_sentence(sentence)
    , m_identifier(identifier)
    , m_validity_limit(validityLimit)
{
}

ValidSentence::~ValidSentence()
{
    delete m_sentence;
}
