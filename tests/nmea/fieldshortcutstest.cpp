#include "nmea/nmeamessage.h"
#include "settings/validatedfloatproperty.h"
#include "settings/validatedintproperty.h"
#include "settings/validatorshortcut.h"
#include "testregistry.h"

#include <QRandomGenerator>
#include <QTest>
#include <QValidator>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

// The quick ways of the sentence path give the answers of the general ones.
class FieldShortcutsTest : public QObject
{
    Q_OBJECT
private slots:
    void shortcutAgreesWithValidator_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("definition");
        // String definitions are patterns, while int definitions give a lower and an upper bound
        // separated by a semicolon.
        QTest::newRow("one of two letters") << "string" << "[AV]{1,1}";
        QTest::newRow("one letter") << "string" << "M{1,1}";
        QTest::newRow("hex digit") << "string" << "[0-9A-F]{1,1}";
        QTest::newRow("longer pattern") << "string" << "([0-9A-F]{2}[:-]){5}([0-9A-F]{2})";
        QTest::newRow("from one") << "int" << "1;999";
        QTest::newRow("from zero") << "int" << "0;99";
        QTest::newRow("negative bottom") << "int" << "-5;5";
        QTest::newRow("wide") << "int" << "0;9999999";
    }

    void shortcutAgreesWithValidator()
    {
        QFETCH(QString, type);
        QFETCH(QString, definition);
        // The shortcut is built from the raw pointer, and the unique_ptr keeps the validator alive
        // for the whole loop.
        const std::unique_ptr<QValidator> validator(createValidator(type, definition));
        const ValidatorShortcut shortcut(validator.get());

        // Edge texts: signs, spaces, separators, a hex prefix, the non-ASCII digit U+0661, leading
        // zeros, a number longer than the widest bound, and the empty string.
        QStringList texts{"+5", "-1", "-0", " 5", "5 ", "1,0", "1.0", "0x1", QString(QChar(0x0661)), "0000000001",
                          "99999999999", "A:B", "AV", ""};
        // Every single character from U+0000 to U+017F.
        for (int code = 0; code < 0x180; ++code)
            texts << QString(QChar(static_cast<ushort>(code)));
        // Each of 0 to 9999, both plain and padded to four digits (for example 7 and 0007), to
        // test leading zeros against each bound.
        for (int value = 0; value < 10000; ++value) {
            texts << QString::number(value);
            texts << QString::number(value).rightJustified(4, QLatin1Char('0'));
        }
        // Each text is copied because validate takes a non-const QString and may change it.
        for (QString text : qAsConst(texts)) {
            const ValidatorShortcut::Answer answer = shortcut.answer(text);
            // AskValidator makes no claim, so there is nothing to compare.
            if (answer == ValidatorShortcut::Answer::AskValidator)
                continue;
            int position = 0;
            const bool accepted = validator->validate(text, position) == QValidator::Acceptable;
            // The message names the definition and the text that disagreed.
            QVERIFY2(accepted == (answer == ValidatorShortcut::Answer::Accepted), qPrintable(definition + ": " + text));
        }
    }

    void decimalShortcutAgreesWithValidator_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::newRow("speed") << "0;1000";
        QTest::newRow("negative bottom") << "-5;50.5";
        QTest::newRow("fraction bounds") << "0.25;2.5";
        QTest::newRow("all negative") << "-100;-0.5";
    }

    // A real validator's known answers for plain decimals are its own.
    void decimalShortcutAgreesWithValidator()
    {
        QFETCH(QString, definition);
        const std::unique_ptr<QValidator> validator(createValidator("float", definition));
        const ValidatorShortcut shortcut(validator.get());

        // Texts on and just past each bound of the rows, leading and trailing dots, leading zeros,
        // forms the shortcut should hand on, and numbers of 15 and 16 digits.
        QStringList texts{"0",      "-0",    "0.0",    "-0.0",   "1000",   "1000.0", "1000.0000000001", "1000.1",
                          "999.99", "-5",    "-5.0",   "-5.001", "50.5",   "50.50",  "50.5000000000001", "0.25",
                          "0.2499", "2.5",   "2.5001", "-0.5",   "-0.49",  "-100",   "-100.000001",      "0000.5",
                          "00100",  "1.",    ".5",     "+1",     " 1",     "1e2",    "1,000",            "-",
                          "1.2.3",  "--1",   "123456789012345", "1234567890123456", QString(QChar(0x0661))};
        // With the fixed seed, about a third of the texts get a minus, the whole part runs from 0
        // to 1199, and half get a dot followed by 1 to 7 digits.
        QRandomGenerator random(20203);
        for (int i = 0; i < 20000; ++i) {
            QString text = random.bounded(3) == 0 ? QStringLiteral("-") : QString();
            text += QString::number(random.bounded(1200));
            if (random.bounded(2) == 0) {
                text += QLatin1Char('.');
                const int decimals = random.bounded(1, 8);
                for (int digit = 0; digit < decimals; ++digit)
                    text += QChar('0' + random.bounded(10));
            }
            texts << text;
        }
        int known = 0;
        for (QString text : qAsConst(texts)) {
            const ValidatorShortcut::Answer answer = shortcut.answer(text);
            if (answer == ValidatorShortcut::Answer::AskValidator)
                continue;
            ++known;
            int position = 0;
            const bool accepted = validator->validate(text, position) == QValidator::Acceptable;
            QVERIFY2(accepted == (answer == ValidatorShortcut::Answer::Accepted), qPrintable(definition + ": " + text));
        }
        // The shortcut does answer plain decimals.
        QVERIFY(known > 10000);
    }

    // What a float field sends equals the general fixed form, also for
    // halfway values, negatives, the very small and the very large.
    void sentFloatMatchesGeneralForm()
    {
        // 0.05, 1.005 and 2.675 are not exact in binary, so their rounding shows whether the field
        // rounds the stored double as QString::number does. Infinity and NaN must also match its
        // text.
        QList<double> values{0.0, -0.0, 0.05, 0.25, 0.5, 1.005, 2.675, 12.5, 12.34, 99.95, 0.125, 1e-320,
                             123456.789, 9999999999999.9, 1e13, 1e15, 1e300, -0.04, -12.35, 4807.0383, 225446.0,
                             std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
        QRandomGenerator random(20201);
        for (int i = 0; i < 20000; ++i) {
            // generateDouble lies in [0, 1) and is scaled by 10 to a power from -3 to 11.
            const double scale = std::pow(10.0, random.bounded(-3, 12));
            values << random.generateDouble() * scale;
            // Multiples of 1/8 and 1/16 are exact ties at some decimals.
            values << double(random.bounded(100000)) / 16.0;
        }
        ValidatedFloatProperty field(nullptr, nullptr, 0, 0, true, 10, 0, 0, 1);
        // Every value at 0 to 5 decimals must give exactly QString::number(value, 'f', decimals).
        for (int decimals = 0; decimals <= 5; ++decimals) {
            field.setNoOfDecimalsForSending(decimals);
            for (double value : qAsConst(values)) {
                field.setValue(value);
                QCOMPARE(field.getStringValue(), QString::number(value, 'f', decimals));
            }
        }
    }

    // Received numbers read to the same value as the general conversion, and
    // are refused where it refuses them.
    void receivedNumbersMatchGeneralRead()
    {
        QStringList texts{"0",    "-0",     "0.0",  "-0.0", "000.50", "1.",   ".5",   "-",    "+1",   " 1",
                          "1 ",   "1e3",    "1.2.3", "--1", "0x10",   "1,5",  "nan",  "inf",  "0.1",  "4807.0383",
                          "123456789012345", "1234567890123456", "9007199254740993", "0.000000000000001",
                          "99999.9999999999", "2147483647", "2147483648", "-2147483648", "-2147483649",
                          "999999999", "0999999999", "-999999999", QString(QChar(0x0661))};
        QRandomGenerator random(20202);
        for (int i = 0; i < 20000; ++i) {
            QString text = random.bounded(4) == 0 ? QStringLiteral("-") : QString();
            // Each text has 1 to 10 whole digits, so whole values run past the int range. Each is
            // taken once bare and once with a dot and 0 to 8 decimals, which includes a bare
            // trailing dot.
            const int before = random.bounded(1, 11);
            for (int digit = 0; digit < before; ++digit)
                text += QChar('0' + random.bounded(10));
            texts << text;
            const int decimals = random.bounded(0, 9);
            text += QLatin1Char('.');
            for (int digit = 0; digit < decimals; ++digit)
                text += QChar('0' + random.bounded(10));
            texts << text;
        }

        ValidatedFloatProperty real(nullptr, nullptr, 0, 0, true, -1, 0, 0, 1);
        ValidatedIntProperty whole(nullptr, nullptr, 0, 0, true, -1);
        for (const QString& text : qAsConst(texts)) {
            bool ok = false;
            const double expectedReal = text.toDouble(&ok);
            const bool realTaken = real.setStringValue(text) == ValidatedPropertyErrorType::NoError;
            QVERIFY2(realTaken == (ok && std::isfinite(expectedReal)), qPrintable(text));
            const double readReal = real.getValue();
            if (realTaken)
                QVERIFY2(std::memcmp(&readReal, &expectedReal, sizeof(double)) == 0, qPrintable(text));

            // Base 10 keeps 0x10 refused and reads 0999999999 as 999999999, and values beyond the
            // int range fail to read.
            const int expectedWhole = text.toInt(&ok, 10);
            const bool wholeTaken = whole.setStringValue(text) == ValidatedPropertyErrorType::NoError;
            QVERIFY2(wholeTaken == ok, qPrintable(text));
            if (wholeTaken)
                QVERIFY2(whole.getValue() == expectedWhole, qPrintable(text));
        }
    }
};

ES_TEST(FieldShortcutsTest)
#include "fieldshortcutstest.moc"
