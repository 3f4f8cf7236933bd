#pragma once

#include "nmeahandler.h"

#include <QList>

// A handler that sends one sentence per data object of a list, in list order.
// The objects are not owned; the last one stays bound after a send.
class NmeaMultiObjectHandler : public NmeaHandler
{
    Q_OBJECT
public:
    NmeaMultiObjectHandler(QList<QObject*> objects, const QString& mnemonic, bool periodic, QObject* parent,
                           bool proprietary, bool forwardToAndFromCu);

    QList<QObject*> objects() const { return m_objects; }

public slots:
    QList<QString> getMessageStringsList() override;

private:
    QList<QObject*> m_objects;
};
