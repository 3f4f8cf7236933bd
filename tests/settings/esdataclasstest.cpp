/*
 * Tests the singleton data root ESDataClass. It covers the names and parents of its member
 * records, reading a child through a property, and the two factory restores for the setup and
 * local trees with the fields each keeps. It also covers how texts from the shared emitter become
 * parseData emissions, changing the system type, resetting timestamps, and binding the sentence
 * handler registry to the root. All tests act on the one shared root instance, so values a test
 * changes can carry into later tests; registryBindsToRoot puts its transducer fields back.
 */
#include "echogram/echosoundercolortables.h"
#include "echogram/multiplees_transducersbuffer.h"
#include "nmea/handlers/handlerdat.h"
#include "nmea/nmeabasefactory.h"
#include "nmea/nmeahandlercontainer.h"
#include "nmea/nmeamessage.h"
#include "settings/cu_r210_setup.h"
#include "settings/datasingleton.h"
#include "settings/es_alerts.h"
#include "settings/esbottombars.h"
#include "settings/escommunicationinformation.h"
#include "settings/esdataclass.h"
#include "settings/eskx40setup.h"
#include "settings/eslocalsetup.h"
#include "settings/esotherlocalsettings.h"
#include "settings/esothersettings.h"
#include "settings/esruntime.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/markclass.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
ESKX40Setup* kx40()
{
    // The helpers reach records through the shared root on each call, so they always see the same
    // instance the restores act on.
    return ESDataClass::instance()->getESSetup()->getKX40Setup();
}

EsTransducerSetup* transducer(int number)
{
    ESTransducerSelectSetup* select = ESDataClass::instance()->getESSetup()->getSetupSetup()->getTransducerSelectSetup();
    // Any number other than 1 selects the second transducer.
    return number == 1 ? select->getTransducerSetup1() : select->getTransducerSetup2();
}

// Moves every field a factory restore must keep or reset away from its default.
void changeIdentityAndSettings()
{
    // The restore tests below read back these values. Serial number and IP are kept by both
    // restores, and SFI, name and group are kept only by the except-IO restore. Print depth and
    // both approved-primary flags read 0 after either restore.
    kx40()->setKX40SerialNumber(4711);
    kx40()->setIP("10.0.0.5");
    kx40()->setLocalSFI("SD0200");
    kx40()->setSystemName("Aurora");
    kx40()->setGroup(5);
    kx40()->setPrintDepth(1);
    transducer(1)->setApprovedPrimary(1);
    transducer(2)->setApprovedPrimary(0);
}
}

// The data root: its members, the factory restores and their exclusions.
class ESDataClassTest : public QObject
{
    Q_OBJECT
private slots:
    void membersAndNames()
    {
        ESDataClass* root = ESDataClass::instance();
        // instance() returns the same pointer on every call.
        QCOMPARE(root, ESDataClass::instance());
        QCOMPARE(root->getESSetup()->objectName(), QString("ESSetup"));
        QCOMPARE(root->getESRuntime()->objectName(), QString("ESRuntime"));
        QCOMPARE(root->getESLocalSetup()->objectName(), QString("ESLocalSetup"));
        QCOMPARE(root->getESBottomBars()->objectName(), QString("ESBottomBars"));
        QCOMPARE(root->getMarkObject()->objectName(), QString("MarkObject"));
        // The object name is compared exactly as the root sets it.
        QCOMPARE(root->getCommunicationInformation()->objectName(), QString("ComminicationInformation"));
        QCOMPARE(root->getCommunicationInformation()->parent(), root);
        QCOMPARE(root->getESAlerts()->objectName(), QString("ESAlerts"));
        QCOMPARE(root->getESAlerts()->parent(), root);
        QVERIFY(root->getChannels_data());
        QVERIFY(root->getEchoSounderColorTables());
        // This root has no auto functions container, so the getter returns null.
        QVERIFY(!root->getAutoFunctionsContainer());
        QCOMPARE(root->getSetup(), root->getESSetup());
        QVERIFY(root->getESSetup()->isRoot() && root->getESRuntime()->isRoot() && root->getESLocalSetup()->isRoot());
        const int alerts = root->getESAlerts()->serializableChildren().size();
        // The alert container has 8 serializable children on the junction box build and 9 on the
        // others.
        QCOMPARE(alerts, SystemInformation::instance().isSoftwareJB() ? 8 : 9);
        QCOMPARE(DataSingleton::instance()->getDataClass(), root);
    }

