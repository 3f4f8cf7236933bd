/*
 * Checks how the DDC handler treats dimming commands in each operation mode, how the unit's own
 * brightness change is sent, and the hold-off that follows either. Each test builds a fresh
 * UnitSetupsFixture, sets the dimming settings and clears the prepared sentences. It then feeds in
 * a sentence through receive or a setter, and compares the dimming state with the prepared
 * sentences and their ports. The two helpers in the anonymous namespace expand a list of expected
 * sentences into what every port gets, so one row serves both the junction box and the display
 * build. holdOffElapsed and isHoldingOff on the handler let the tests end and observe the hold-off
 * without waiting.
 */
#include "nmea/handlers/handlerddc.h"
#include "testregistry.h"
#include "unitsetupsfixture.h"

#include <QTest>

namespace {

// The ports every DDC goes to: the network, and in the junction box also
// its first serial port.
QList<int> dimmingPorts(int sentences)
{
    // Per sentence the order is Serial_1 then UDP. For example, two sentences in the junction box
    // give Serial_1, UDP, Serial_1, UDP, and elsewhere they give UDP, UDP.
    QList<int> ports;
    for (int i = 0; i < sentences; ++i) {
        if (UnitSetupsFixture::junctionBox())
            ports.append(Serial_1);
        ports.append(UDP);
    }
    return ports;
}

// Doubles each sentence in the junction box so the list lines up entry by entry with dimmingPorts:
// {a, b} becomes {a, a, b, b} there and stays {a, b} elsewhere.
QStringList eachOnEveryPort(const QStringList& sentences)
{
    QStringList result;
    for (const QString& sentence : sentences) {
        result.append(sentence);
        if (UnitSetupsFixture::junctionBox())
            result.append(sentence);
    }
    return result;
}

} // namespace

// Dimming commands of other equipment, the unit's own dimming commands and
// the status reports, with the hold-off that keeps displays from echoing.
class DimmingSentenceTest : public QObject
{
    Q_OBJECT
private:
    // qobject_cast yields null if the handler registered as DDC is not a HandlerDdc, so every
    // caller relies on the fixture registering that type.
    static HandlerDdc* ddc(const UnitSetupsFixture& unit)
    {
        return qobject_cast<HandlerDdc*>(unit.handler("DDC"));
    }


private slots:
    void commands_data()
    {
        QTest::addColumn<int>("operationMode"); // 0 RX, 1 RX/TX, 2 TX, 3 off
        QTest::addColumn<int>("ignorePercentage"); // 0 Yes, 1 No
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("channel");
        // settings is read back as preset, brightness and palette joined with commas. Brightness
        // 50 in rows that apply nothing is the fixture's own value, which
        // setCurrentBrightnessPercentage(40) leaves alone.
        QTest::addColumn<QString>("settings"); // preset, brightness, palette afterwards
        QTest::addColumn<QStringList>("sent");
        // An applied command is answered with the same fields and R in place of C.
        QTest::newRow("RX applies") << 0 << 1 << "N,20,N,C" << "UDP" << "N,20,N"
                                    << QStringList{"$SDDDC,N,20,N,R"};
        QTest::newRow("RX/TX applies") << 1 << 1 << "K,5,O,C" << "Serial_1" << "K,5,O"
                                       << QStringList{"$SDDDC,K,5,O,R"};
        // With ignorePercentage 0 the preset and palette still apply, but brightness stays 50 and
        // the report sends its brightness field empty.
        QTest::newRow("ignored brightness") << 0 << 0 << "N,20,N,C" << "UDP" << "N,50,N"
                                            << QStringList{"$SDDDC,N,,N,R"};
        // An empty brightness field leaves brightness at 50 while the palette K is still applied.
        QTest::newRow("empty brightness") << 0 << 1 << "N,,K,C" << "UDP" << "N,50,K"
                                          << QStringList{"$SDDDC,N,,K,R"};
        // In TX a command from a serial port is not applied. The unit first sends its own command,
        // built from its settings and the current brightness 40, then reports the received values.
        QTest::newRow("TX answers a serial command with its own")
            << 2 << 1 << "N,20,N,C" << "Serial_1" << "D,50,D"
            << QStringList{"$SDDDC,D,40,D,C", "$SDDDC,N,20,N,R"};
        QTest::newRow("TX only answers the network") << 2 << 1 << "N,20,N,C" << "UDP" << "D,50,D"
                                                     << QStringList{"$SDDDC,N,20,N,R"};
        QTest::newRow("off only answers") << 3 << 1 << "N,20,N,C" << "UDP" << "D,50,D"
                                          << QStringList{"$SDDDC,N,20,N,R"};
        // A report from other equipment changes nothing and is not answered, so no hold-off
        // starts.
        QTest::newRow("report of other equipment") << 0 << 1 << "N,20,N,R" << "UDP" << "D,50,D" << QStringList();
    }
    void commands()
    {
        QFETCH(int, operationMode);
        QFETCH(int, ignorePercentage);
        QFETCH(QString, body);
        QFETCH(QString, channel);
        QFETCH(QString, settings);
        QFETCH(QStringList, sent);
        UnitSetupsFixture unit;
        unit.dimming.setOperationMode(operationMode);
        unit.dimming.setIgnorePercentageInDdc(ignorePercentage);
        // The current brightness 40 is what the TX row's own command carries.
        unit.dimming.setCurrentBrightnessPercentage(40);
        // Marks the properties valid so the check below can show that an applied or empty
        // brightness does not leave BrightnessPercentage invalid.
        unit.dimming.populateValidityHash(true);
        // Ends any hold-off left over from the setup, so the received command is judged as if
        // nothing came before it.
        ddc(unit)->holdOffElapsed();
        // Drops the sentences the setters prepared, leaving only what the command causes.
        unit.prepared.clear();

        unit.receive("II", "DDC", body, channel);
        const QStringList now = {unit.dimming.getDimmingPreset(),
                                 QString::number(unit.dimming.getBrightnessPercentage()),
                                 unit.dimming.getColorPalette()};
        QCOMPARE(now.join(','), settings);
        QVERIFY(unit.dimming.propertyIsValid("BrightnessPercentage"));
        // Sentences are compared without checksums, so the expected lists need not carry them.
        QCOMPARE(UnitSetupsFixture::withoutChecksums(unit.preparedSentences()), eachOnEveryPort(sent));
        QCOMPARE(unit.preparedPorts(), dimmingPorts(sent.size()));
        // The hold-off runs exactly when something was sent, whether an answer or an own command.
        QCOMPARE(ddc(unit)->isHoldingOff(), !sent.isEmpty());
    }

