/*
 * Builds descriptor bytes from their values, or reads the values back from received bytes, using
 * big-endian fields from BinaryImageHelperNamespace. The layout is descriptor length 4, image
 * length 4, two 2-byte fields, type length 1, the type text, status length 2, then the status
 * text.
 */
#include "binaryimagedescriptor.h"

#include "binaryimagehelpernamespace.h"

using namespace BinaryImageHelperNamespace;

BinaryImageDescriptor::BinaryImageDescriptor(quint32 imageLength, const QString& statusAndInformation,
                                             const QString& type, quint32 thirdField)
    : m_imageLength(imageLength)
    , m_statusAndInformation(statusAndInformation)
    , m_type(type)
    , m_thirdField(thirdField)
    , m_fourthField(kFourthFieldValue)
{
    // Both lengths include the NUL terminator. kImageType's 24 characters give 25, an empty status
    // gives 1, and the descriptor length becomes 15 + 25 + 1 = 41, with 15 = 4+4+2+2+1+2.
    const QByteArray typeBytes = type.toLatin1() + '\0';
    const QByteArray statusBytes = statusAndInformation.toLatin1() + '\0';
    m_typeLength = quint32(typeBytes.size());
    m_statusLength = quint32(statusBytes.size());
    m_descriptorLength = kFixedPart + m_typeLength + m_statusLength;
    // The one-byte and two-byte length fields cannot name longer texts.
    m_wellFormed = m_typeLength <= 0xFF && m_statusLength <= 0xFFFF;

    // uintToByteArray keeps only the low bytes, so an over-long length wraps in its field;
    // m_wellFormed records that case.
    m_bytes = uintToByteArray(m_descriptorLength, 4);
    m_bytes += uintToByteArray(m_imageLength, 4);
    m_bytes += uintToByteArray(m_thirdField, 2);
    m_bytes += uintToByteArray(m_fourthField, 2);
    m_bytes += uintToByteArray(m_typeLength, 1);
    m_bytes += typeBytes;
    m_bytes += uintToByteArray(m_statusLength, 2);
    m_bytes += statusBytes;
}

// Each field reads as 0 when the bytes end before it, so short input still constructs and only
// m_wellFormed tells.
BinaryImageDescriptor::BinaryImageDescriptor(const QByteArray& bytes)
    : m_descriptorLength(readField(bytes, 0, 4))
    , m_imageLength(readField(bytes, 4, 4))
    , m_thirdField(readField(bytes, 8, 2))
    , m_typeLength(readField(bytes, 12, 1))
    , m_fourthField(readField(bytes, 10, 2))
    , m_bytes(bytes)
{
    const int typeEnd = 13 + int(m_typeLength);
    m_type = readText(bytes, 13, int(m_typeLength));
    m_statusLength = readField(bytes, typeEnd, 2);
    // Reads up to the end of the bytes and stops at the first NUL, rather than using the status
    // length field.
    m_statusAndInformation = readText(bytes, typeEnd + 2, bytes.size() - typeEnd - 2);
    m_wellFormed = m_descriptorLength == quint32(bytes.size()) && kFixedPart + m_typeLength <= m_descriptorLength
        && kFixedPart + m_typeLength + m_statusLength <= m_descriptorLength;
}

quint32 BinaryImageDescriptor::getDescriptorLength(const QByteArray& bytes)
{
    // Reads only the first four bytes, so the caller can size the descriptor before cutting it out
    // of a datagram.
    return readField(bytes, 0, 4);
}
