/*
 * Checks that NmeaGroupInfo maps port enum values 0 through 6 to names and back, that out-of-range
 * values and a wrongly cased name fall outside that table, and that additional ports convert to
 * and from their matching serial ports.
 */
#include "net/nmeagroupinfo.h"
#include "testregistry.h"

#include <QTest>

class PortNamesTest : public QObject
{
    Q_OBJECT
private slots:
    void names_data()
    {
        // Each row is checked in both directions by names(), so every name must lead back to the
        // same number it came from.
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "Serial_1";
        QTest::newRow("1") << 1 << "Serial_2";
        QTest::newRow("2") << 2 << "Serial_3";
        QTest::newRow("3") << 3 << "UDP";
        QTest::newRow("4") << 4 << "Add_Serial_1";
        QTest::newRow("5") << 5 << "Add_Serial_2";
        QTest::newRow("6") << 6 << "Add_Serial_3";
    }
    void names()
    {
        QFETCH(int, port);
        QFETCH(QString, name);
        QCOMPARE(NmeaGroupInfo::getPortNameFromEnum(static_cast<Port>(port)), name);
        QCOMPARE(static_cast<int>(NmeaGroupInfo::getPortEnumFromName(name)), port);
    }
    void undefinedPorts()
    {
        // Values on both sides of the table, 7 and -1, give the fallback text rather than a port
        // name.
        QCOMPARE(NmeaGroupInfo::getPortNameFromEnum(static_cast<Port>(7)), QString("Undefined_port_string"));
        QCOMPARE(NmeaGroupInfo::getPortNameFromEnum(static_cast<Port>(-1)), QString("Undefined_port_string"));
        // Name lookup is case-sensitive: "serial_1" does not match "Serial_1", so the result lies
        // outside 0..6.
        const int unknown = NmeaGroupInfo::getPortEnumFromName("serial_1");
        QVERIFY(unknown < 0 || unknown > 6);
    }
    void additionalPorts()
    {
        QCOMPARE(additionalPortToCuPort(Add_Serial_1), Serial_1);
        QCOMPARE(additionalPortToCuPort(Add_Serial_3), Serial_3);
        QCOMPARE(cuPortToAdditionalPort(Serial_2), Add_Serial_2);
    }
};

ES_TEST(PortNamesTest)
#include "portnamestest.moc"