    void childPointersReadByName()
    {
        // Each child record is exposed as a QObject* property named after it, so the property
        // system can find it by name.
        QVariant child = ESDataClass::instance()->getESSetup()->property("KX40Setup");
        QCOMPARE(qobject_cast<ESKX40Setup*>(child.value<QObject*>()), kx40());
    }

    void setupRestoreKeepsIdentity_data()
    {
        QTest::addColumn<bool>("exceptIO");
        QTest::newRow("plain") << false;
        QTest::newRow("except IO") << true;
    }
    void setupRestoreKeepsIdentity()
    {
        QFETCH(bool, exceptIO);
        ESDataClass* root = ESDataClass::instance();
        changeIdentityAndSettings();
        // Each parseData emission is read below as a list: index 0 holds the text, index 1 a
        // second string, and index 2 a string list.
        QSignalSpy sent(root, &AbstractDataClass::parseData);
        if (exceptIO)
            root->restoreESSetupToFactorySettings_ExceptIO();
        else
            root->restoreESSetupToFactorySettings();

        // The serial number 4711 and the IP survive both variants, while print depth goes from 1
        // back to 0.
        QCOMPARE(kx40()->getKX40SerialNumber(), 4711u);
        QCOMPARE(kx40()->getIP(), QString("10.0.0.5"));
        QCOMPARE(kx40()->getPrintDepth(), 0);
        // Only the except-IO restore keeps SD0200, the name and group 5; the plain restore returns
        // SD0105, TKA100 and 3.
        QCOMPARE(kx40()->getLocalSFI(), exceptIO ? QString("SD0200") : QString("SD0105"));
        QCOMPARE(kx40()->getSystemName(), exceptIO ? QString("Aurora") : QString("TKA100"));
        QCOMPARE(kx40()->getGroup(), exceptIO ? 5 : 3);
        // Both approved-primary flags read 0 after the restore, whatever they were set to before.
        QCOMPARE(transducer(2)->getApprovedPrimary(), 0);
        QCOMPARE(transducer(1)->getApprovedPrimary(), 0);

        // The whole tree goes out once, to every receiver (the junction box also
        // publishes gains it derives on the way), and every leaf is saved.
        QList<QList<QVariant>> whole;
        // Emissions containing ",SingleProperty," are single-field updates, so dropping them
        // leaves only whole-tree emissions.
        for (const QList<QVariant>& emission : qAsConst(sent))
            if (!emission.at(0).toString().contains(",SingleProperty,"))
                whole.append(emission);
        QCOMPARE(whole.count(), 1);
        QVERIFY(whole.at(0).at(0).toString().startsWith("Type_Setup,SerializableClass1=AlertSetup,"));
        QCOMPARE(whole.at(0).at(1).toString(), QString("PZRWAVG"));
        QVERIFY(whole.at(0).at(2).toStringList().isEmpty());
        // The record's directory plus its file name locate the saved file, which must still hold
        // the kept serial number.
        QFile file(kx40()->directory() + kx40()->fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("KX40SerialNumber=4711"));
    }

    void localRestoreKeepsDisplayIdentity_data()
    {
        QTest::addColumn<bool>("exceptIO");
        QTest::newRow("plain") << false;
        QTest::newRow("except IO") << true;
    }
    void localRestoreKeepsDisplayIdentity()
    {
        QFETCH(bool, exceptIO);
        ESDataClass* root = ESDataClass::instance();
        CU_R210_Setup* display = root->getESLocalSetup()->getDisplaySetup();
        display->setIP("192.168.1.20");
        display->setPairedSFI("SD0300");
        display->setDisplaySerialNumber(42);
        root->getESLocalSetup()->getOtherLocalSettings()->setNmeaPort2Status(1);
        // The paired SFI default comes from a fresh record given class-info defaults, so the
        // expected value follows the class info instead of a literal.
        const QString pairedDefault = [] {
            CU_R210_Setup fresh(nullptr, "Fresh");
            fresh.setDefaultValuesFromClassInfo_ForSetupsWithNoChildren({});
            return fresh.getPairedSFI();
        }();
        QSignalSpy sent(root, &AbstractDataClass::parseData);
        if (exceptIO)
            root->restoreLocalSetupToFactorySettings_ExceptIO();
        else
            root->restoreLocalSetupToFactorySettings();
        // IP, serial number and NMEA port 2 status survive both local restores, and only the plain
        // restore resets the paired SFI.
        QCOMPARE(display->getIP(), QString("192.168.1.20"));
        QCOMPARE(display->getDisplaySerialNumber(), 42u);
        QCOMPARE(root->getESLocalSetup()->getOtherLocalSettings()->getNmeaPort2Status(), 1);
        QCOMPARE(display->getPairedSFI(), exceptIO ? QString("SD0300") : pairedDefault);
        // Unlike the setup restore, a local restore sends nothing through parseData.
        QCOMPARE(sent.count(), 0);
    }

