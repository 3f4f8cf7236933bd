/*
 * Builds the local settings tree and ties runtime pages A and B together. The constructor creates
 * eight children under their file names and then runs the base steps in order: the validity hash,
 * factory values, reading the files and the per-start resets. Only after these does it link the
 * pages. Each link is one lambda per field that reads the other page's property by name, writes it
 * only when it differs and then writes that page out.
 */
#include "eslocalsetup.h"

#include "settings/softwareversionnamespace.h"

namespace
{
using PageSignal = void (ESRuntimeScreenSetup::*)(int);

// One linked value: the change signal to listen to on the source page, and the property name the
// lambda reads and writes on the other page.
struct LinkedField {
    PageSignal changed;
    const char* name;
};

const LinkedField kFollowPageA[] = {
    { &ESRuntimeScreenSetup::PicSpeedChanged, "PicSpeed" },
    { &ESRuntimeScreenSetup::ShowMarksChanged, "ShowMarks" },
    { &ESRuntimeScreenSetup::MarkTypeToShowChanged, "MarkTypeToShow" },
    { &ESRuntimeScreenSetup::DepthValueChanged, "DepthValue" },
    { &ESRuntimeScreenSetup::EchoColourChanged, "EchoColour" },
    { &ESRuntimeScreenSetup::InformationChanged, "Information" },
    { &ESRuntimeScreenSetup::Information1Changed, "Information1" },
    { &ESRuntimeScreenSetup::Information2Changed, "Information2" },
    { &ESRuntimeScreenSetup::Information3Changed, "Information3" },
    { &ESRuntimeScreenSetup::Information4Changed, "Information4" },
    { &ESRuntimeScreenSetup::Information5Changed, "Information5" },
    { &ESRuntimeScreenSetup::BottomBarsChanged, "BottomBars" },
    { &ESRuntimeScreenSetup::BottomBar1Changed, "BottomBar1" },
    { &ESRuntimeScreenSetup::BottomBar2Changed, "BottomBar2" },
    { &ESRuntimeScreenSetup::BottomBar3Changed, "BottomBar3" },
};

// These four values are also in the A table, so a change on either page reaches the other. For
// example, PicSpeed set to 2 on A writes 2 into B. B's change then reaches the B-to-A lambda,
// which finds A already at 2 and returns.
const LinkedField kFollowPageB[] = {
    { &ESRuntimeScreenSetup::ShowMarksChanged, "ShowMarks" },
    { &ESRuntimeScreenSetup::MarkTypeToShowChanged, "MarkTypeToShow" },
    { &ESRuntimeScreenSetup::PicSpeedChanged, "PicSpeed" },
    { &ESRuntimeScreenSetup::EchoColourChanged, "EchoColour" },
};

// Copies a value into the other page unless it already holds it, so an
// exchange between the pages ends after one step.
template <std::size_t N>
void linkPages(QObject* owner, ESRuntimeScreenSetup* from, ESRuntimeScreenSetup* to, const LinkedField (&fields)[N])
{
    for (const LinkedField& field : fields) {
        const char* name = field.name;
        QObject::connect(
            from, field.changed, owner,
            [to, name](int value) {
                if (to->property(name).toInt() == value)
                    return;
                to->setProperty(name, value);
                // Every copied value is written out at once, so a burst of linked changes means
                // one write per field that differed.
                to->writeToFile();
            },
            Qt::DirectConnection);
    }
}
} // namespace

ESLocalSetup::ESLocalSetup(QObject* parent, const QString& name)
    : LocalSerializableClass(parent, name)
{
    m_RuntimeScreenSetupA = new ESRuntimeScreenSetup(this, QStringLiteral("RuntimeScreenSetupA"));
    m_RuntimeScreenSetupB = new ESRuntimeScreenSetup(this, QStringLiteral("RuntimeScreenSetupB"));
    m_RuntimeScreenSetupC = new ESRuntimeScreenSetup(this, QStringLiteral("RuntimeScreenSetupC"));
    m_RuntimeScreenSetupD = new ESRuntimeScreenSetup(this, QStringLiteral("RuntimeScreenSetupD"));
    m_DisplaySetup = new CU_R210_Setup(this, QStringLiteral("DisplaySetup"));
    m_OtherLocalSettings = new ESOtherLocalSettings(this, QStringLiteral("OtherLocalSettings"));
    m_DimmingSetupContainer = new LocalDimmingSetupContainer(this, QStringLiteral("DimmingSetupContainer"));
    m_DimmingSetup = new RemoteDimmingSetup(this, QStringLiteral("DimmingSetup"));

    // Order matters: factory values first, then the files override them, then the per-start resets
    // override the files.
    populateValidityHash(true);
    setDefaultValuesFromClassInfo_RecursivelyForAllChildren(ExclusionMap());
    readAllChildrenFromFiles(ExclusionMap());
    revertSomeSettingsToDefaultValues();
    // Linked only now, so that loading and reverting never copy between pages.
    TKA100_connectRuntimeSetupBtoA();
    TKA100_connectRuntimeSetupAtoB();
}

ESLocalSetup::ESLocalSetup()
    : LocalSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

ESLocalSetup::ESLocalSetup(const ESLocalSetup&)
    : LocalSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"))
{
}

ESRuntimeScreenSetup* ESLocalSetup::getRuntimeScreenSetup(const QString& page) const
{
    if (page == QLatin1String("A"))
        return m_RuntimeScreenSetupA;
    if (page == QLatin1String("B"))
        return m_RuntimeScreenSetupB;
    if (page == QLatin1String("C"))
        return m_RuntimeScreenSetupC;
    if (page == QLatin1String("D"))
        return m_RuntimeScreenSetupD;
    return nullptr;
}

// Page B shows the second connector and starts hidden.
void ESLocalSetup::setDifferentDefaultValues()
{
    // Factory values put page B on Echogram1 = 1 and ShowPage = 1. Echogram1 is set again in
    // revertSomeSettingsToDefaultValues, so no saved file can change it.
    m_RuntimeScreenSetupB->setEchogram1(1);
    m_RuntimeScreenSetupB->setShowPage(1);
    setDefaultValuesForRemoteDimming();
    setDefaultValuesForRuntimeSideInfo();
    setDefaultValuesForRuntimeDataInfo();
}

void ESLocalSetup::setDefaultValuesForRemoteDimming()
{
    m_DimmingSetupContainer->setPresetDefaultValues();
}

void ESLocalSetup::setDefaultValuesForRuntimeSideInfo()
{
}

void ESLocalSetup::setDefaultValuesForRuntimeDataInfo()
{
}

void ESLocalSetup::revertSomeSettingsToDefaultValues()
{
    // The version shown is taken from the running software, not from the file. Touch-screen
    // calibration goes back to 0 at each start.
    m_DisplaySetup->setSoftwareVersion(SoftwareVersionNamespace::cuFullVersionString());
    m_DisplaySetup->setCalibrateTouchScreen(0);
    m_RuntimeScreenSetupB->setEchogram1(1);
}

void ESLocalSetup::TKA100_connectRuntimeSetupBtoA()
{
    linkPages(this, m_RuntimeScreenSetupA, m_RuntimeScreenSetupB, kFollowPageA);
}

void ESLocalSetup::TKA100_connectRuntimeSetupAtoB()
{
    linkPages(this, m_RuntimeScreenSetupB, m_RuntimeScreenSetupA, kFollowPageB);
}
