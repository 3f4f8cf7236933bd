#include "testregistry.h"

#include "system/serialsensorcommunication.h"

#include <QSignalSpy>
#include <QTest>

class SerialSensorCommunicationTest : public QObject
{
    Q_OBJECT

private slots:
    // The first status is announced even when it is the initial "not ok";
    // afterwards only changes are.
    void statusAnnouncedFirstAndOnChange()
    {
        SerialSensorCommunication sensor(2);
        QSignalSpy changes(&sensor, &SerialSensorCommunication::statusChanged);
        sensor.setStatusOk(false);
        sensor.setStatusOk(false);
        sensor.setStatusOk(true);
        sensor.setStatusOk(true);
        sensor.setStatusOk(false);
        QCOMPARE(changes.count(), 3);
        QCOMPARE(changes.at(0).at(0).toBool(), false);
        QCOMPARE(changes.at(1).at(0).toBool(), true);
        QVERIFY(!sensor.isCommunicationStatusOk());
    }

    void startsWithNothingLeftToProcess()
    {
        SerialSensorCommunication sensor(1);
        sensor.processMessage(QStringLiteral("$GPDPT,1.0,0.0*00"));
        QVERIFY(!sensor.isFurtherProcessingNeeded());
        QCOMPARE(sensor.processedMessageStatus(), -1);
        QCOMPARE(sensor.port(), 1);
        sensor.setPort(3);
        QCOMPARE(sensor.port(), 3);
    }
};

ES_TEST(SerialSensorCommunicationTest)
#include "serialsensorcommunicationtest.moc"