    void hubTextsBecomeProprietarySentences()
    {
        QSignalSpy sent(ESDataClass::instance(), &AbstractDataClass::parseData);
        // The root forwards texts from SerializableClass's shared emitter as parseData. A plain
        // string goes out with an empty list at index 2, while a serialized setup keeps its
        // destination SFIs.
        emit SerializableClass::emitter()->signalEmitString("Type_Runtime,SingleProperty,ESRuntime,Trip=0");
        emit SerializableClass::emitter()->signalSerializedSetupAndDestinationSfis("Type_Setup,x=1", {"SD0105"});
        QCOMPARE(sent.count(), 2);
        QCOMPARE(sent.at(0).at(0).toString(), QString("Type_Runtime,SingleProperty,ESRuntime,Trip=0"));
        QVERIFY(sent.at(0).at(2).toStringList().isEmpty());
        QCOMPARE(sent.at(1).at(2).toStringList(), QStringList({"SD0105"}));
    }

    void changeSystemType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("es") << "es";
        QTest::newRow("ES") << "ES";
        QTest::newRow("Test") << "Test";
        QTest::newRow("xyz") << "xyz";
    }
    void changeSystemType()
    {
        QFETCH(QString, name);
        // Every name tried, including unknown ones and any letter case, leaves the ES root as the
        // data class.
        DataSingleton::instance()->changeSystemType(name);
        QCOMPARE(DataSingleton::instance()->getDataClass(), ESDataClass::instance());
    }

    void resetTimestampsAcceptsOlderStamps()
    {
        if (SystemInformation::instance().isSoftwareJB())
            QSKIP("the junction box keeps no stamps");
        // A received timestamp of 7000 is cleared to -1 by the reset.
        kx40()->setReceivedPropertyTimestamp("Group", 7000);
        ESDataClass::instance()->resetSetupTimestamps();
        QCOMPARE(kx40()->receivedPropertyTimestamp("Group"), -1);
    }

    // By default the sentence handlers bind to the records of this root.
    void registryBindsToRoot()
    {
        // A registry built with a null parent still binds its handlers to the records of the
        // shared root.
        NmeaHandlerContainer registry(nullptr);
        NmeaHandler* dat = registry.getHandler("SD", "DAT");
        QVERIFY(dat);
        QCOMPARE(dat->getObject(), ESDataClass::instance()->getESRuntime());

        // A draft received in XDR reaches the root's transducer setups.
        EsTransducerSetup* first =
            ESDataClass::instance()->getESSetup()->getSetupSetup()->getTransducerSelectSetup()->getTransducerSetup1();
        const int position = first->getPosition();
        const double draft = first->getDraft();
        // The first transducer is put at position 0 before the Draft_Fwd reading arrives, and its
        // draft then takes 1.85.
        first->setPosition(0);
        std::unique_ptr<NmeaMessage> xdr(NmeaBaseFactory::createInstance("II", "XDR"));
        // deserializeParameters returns 0 for this parameter list.
        QCOMPARE(xdr->deserializeParameters("D,1.85,M,Draft_Fwd"), 0);
        registry.getHandler("II", "XDR")->handleReceivedMessage(xdr.get());
        QCOMPARE(first->getDraft(), 1.85);
        // Position and draft are put back, because the root is shared with later tests.
        first->setPosition(position);
        first->setDraft(draft);
    }
};

ES_TEST(ESDataClassTest)
#include "esdataclasstest.moc"
