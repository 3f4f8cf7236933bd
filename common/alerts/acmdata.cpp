#include "acmdata.h"

#include <QDebug>
#include <QStringList>

void AcmData::setData(const QString& body)
{
    m_sentenceBody = body;
    const QStringList fields = body.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (fields.size() != 6) {
        qDebug() << "Wrong ACM format!";
        return;
    }
    m_sentenceTime = fields.at(0);
    m_manufacturerMnemonicCode = fields.at(1);
    m_alertIdentifier = fields.at(2).toInt();
    m_alertInstance = fields.at(3).isEmpty() ? -1 : fields.at(3).toInt();
    m_alertCommand = fields.at(4);
    m_sentenceStatus = fields.at(5);
    m_sentenceSource.clear();
    m_isHandled = false;
    qDebug().noquote() << "set ACN DATA: " + body + "   Inst; " + QString::number(m_alertInstance);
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
