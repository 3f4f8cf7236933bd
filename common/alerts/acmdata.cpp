#include "acmdata.h"

#include "net/throttledlog.h"

#include <QStringList>

namespace {
// Alert commands come from anyone on the ship's network, at any rate.
void tellWrongFormat()
{
    static ThrottledLog log;
    log.write(QStringLiteral("Wrong ACM format!"));
}
} // namespace

void AcmData::setData(const QString& body)
{
    m_sentenceBody = body;
    const QStringList fields = body.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (fields.size() != 6) {
        tellWrongFormat();
        return;
    }
    // An empty or unreadable identifier is no identifier: read as 0 it would
    // address every alert. Only the instance may be empty (all instances).
    bool identifierRead = false;
    const int identifier = fields.at(2).toInt(&identifierRead);
    bool instanceRead = true;
    int instance = -1;
    if (!fields.at(3).isEmpty()) {
        instance = fields.at(3).toInt(&instanceRead);
        instanceRead = instanceRead && instance >= 0;
    }
    if (!identifierRead || identifier < 0 || !instanceRead) {
        tellWrongFormat();
        return;
    }
    m_sentenceTime = fields.at(0);
    m_manufacturerMnemonicCode = fields.at(1);
    m_alertIdentifier = identifier;
    m_alertInstance = instance;
    m_alertCommand = fields.at(4);
    m_sentenceStatus = fields.at(5);
    m_sentenceSource.clear();
    m_isHandled = false;
    static ThrottledLog log;
    log.write("set ACN DATA: " + body + "   Inst; " + QString::number(m_alertInstance));
}

void AcmData::setData(const QString& time, const QString& mnemonic, int identifier, int instance,
    const QString& command, const QString& status, const QString& body, const QString& source)
{
    m_sentenceTime = time;
    m_manufacturerMnemonicCode = mnemonic;
    m_alertIdentifier = identifier;
    m_alertInstance = instance;
    m_alertCommand = command;
    m_sentenceStatus = status;
    m_sentenceBody = body;
    m_sentenceSource = source;
    m_isHandled = false;
}
