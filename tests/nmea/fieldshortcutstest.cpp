#include "nmea/nmeamessage.h"
#include "settings/validatedfloatproperty.h"
#include "settings/validatorshortcut.h"
#include "testregistry.h"

#include <QRandomGenerator>
#include <QTest>
#include <QValidator>

#include <cmath>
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
        const std::unique_ptr<QValidator> validator(createValidator(type, definition));
        const ValidatorShortcut shortcut(validator.get());

        QStringList texts{"+5", "-1", "-0", " 5", "5 ", "1,0", "1.0", "0x1", QString(QChar(0x0661)), "0000000001",
                          "99999999999", "A:B", "AV", ""};
        for (int code = 0; code < 0x180; ++code)
            texts << QString(QChar(static_cast<ushort>(code)));
        for (int value = 0; value < 10000; ++value) {
            texts << QString::number(value);
            texts << QString::number(value).rightJustified(4, QLatin1Char('0'));
        }
        for (QString text : qAsConst(texts)) {
            const ValidatorShortcut::Answer answer = shortcut.answer(text);
            if (answer == ValidatorShortcut::Answer::AskValidator)
                continue;
            int position = 0;
            const bool accepted = validator->validate(text, position) == QValidator::Acceptable;
            QVERIFY2(accepted == (answer == ValidatorShortcut::Answer::Accepted), qPrintable(definition + ": " + text));
        }
    }

    // What a float field sends equals the general fixed form, also for
    // halfway values, negatives, the very small and the very large.
    void sentFloatMatchesGeneralForm()
    {
        QList<double> values{0.0, -0.0, 0.05, 0.25, 0.5, 1.005, 2.675, 12.5, 12.34, 99.95, 0.125, 1e-320,
                             123456.789, 9999999999999.9, 1e13, 1e15, 1e300, -0.04, -12.35, 4807.0383, 225446.0,
                             std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
        QRandomGenerator random(20201);
        for (int i = 0; i < 20000; ++i) {
            const double scale = std::pow(10.0, random.bounded(-3, 12));
            values << random.generateDouble() * scale;
            // Multiples of 1/8 and 1/16 are exact ties at some decimals.
            values << double(random.bounded(100000)) / 16.0;
        }
        ValidatedFloatProperty field(nullptr, nullptr, 0, 0, true, 10, 0, 0, 1);
        for (int decimals = 0; decimals <= 5; ++decimals) {
            field.setNoOfDecimalsForSending(decimals);
            for (double value : qAsConst(values)) {
                field.setValue(value);
                QCOMPARE(field.getStringValue(), QString::number(value, 'f', decimals));
            }
        }
    }
};

ES_TEST(FieldShortcutsTest)
#include "fieldshortcutstest.moc"
