/*
 * Checks ESLocalSetup: the order of its children and its type tag, factory values at a first
 * start, what comes back from stored files and what is reset at every start, and the links between
 * runtime screen pages. init deletes every file in the setup folder, so each case starts as a
 * first start; storedPage reads one page's stored file back as bytes. Links are checked through
 * setters and through notify signals looked up by property name. Spies count how often each page
 * announces a change, to show that a linked change does not come back to the page it started on.
 */
#include "settings/eslocalsetup.h"
#include "settings/softwareversionnamespace.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace
{
const QString kFolder = "/opt/Setup_Files/TKA100/";

QByteArray storedPage(const QString& page)
{
    return EsTest::readBoardFile(kFolder + "CU_RuntimeScreenSetup" + page + ".txt");
}

// remove is evaluated before ok, so every file is still tried after a failure, and the result is
// false if any removal failed.
bool removeStoredFiles()
{
    QDir folder(RootPath::resolve(kFolder));
    bool ok = true;
    for (const QString& file : folder.entryList(QDir::Files))
        ok = folder.remove(file) && ok;
    return ok;
}
} // namespace

class LocalSetupTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(removeStoredFiles()); }

    // Expects eight children in this order and four under the dimming container. Page lookup takes
    // exactly one upper-case letter from "A" to "D": "a", "E" and "" all give null.
    void treeAndNames()
    {
        ESLocalSetup local(nullptr, "ESLocalSetup");
        QStringList names;
        for (SerializableClass* child : local.serializableChildren())
            names.append(child->objectName());
        QCOMPARE(names,
            QStringList({ "RuntimeScreenSetupA", "RuntimeScreenSetupB", "RuntimeScreenSetupC", "RuntimeScreenSetupD",
                "DisplaySetup", "OtherLocalSettings", "DimmingSetupContainer", "DimmingSetup" }));
        QCOMPARE(local.getDimmingSetupContainer()->serializableChildren().size(), 4);
        QCOMPARE(local.typeTag(), QString("Type_LocalSetup"));
        QCOMPARE(local.getRuntimeScreenSetup("A"), local.getRuntimeScreenSetupA());
        QCOMPARE(local.getRuntimeScreenSetup("D"), local.getRuntimeScreenSetupD());
        QCOMPARE(local.getRuntimeScreenSetup("a"), nullptr);
        QCOMPARE(local.getRuntimeScreenSetup("E"), nullptr);
        QCOMPARE(local.getRuntimeScreenSetup(""), nullptr);
        QVERIFY(local.getOtherLocalSettings()->propertyIsValid("ScopeRangeY"));
    }

    // A first start: the factory values, with page B on the second connector
    // and hidden, and the dimming presets.
    void factoryValuesAtFirstStart()
    {
        // On a first start page B differs from A: Echogram1 and ShowPage are 1 on B and 0 on A.
        ESLocalSetup local(nullptr, "ESLocalSetup");
        ESRuntimeScreenSetup* a = local.getRuntimeScreenSetupA();
        ESRuntimeScreenSetup* b = local.getRuntimeScreenSetupB();
        QCOMPARE(a->getEchogram1(), 0);
        QCOMPARE(a->getShowPage(), 0);
        QCOMPARE(b->getEchogram1(), 1);
        QCOMPARE(b->getShowPage(), 1);
        QCOMPARE(a->getPicSpeed(), 2);
        QCOMPARE(a->getInformation2(), 13);
        QCOMPARE(a->getBottomBar3(), 8);
        QCOMPARE(local.getOtherLocalSettings()->getHistoryRangeValue(), 500.0);
        QCOMPARE(local.getOtherLocalSettings()->getScopeRangeY(), 20.0);
        QCOMPARE(local.getOtherLocalSettings()->getShowMarksOnHistoryScreen(), 3);
        QCOMPARE(local.getDisplaySetup()->getLocalSFI(), QString("SD1235"));
        QCOMPARE(local.getDimmingSetupContainer()->getDayDimmingSetup()->getBrightness(), 205);
        QCOMPARE(local.getDimmingSetupContainer()->getNightDimmingSetup()->getEchogramColorPageB(), 3);
        QCOMPARE(local.getDimmingSetup()->getDimmingPreset(), QString("D"));
    }

    // Stored values come back at the next start, except the few that are
    // reset at every start.
    void storedValuesAndStartResets()
    {
        {
            // The first setup is written and destroyed inside this scope, before the second one
            // reads. Font size, IP and time mode survive. B's Echogram1 goes back to 1 although
            // its file holds 0, the software version becomes the running one, and touch
            // calibration goes back to 0.
            ESLocalSetup local(nullptr, "ESLocalSetup");
            local.getRuntimeScreenSetupB()->setEchogram1(0);
            local.getRuntimeScreenSetupB()->setDigitalFontSize(3);
            local.getDisplaySetup()->setSoftwareVersion("SW-OLD");
            local.getDisplaySetup()->setCalibrateTouchScreen(1);
            local.getDisplaySetup()->setIP("192.168.1.20");
            local.getOtherLocalSettings()->setTimeMode(1);
            local.writeAllChildrenToFiles();
        }
        QVERIFY(storedPage("B").contains("Echogram1=0"));
        ESLocalSetup local(nullptr, "ESLocalSetup");
        QCOMPARE(local.getRuntimeScreenSetupB()->getDigitalFontSize(), 3);
        QCOMPARE(local.getDisplaySetup()->getIP(), QString("192.168.1.20"));
        QCOMPARE(local.getOtherLocalSettings()->getTimeMode(), 1);
        QCOMPARE(local.getRuntimeScreenSetupB()->getEchogram1(), 1);
        QCOMPARE(local.getDisplaySetup()->getSoftwareVersion(), SoftwareVersionNamespace::cuFullVersionString());
        QCOMPARE(local.getDisplaySetup()->getCalibrateTouchScreen(), 0);
    }

    // Loading the pages never copies values between them: the links come last.
    void loadingDoesNotLinkPages()
    {
        // A's stored PicSpeed 4 is linked to B, yet B keeps its own stored 1, which shows the
        // links are attached only after both files are read.
        QVERIFY(EsTest::writeBoardFile(kFolder + "CU_RuntimeScreenSetupA.txt", "PicSpeed=4,DepthValue=2"));
        QVERIFY(EsTest::writeBoardFile(kFolder + "CU_RuntimeScreenSetupB.txt", "PicSpeed=1,DepthValue=0"));
        ESLocalSetup local(nullptr, "ESLocalSetup");
        QCOMPARE(local.getRuntimeScreenSetupA()->getPicSpeed(), 4);
        QCOMPARE(local.getRuntimeScreenSetupB()->getPicSpeed(), 1);
        QCOMPARE(local.getRuntimeScreenSetupB()->getDepthValue(), 0);
    }

    void pageBFollowsPageA_data()
    {
        QTest::addColumn<QString>("field");
        // The fifteen fields that a change on page A copies to page B.
        const char* linked[] = { "PicSpeed", "ShowMarks", "MarkTypeToShow", "DepthValue", "EchoColour", "Information",
            "Information1", "Information2", "Information3", "Information4", "Information5", "BottomBars", "BottomBar1",
            "BottomBar2", "BottomBar3" };
        for (const char* field : linked)
            QTest::newRow(field) << QString(field);
    }
    void pageBFollowsPageA()
    {
        QFETCH(QString, field);
        const QByteArray name = field.toLatin1();
        ESLocalSetup local(nullptr, "ESLocalSetup");
        ESRuntimeScreenSetup* a = local.getRuntimeScreenSetupA();
        ESRuntimeScreenSetup* b = local.getRuntimeScreenSetupB();
        // Adding one to B's value makes sure A's setter is a real change. Both pages have the same
        // class, so one notify signal index serves both spies. A's count of 1 shows B did not send
        // the value back.
        const int value = b->property(name).toInt() + 1;
        const int signal = b->metaObject()->property(b->metaObject()->indexOfProperty(name)).notifySignalIndex();
        QSignalSpy bChanged(b, b->metaObject()->method(signal));
        QSignalSpy aChanged(a, a->metaObject()->method(signal));
        QVERIFY(a->setProperty(name, value));
        QCOMPARE(b->property(name).toInt(), value);
        QCOMPARE(bChanged.count(), 1);
        QCOMPARE(aChanged.count(), 1); // no echo back from page B
        QVERIFY(storedPage("B").contains(name + "=" + QByteArray::number(value)));
    }

    // The screens write a page through its single-property text; page B follows.
    void singlePropertyTextReachesThePages()
    {
        ESLocalSetup local(nullptr, "ESLocalSetup");
        bool ok = false;
        // The text is comma-separated: the tag, "SingleProperty", the root and child names, and
        // one name=value pair. The owner returned is page A, and B follows it.
        SerializableClass* owner = local.deserializeSinglePropertyAndGetOwnerObject(
            "Type_LocalSetup,SingleProperty,ESLocalSetup,RuntimeScreenSetupA,EchoColour=3", &ok);
        QVERIFY(ok);
        QCOMPARE(owner, local.getRuntimeScreenSetupA());
        QCOMPARE(local.getRuntimeScreenSetupB()->getEchoColour(), 3);
        QVERIFY(local.serializeProperties().contains(
            "SerializableClass1=RuntimeScreenSetupB,ShowPage=1,ShowMarks=1,MarkTypeToShow=0,Echogram1=1,"));
    }

    void fourValuesGoBackFromBToA()
    {
        ESLocalSetup local(nullptr, "ESLocalSetup");
        ESRuntimeScreenSetup* a = local.getRuntimeScreenSetupA();
        ESRuntimeScreenSetup* b = local.getRuntimeScreenSetupB();
        QSignalSpy aSpeed(a, &ESRuntimeScreenSetup::PicSpeedChanged);
        QSignalSpy bSpeed(b, &ESRuntimeScreenSetup::PicSpeedChanged);
        // Only these four fields go from B back to A. Each page announces each change once, so the
        // copy does not loop.
        b->setPicSpeed(5);
        b->setShowMarks(0);
        b->setMarkTypeToShow(3);
        b->setEchoColour(2);
        QCOMPARE(a->getPicSpeed(), 5);
        QCOMPARE(a->getShowMarks(), 0);
        QCOMPARE(a->getMarkTypeToShow(), 3);
        QCOMPARE(a->getEchoColour(), 2);
        QCOMPARE(aSpeed.count(), 1);
        QCOMPARE(bSpeed.count(), 1);
        QVERIFY(storedPage("A").contains("PicSpeed=5"));
    }

    void unlinkedValuesStayOnTheirPage()
    {
        ESLocalSetup local(nullptr, "ESLocalSetup");
        ESRuntimeScreenSetup* a = local.getRuntimeScreenSetupA();
        ESRuntimeScreenSetup* b = local.getRuntimeScreenSetupB();
        // DepthValue goes only from A to B. DigitalFontSize, Echogram2 and ShowPage are not linked
        // at all, C and D keep their factory PicSpeed 2, and nothing is stored for page C.
        b->setDepthValue(2);
        QCOMPARE(a->getDepthValue(), 0);
        a->setDigitalFontSize(3);
        a->setEchogram2(2);
        a->setShowPage(1);
        QCOMPARE(b->getDigitalFontSize(), 1);
        QCOMPARE(b->getEchogram2(), 1);
        a->setPicSpeed(6);
        QCOMPARE(local.getRuntimeScreenSetupC()->getPicSpeed(), 2);
        QCOMPARE(local.getRuntimeScreenSetupD()->getPicSpeed(), 2);
        QVERIFY(storedPage("C").isEmpty());
    }

    // A value that page B already holds causes no write of its file.
    void equalValueWritesNoFile()
    {
        ESLocalSetup local(nullptr, "ESLocalSetup");
        QSignalSpy bSpeed(local.getRuntimeScreenSetupB(), &ESRuntimeScreenSetup::PicSpeedChanged);
        // PicSpeed 2 is the factory value that B already holds, so B emits nothing, and its file,
        // removed by init, is not written again.
        local.getRuntimeScreenSetupA()->setPicSpeed(2);
        QCOMPARE(bSpeed.count(), 0);
        QVERIFY(!QFile::exists(RootPath::resolve(kFolder + "CU_RuntimeScreenSetupB.txt")));
    }
};

ES_TEST(LocalSetupTest)
#include "localsetuptest.moc"
