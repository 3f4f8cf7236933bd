#pragma once

#include <QByteArray>
#include <QString>

// The image descriptor that precedes the image bytes in the first datagram of
// an image: its own length, the image length, the type and the status text.
class BinaryImageDescriptor
{
public:
    static constexpr quint32 kFixedPart = 15;
    static constexpr quint32 kFourthFieldValue = 60021;

    BinaryImageDescriptor() = default;
    BinaryImageDescriptor(quint32 imageLength, const QString& statusAndInformation, const QString& type,
                          quint32 thirdField);
    // Reads a descriptor from exactly its bytes.
    explicit BinaryImageDescriptor(const QByteArray& bytes);

    quint32 getLength() const { return m_descriptorLength; }
    quint32 getImageLength() const { return m_imageLength; }
    QString getStatusAndInformation() const { return m_statusAndInformation; }
    QString getType() const { return m_type; }
    quint32 getThirdField() const { return m_thirdField; }
    quint32 getFourthField() const { return m_fourthField; }
    quint32 getTypeLength() const { return m_typeLength; }
    quint32 getStatusLength() const { return m_statusLength; }
    QByteArray getByteArray() const { return m_bytes; }

    // Whether received bytes hold a whole descriptor: its length field names
    // exactly these bytes and the type and status length fields lie inside them.
    bool isWellFormed() const { return m_wellFormed; }

    static quint32 getDescriptorLength(const QByteArray& bytes);

private:
    quint32 m_descriptorLength = 0;
    quint32 m_imageLength = 0;
    QString m_statusAndInformation;
    QString m_type;
    quint32 m_thirdField = 0;
    quint32 m_typeLength = 0;
    quint32 m_fourthField = 0;
    quint32 m_statusLength = 0;
    QByteArray m_bytes;
    bool m_wellFormed = false;
};
