#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class ESSetup;
class ESRuntime;
class ESLocalSetup;

// Base of the data root: turns every serialized settings text that a record
// emits on the settings hub into a request to send it as a proprietary
// sentence ("PZRWAVG").
class AbstractDataClass : public QObject
{
    Q_OBJECT
public:
    explicit AbstractDataClass(QObject* parent = nullptr);

    virtual void initializeMembers() = 0;
    virtual ESSetup* getSetup() const = 0;
    virtual ESRuntime* getRuntime() const = 0;
    virtual ESLocalSetup* getLocalSetup() const = 0;

signals:
    void parseData(QString string, QString formatter, QStringList destination_sfis);

public slots:
    void testSlot(QString string, QStringList destination_sfis = QStringList());
};
