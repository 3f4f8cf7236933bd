/*
 * Checks two settings records through their serialized text and their Qt metadata. The first is
 * the runtime record, whose line is a type tag followed by one Name=Value=Flag entry per field.
 * The second is the communication-information record, which starts zeroed and takes received
 * values without sending or saving anything. Each test builds its record on the stack with no
 * parent, so no state carries over between tests. The relay test watches the shared emitter
 * through a spy.
 */
#include "nmea/signalemitter.h"
#include "settings/escommunicationinformation.h"
#include "settings/esruntime.h"
#include "system/rootpath.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QFile>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

class RuntimeRecordsTest : public QObject
{
    Q_OBJECT
private slots:
    // Before the first value arrives every pair of the runtime line carries
    // the invalid mark: an empty value with good integrity.
    void freshRuntimeLineIsInvalid()
    {
        ESRuntime runtime(nullptr, "ESRuntime");
        const QString line = runtime.serializeProperties();
        QStringList entries = line.split(',');
        QCOMPARE(entries.takeFirst(), QString("Type_Runtime"));
        // 29 entries follow the tag. The loop pairs entry i-1 with meta property i, because
        // property 0 is QObject's objectName, which the line leaves out.
        QCOMPARE(entries.size(), 29);
        const QMetaObject* meta = runtime.metaObject();
        for (int i = 1; i < meta->propertyCount(); ++i) {
            const QString name = meta->property(i).name();
            QVERIFY2(!runtime.propertyIsValid(name), qPrintable(name));
            QVERIFY(runtime.propertyIntegrityIsOk(name));
            // An entry is the name, '=', the value, '=', the integrity flag. An invalid field has
            // an empty value, so a fresh DepthKeel reads DepthKeel==T.
            QCOMPARE(entries.at(i - 1), name + "==T");
        }
    }

    void measuredValueJoinsTheLine()
    {
        ESRuntime runtime(nullptr, "ESRuntime");
        runtime.setDepthKeel(12.34);
        runtime.setPropertyValid("DepthKeel", true);
        // Validity and integrity are separate flags: Heading keeps its empty, invalid value, but
        // its flag turns to F.
        runtime.setPropertyIntegrityOk("Heading", false);
        const QString line = runtime.serializeProperties();
        // The commas on both sides make the match one whole entry, not the tail of a longer value.
        QVERIFY(line.contains(",DepthKeel=12.34=T,"));
        QVERIFY(line.contains(",Heading==F,"));
    }

    // The side-information lists of the runtime pages follow the fields and
    // describe no field.
    void sideInformationLists()
    {
        const QMetaObject& meta = ESRuntime::staticMetaObject;
        // One class-info entry per field (29), then the six side-information entries, so index 29
        // is the first entry after the fields.
        QCOMPARE(meta.classInfoCount(), 29 + 6);
        const char* keys[] = {"SetupInformationA", "SetupInformationToDisplayA", "SetupInformationB",
                              "SetupInformationToDisplayB", "SetupInformationC", "SetupInformationToDisplayC"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(QByteArray(meta.classInfo(29 + i).name()), QByteArray(keys[i]));
        const QString pageA = meta.classInfo(meta.indexOfClassInfo("SetupInformationA")).value();
        const QString labelsA = meta.classInfo(meta.indexOfClassInfo("SetupInformationToDisplayA")).value();
        // Entries are ';'-separated, and each page entry has a display label, so both lists split
        // to the same count.
        QCOMPARE(pageA.split(';').size(), labelsA.split(';').size());
        QCOMPARE(pageA.split(';').first(), QString("AlarmShallow,AlertSetup"));
        QCOMPARE(QString(meta.classInfo(meta.indexOfClassInfo("SetupInformationToDisplayC")).value()).split(';').at(4),
                 QString("Gain_Ch1"));
    }

    void communicationInformationStartsEmpty()
    {
        ESCommunicationInformation info(nullptr, "ComminicationInformation");
        QCOMPARE(info.typeTag(), QString("Type_SetupCommsInfo"));
        QVERIFY(!info.relay());
        QCOMPARE(info.getCommsInfoOn(), 0);
        QCOMPARE(info.getChannelNumber(), 0);
        QCOMPARE(info.getDataDirection(), 0);
        QCOMPARE(info.getDataFormat(), 0);
        QCOMPARE(info.getAuxStates(), 0);
        QCOMPARE(info.getCommsData(), QString());
        QCOMPARE(info.getCuPortsIn(), QString());
        QCOMPARE(info.getCuPort1Out(), QString());
        QCOMPARE(info.getCuPort3Out(), QString());
        // CommsData is empty yet valid here, unlike a fresh runtime field.
        QVERIFY(info.propertyIsValid("CommsData"));
        QVERIFY(info.serializeProperties().startsWith("Type_SetupCommsInfo,CommsInfoOn=0,ChannelNumber=0,"));
    }

    // A received change is applied in both programs but, as transient state,
    // never written to a setup file nor echoed to the other peers.
    void receivedCommunicationInformationIsNotRelayed()
    {
        ESCommunicationInformation info(nullptr, "ComminicationInformation");
        // The emitter is shared and static, so any echo to the peers would reach this spy as
        // signalEmitString.
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        // A single-property text is the tag, the SingleProperty marker, the object name and one
        // Name=Value pair.
        QVERIFY(info.deserializeSingleProperty(
            "Type_SetupCommsInfo,SingleProperty,ComminicationInformation,CommsData=SDDPT0|"));
        QCOMPARE(info.getCommsData(), QString("SDDPT0|"));
        QString whole = "Type_SetupCommsInfo,CommsInfoOn=1,ChannelNumber=2";
        QVERIFY(info.deserializePropertiesFromCommunication(whole));
        QCOMPARE(info.getCommsInfoOn(), 1);
        QCOMPARE(info.getChannelNumber(), 2);
        QCOMPARE(sent.count(), 0);
        // directory() + fileName() is where the setup file would be written; its absence shows the
        // change was not saved.
        QVERIFY(!QFile::exists(info.directory() + info.fileName()));
    }
};

// The .moc include below is needed because this Q_OBJECT class is defined in a .cpp file.
ES_TEST(RuntimeRecordsTest)
#include "runtimerecordstest.moc"
