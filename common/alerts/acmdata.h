#pragma once

#include <QString>

// One received alert command (ACN) in its parts, with where it came from and
// whether it has been acted on.
class AcmData
{
public:
    QString sentenceTime() const { return m_sentenceTime; }
    void setSentenceTime(const QString& value) { m_sentenceTime = value; }
    QString manufacturerMnemonicCode() const { return m_manufacturerMnemonicCode; }
    void setManufacturerMnemonicCode(const QString& value) { m_manufacturerMnemonicCode = value; }
    int alertIdentifier() const { return m_alertIdentifier; }
    void setAlertIdentifier(int value) { m_alertIdentifier = value; }
    // -1 when the field was empty.
    int alertInstance() const { return m_alertInstance; }
    void setAlertInstance(int value) { m_alertInstance = value; }
    QString alertCommand() const { return m_alertCommand; }
    void setAlertCommand(const QString& value) { m_alertCommand = value; }
    QString sentenceStatus() const { return m_sentenceStatus; }
    void setSentenceStatus(const QString& value) { m_sentenceStatus = value; }
    QString sentenceBody() const { return m_sentenceBody; }
    void setSentenceBody(const QString& value) { m_sentenceBody = value; }
    // "Serial_1" or "Serial_2" for the serial ports, otherwise the sender's SFI.
    QString sentenceSource() const { return m_sentenceSource; }
    void setSentenceSource(const QString& value) { m_sentenceSource = value; }
    QString talkerID() const { return m_talkerID; }
    void setTalkerID(const QString& value) { m_talkerID = value; }
    QString destinationCluster() const { return m_destinationCluster; }
    void setDestinationCluster(const QString& value) { m_destinationCluster = value; }
    QString sourceCluster() const { return m_sourceCluster; }
    void setSourceCluster(const QString& value) { m_sourceCluster = value; }
    bool isHandled() const { return m_isHandled; }
    void setIsHandled(bool value) { m_isHandled = value; }

    // Takes the six data fields of an ACN body; any other field count only
    // replaces the stored body.
    void setData(const QString& body);
    void setData(const QString& time, const QString& mnemonic, int identifier, int instance, const QString& command,
        const QString& status, const QString& body, const QString& source);

private:
    QString m_sentenceTime;
    QString m_manufacturerMnemonicCode;
    int m_alertIdentifier = 0;
    int m_alertInstance = -1;
    QString m_alertCommand;
    QString m_sentenceStatus;
    QString m_sentenceBody;
    QString m_sentenceSource;
    QString m_talkerID;
    QString m_destinationCluster;
    QString m_sourceCluster;
    // A fresh record counts as handled, so that a malformed first command
    // causes no action.
    bool m_isHandled = true;
};
