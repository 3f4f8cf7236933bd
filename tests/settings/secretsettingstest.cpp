/*
 * Tests that the secret fields of the KX40 setup record, AlwaysAcceptedSFI and
 * MaintenancePasswordHash, are stripped from settings texts bound for other units. withoutSecrets
 * is tested as a pure function on texts. Routing is tested through the data root's testSlot: a
 * stack-local network list is installed as the singleton, and a spy on parseData captures each
 * text with its destination list. The last test asks the root setup to serialize itself for one
 * network unit.
 */
#include "settings/esdataclass.h"
#include "settings/eskx40setup.h"
#include "settings/essetup.h"
#include "settings/listofsfisonnetwork.h"
#include "settings/secretsettings.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

namespace {
ESSetup* rootSetup()
{
    // The data root lives for the whole test program, so these tests only read it or serialize it.
    return ESDataClass::instance()->getESSetup();
}
} // namespace

// Secrets leave the junction box only for its own display over the internal
// link; other units get the same settings without them.
class SecretSettingsTest : public QObject
{
    Q_OBJECT
private slots:
    void withoutSecrets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shared");
        // Both secret pairs are removed from a whole text, while the pairs around them keep their
        // order.
        QTest::newRow("whole text") << "Type_Setup,SerializableClass1=KX40Setup,IP=10.0.0.1,AlwaysAcceptedSFI=KV1111,"
                                       "MaintenancePasswordHash=pbkdf2sha256:1:ab:cd,Group=3"
                                    << "Type_Setup,SerializableClass1=KX40Setup,IP=10.0.0.1,Group=3";
        // A single-property text that carries only a secret shrinks to an empty string, whether or
        // not the field has a (12) stamp.
        QTest::newRow("single secret, stamped") << "Type_Setup,SingleProperty,ESSetup,KX40Setup,AlwaysAcceptedSFI(12)=KV2222"
                                                << "";
        // Type_SetupNoAck texts are filtered the same way as Type_Setup.
        QTest::newRow("single secret, no ack") << "Type_SetupNoAck,SingleProperty,ESSetup,KX40Setup,MaintenancePasswordHash=x"
                                               << "";
        QTest::newRow("single other field") << "Type_Setup,SingleProperty,ESSetup,KX40Setup,Group(12)=3"
                                            << "Type_Setup,SingleProperty,ESSetup,KX40Setup,Group(12)=3";
        // Matching is by field name, not by text anywhere, so a value that spells a secret's name
        // survives.
        QTest::newRow("a value naming a secret") << "Type_Setup,SingleProperty,ESSetup,KX40Setup,SystemName=AlwaysAcceptedSFI"
                                                 << "Type_Setup,SingleProperty,ESSetup,KX40Setup,SystemName=AlwaysAcceptedSFI";
    }
    void withoutSecrets()
    {
        QFETCH(QString, text);
        QFETCH(QString, shared);
        QCOMPARE(SecretSettings::withoutSecrets(text), shared);
    }

    // Every settings text leaves through the data root: the paired display
    // gets it whole, units on the network without the secrets.
    void routedByDestination_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("destinations");
        QTest::addColumn<bool>("unitOnTheNetwork");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QStringList>("sentTo");
        // The partner's name depends on the software role; in both cases it is the one destination
        // allowed to receive secrets.
        const QString partner = SystemInformation::instance().isSoftwareJB() ? "XX9998" : "KV9998";
        QTest::newRow("secret to everyone, nobody else connected")
            << "AlwaysAcceptedSFI" << QStringList() << false << true << QStringList();
        // Empty destinations mean everyone. With a network unit connected, a secret is narrowed to
        // the partner alone; with nobody else connected, it still goes to everyone.
        QTest::newRow("secret to everyone, a unit on the network connected")
            << "AlwaysAcceptedSFI" << QStringList() << true << true << QStringList{partner};
        // A mixed destination list keeps the partner and drops the network unit. A list of network
        // units alone sends nothing at all.
        QTest::newRow("secret to the partner and a unit on the network")
            << "MaintenancePasswordHash" << QStringList{"AB0001", partner} << false << true << QStringList{partner};
        QTest::newRow("secret to a unit on the network")
            << "MaintenancePasswordHash" << QStringList{"AB0001"} << false << false << QStringList();
        QTest::newRow("other field to a unit on the network")
            << "Group" << QStringList{"AB0001"} << false << true << QStringList{"AB0001"};
        // A field that is not secret keeps its destinations unchanged, and an empty list still
        // means everyone.
        QTest::newRow("other field to everyone") << "Group" << QStringList() << true << true << QStringList();
    }
    void routedByDestination()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, destinations);
        QFETCH(bool, unitOnTheNetwork);
        QFETCH(bool, sent);
        QFETCH(QStringList, sentTo);
        ListOfSfisOnNetwork list;
        // Installing the local list makes connectSfi below affect routing. The scope guard resets
        // the singleton to nullptr even when a QVERIFY returns early.
        ListOfSfisOnNetwork::setInstance(&list);
        const auto restore = qScopeGuard([] { ListOfSfisOnNetwork::setInstance(nullptr); });
        if (unitOnTheNetwork)
            QVERIFY(list.connectSfi("AB0001"));
        QSignalSpy texts(ESDataClass::instance(), &AbstractDataClass::parseData);
        // The qualified call uses SerializableClass's version to build the single-property text
        // for the field.
        const QString text = rootSetup()->getKX40Setup()->SerializableClass::serializeSingleProperty(field);
        ESDataClass::instance()->testSlot(text, destinations);
        QCOMPARE(texts.size(), sent ? 1 : 0);
        if (!sent)
            return;
        // Argument 0 of parseData is the text and argument 2 the destination list; argument 1 is
        // not checked here.
        QCOMPARE(texts.at(0).at(0).toString(), text);
        QCOMPARE(texts.at(0).at(2).toStringList(), sentTo);
    }

    // A whole setup asked for by a unit on the network comes without secrets.
    void wholeSetupForTheNetwork()
    {
        QSignalSpy sent(ESDataClass::instance(), &AbstractDataClass::parseData);
        // The only destination is a network unit, so the whole text must come without secrets. The
        // pbkdf2 check catches a hash value left behind without its name.
        rootSetup()->serializePropertiesForCommunication({"AB0001"});
        QCOMPARE(sent.size(), 1);
        const QString text = sent.at(0).at(0).toString();
        QCOMPARE(sent.at(0).at(2).toStringList(), QStringList{"AB0001"});
        QVERIFY(text.contains("SerializableClass1=KX40Setup"));
        QVERIFY(!text.contains("AlwaysAcceptedSFI"));
        QVERIFY(!text.contains("MaintenancePasswordHash"));
        QVERIFY(!text.contains("pbkdf2"));
    }
};

ES_TEST(SecretSettingsTest)
#include "secretsettingstest.moc"