    // A command within the hold-off after an applied one is answered but not
    // applied; after it the next one is applied again.
    void holdOffAfterAnAppliedCommand()
    {
        UnitSetupsFixture unit;
        // A fresh fixture is not holding off, so this command is applied and starts the hold-off.
        unit.receive("II", "DDC", "N,20,N,C");
        unit.prepared.clear();
        // Within the hold-off this command is only reported back with its own values, while the
        // settings keep N and 20.
        unit.receive("II", "DDC", "K,30,K,C");
        QCOMPARE(unit.dimming.getDimmingPreset(), QString("N"));
        QCOMPARE(unit.dimming.getBrightnessPercentage(), 20);
        QCOMPARE(UnitSetupsFixture::withoutChecksums(unit.preparedSentences()), eachOnEveryPort({"$SDDDC,K,30,K,R"}));

        // Ending the hold-off by hand lets the same command apply and start a new hold-off.
        ddc(unit)->holdOffElapsed();
        QVERIFY(!ddc(unit)->isHoldingOff());
        unit.receive("II", "DDC", "K,30,K,C");
        QCOMPARE(unit.dimming.getDimmingPreset(), QString("K"));
        QCOMPARE(unit.dimming.getBrightnessPercentage(), 30);
        QVERIFY(ddc(unit)->isHoldingOff());
    }

    void ownBrightnessChange_data()
    {
        QTest::addColumn<int>("operationMode");
        QTest::addColumn<bool>("sent");
        QTest::newRow("RX") << 0 << false;
        QTest::newRow("RX/TX") << 1 << true;
        QTest::newRow("TX") << 2 << true;
        QTest::newRow("off") << 3 << false;
    }
    void ownBrightnessChange()
    {
        QFETCH(int, operationMode);
        QFETCH(bool, sent);
        UnitSetupsFixture unit;
        unit.dimming.setOperationMode(operationMode);
        unit.dimming.setDimmingPreset("K");
        unit.dimming.setColorPalette("N");
        unit.prepared.clear();
        // Changing the current brightness sends an own command with preset K, brightness 70 and
        // palette N, but only in RX/TX and TX.
        unit.dimming.setCurrentBrightnessPercentage(70);
        QCOMPARE(UnitSetupsFixture::withoutChecksums(unit.preparedSentences()),
                 sent ? eachOnEveryPort({"$SDDDC,K,70,N,C"}) : QStringList());
        QCOMPARE(ddc(unit)->isHoldingOff(), sent);

        // The own command holds off commands of others for a while.
        if (sent) {
            unit.prepared.clear();
            // The other equipment's preset D is not applied within the hold-off, yet the command
            // is still answered with a report.
            unit.receive("II", "DDC", "D,10,D,C");
            QCOMPARE(unit.dimming.getDimmingPreset(), QString("K"));
            QCOMPARE(UnitSetupsFixture::withoutChecksums(unit.preparedSentences()),
                     eachOnEveryPort({"$SDDDC,D,10,D,R"}));
        }
    }
};

ES_TEST(DimmingSentenceTest)
#include "dimmingsentencetest.moc"
