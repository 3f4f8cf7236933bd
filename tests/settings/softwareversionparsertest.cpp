/*
 * Checks how a full version text is split into a version number and a shortened number. The number
 * is whatever follows the first underscore, cut to four dot-separated parts, and the shortened
 * number keeps three of them. Two programs count as compatible when their shortened numbers are
 * equal as strings. The last case ties the versions built into this release to that rule.
 */
#include "settings/softwareversionnamespace.h"
#include "settings/softwareversionparser.h"
#include "testregistry.h"

#include <QTest>

// Version number and shortened number of a full version text, and which
// pairs of programs count as compatible by their shortened numbers.
class SoftwareVersionParserTest : public QObject
{
    Q_OBJECT
private slots:
    void parsing_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("shortened");
        QTest::newRow("four parts") << "SW-Q442_1.1.0.9" << "1.1.0.9" << "1.1.0";
        QTest::newRow("five parts cut to four") << "SW-Q442_1.1.0.9.15" << "1.1.0.9" << "1.1.0";
        QTest::newRow("many parts") << "SW-Q442_1.2.3.4.5.6" << "1.2.3.4" << "1.2.3";
        QTest::newRow("three parts") << "SW-Q442_1.2.3" << "1.2.3" << "1.2.3";
        QTest::newRow("two parts") << "SW-Q442_1.1" << "1.1" << "1.1";
        QTest::newRow("no underscore") << "1.2.3.4" << "1.2.3.4" << "1.2.3.4";
        QTest::newRow("empty") << "" << "" << "";
        // Only the first underscore splits the text, so later underscores stay in the number.
        QTest::newRow("only the first underscore splits") << "SW_Q442_1.2.3.4" << "Q442_1.2.3.4" << "Q442_1.2.3";
        QTest::newRow("nothing after the underscore") << "SW-Q442_" << "" << "";
        // An empty part between two dots counts as a part: "1..2.3.4" keeps "1", "", "2" and "3".
        QTest::newRow("empty parts count") << "SW_1..2.3.4" << "1..2.3" << "1..2";
    }
    void parsing()
    {
        QFETCH(QString, full);
        QFETCH(QString, number);
        QFETCH(QString, shortened);
        const SoftwareVersionParser parser(full);
        // The full text is returned exactly as it was given, whatever the split produced.
        QCOMPARE(parser.getFullVersion(), full);
        QCOMPARE(parser.getVersionNumber(), number);
        QCOMPARE(parser.getShortenedVersionNumber(), shortened);
    }

    // Setting a new text recomputes both numbers. Since "plain" has no underscore, all three
    // values become "plain" and nothing of the old version remains.
    void reparsingReplacesEverything()
    {
        SoftwareVersionParser parser("SW-Q442_1.2.3.4");
        parser.setFullVersion("plain");
        QCOMPARE(parser.getFullVersion(), QString("plain"));
        QCOMPARE(parser.getVersionNumber(), QString("plain"));
        QCOMPARE(parser.getShortenedVersionNumber(), QString("plain"));
    }

    void compatibility_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("junctionBox");
        QTest::addColumn<bool>("compatible");
        QTest::newRow("same build") << "SW-Q442_1.1.0.9" << "SW-Q442_1.1.0.9" << true;
        QTest::newRow("other fourth part") << "SW-Q442_1.1.0.9" << "SW-Q442_1.1.0.12" << true;
        // The fifth part is dropped with the fourth, so both sides shorten to "1.1.0".
        QTest::newRow("build counter beyond four parts") << "SW-Q442_1.1.0.9.15" << "SW-Q442_1.1.0.3" << true;
        QTest::newRow("three parts against four") << "SW-Q442_1.1.0" << "SW-Q442_1.1.0.9" << true;
        QTest::newRow("other third part") << "SW-Q442_1.1.0.9" << "SW-Q442_1.1.1.9" << false;
        QTest::newRow("other major") << "SW-Q442_2.1.0.9" << "SW-Q442_1.1.0.9" << false;
        // The comparison is of whole strings: "1.1.1" is a prefix of "1.1.10" but is not equal to
        // it.
        QTest::newRow("not comparable by prefix") << "SW-Q442_1.1.10.1" << "SW-Q442_1.1.1.0" << false;
        // The product text before the underscore plays no part in the comparison.
        QTest::newRow("other product prefix") << "SW-Q443_1.1.0.9" << "SW-Q442_1.1.0.9" << true;
    }
    void compatibility()
    {
        QFETCH(QString, display);
        QFETCH(QString, junctionBox);
        QFETCH(bool, compatible);
        // This test takes compatibility to mean equality of the two shortened numbers, which is
        // all that is compared here.
        QCOMPARE(SoftwareVersionParser(display).getShortenedVersionNumber()
                     == SoftwareVersionParser(junctionBox).getShortenedVersionNumber(),
                 compatible);
    }

    // The programs of this release must pass their own comparison.
    void runningProgramsAreCompatible()
    {
        const SoftwareVersionParser display(SoftwareVersionNamespace::cuFullVersionString());
        const SoftwareVersionParser junctionBox(SoftwareVersionNamespace::jbFullVersionString());
        // Pins the display program's version, so the expected text must change when that version
        // does.
        QCOMPARE(display.getVersionNumber(), QString("1.1.0.9"));
        QCOMPARE(display.getShortenedVersionNumber(), junctionBox.getShortenedVersionNumber());
    }
};

ES_TEST(SoftwareVersionParserTest)
#include "softwareversionparsertest.moc"
