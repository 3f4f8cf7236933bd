// Time of one whole-object round trip (write, then read back) and of one
// single-property round trip of the display's dimming tree.

#include "fixturerecords.h"
#include "system/systeminformation.h"

#include <QTemporaryDir>
#include <QTest>

class SettingsBench : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // ES_ROOT is set to the temporary directory before either tree is built, so it is already
        // in place while they are made.
        qputenv("ES_ROOT", m_root.path().toUtf8());
        m_tree = new LocalRoot;
        // Only the source tree gets defaults. The copy stays as constructed and receives only
        // deserialized text.
        m_tree->setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        m_copy = new LocalRoot;
    }
    void cleanupTestCase()
    {
        delete m_tree;
        delete m_copy;
    }
    void wholeObjectRoundTrip()
    {
        // Each iteration serializes the whole source tree and reads the text back into the copy,
        // so one timing covers both directions.
        QBENCHMARK {
            QString text = m_tree->serializeProperties();
            m_copy->deserializeProperties(text, 0);
        }
    }
    void singlePropertyRoundTrip()
    {
        // The day dimming node is looked up once, outside the timed block, so only the Brightness
        // round trip is measured.
        DayDimming* day = m_tree->getDimmingSetupContainer()->getDayDimmingSetup();
        QBENCHMARK {
            const QString text = day->serializeSingleProperty("Brightness");
            bool ok = false;
            m_copy->deserializeSinglePropertyAndGetOwnerObject(text, &ok);
        }
    }

private:
    // This is a member of the bench object, so the directory that ES_ROOT names exists for every
    // test.
    QTemporaryDir m_root;
    LocalRoot* m_tree = nullptr;
    LocalRoot* m_copy = nullptr;
};

int main(int argc, char** argv)
{
    SystemInformation::selectRole(SystemInformation::Role::Display);
    QCoreApplication app(argc, argv);
    SettingsBench bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "settings_bench.moc"
