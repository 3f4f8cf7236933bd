#include "multiplees_transducersbuffer.h"

#include "system/systeminformation.h"

#include <QTime>

namespace
{
const int kInfoPrefixLength = 13; // "DataType=Xxx,"
}

MultipleES_TransducersBuffer::MultipleES_TransducersBuffer(QObject* parent)
    : QObject(parent)
{
}

void MultipleES_TransducersBuffer::addData(QByteArray raw_buffer, QString info, int channel)
{
    const QString type = info.mid(9, 3);
    const QString point = info.mid(kInfoPrefixLength);
    const bool display = SystemInformation::instance().isSoftwareCU();

    if (type == QLatin1String("Raw")) {
        // The junction box may send one raw record more than once; the scope
        // takes each ping once.
        const QTime time = QTime::fromString(point.section(QLatin1Char(','), 1, 1), QStringLiteral("hh-mm-ss-zzz"));
        const int msecs = time.isValid() ? time.msecsSinceStartOfDay() : 0;
        if (msecs != m_last_raw_time && display)
            emit sendRawDataToScope(raw_buffer, point, channel);
        m_last_raw_time = msecs;
        return;
    }
    if (type == QLatin1String("Fil")) {
        if (display)
            emit sendFilteredDataToScope(raw_buffer, point, channel);
        return;
    }
}
