/*
 * Collects the singletons of the four model interfaces once, on the first call to instance(), and
 * hands each main-screen widget to the interfaces that use it. The dialog goes to all four, the
 * password widget to the two setup interfaces, and the keyboard and long-press screens to one
 * each. The two initialize functions bind each given field to the runtime-page selector that its
 * object name leads to.
 */
#include "modelinterfacecontainer.h"

#include "bottombarinfo.h"
#include "bottombarsmodelinterface.h"
#include "datainfosingleton.h"
#include "esdatainfoclass.h"
#include "runtimebuttoninfo.h"
#include "runtimeenumpropertyinfo.h"
#include "runtimemodelinterface.h"
#include "setupenuminterface.h"
#include "setupvalueinterface.h"

namespace {
// The selector a field's name leads to: local setup, parts 2 and 3.
RuntimeEnumPropertyInfo* selectorOf(const RuntimeScreenButton* button)
{
    // The object name is split at underscores, and parts 2 and 3 give the setup object and
    // property looked up in the local setup tree. QStringList::value yields an empty string for a
    // missing part, so a name with fewer than four parts looks up empty names. qobject_cast yields
    // null when nothing is found or the info found is not a RuntimeEnumPropertyInfo.
    const QStringList parts = button->objectName().split(QLatin1Char('_'));
    return qobject_cast<RuntimeEnumPropertyInfo*>(DataInfoSingleton::instance()->getDataInfoClass()->getSetupPropertyInfo(
        QStringLiteral("ls"), parts.value(2), parts.value(3)));
}
} // namespace

ModelInterfaceContainer::ModelInterfaceContainer()
    : m_setup_enum(SetupEnumInterface::instance())
    , m_setup_value(SetupValueInterface::instance())
    , m_runtime(RuntimeModelInterface::instance())
    , m_bottom_bars(BottomBarsModelInterface::instance())
{
}

ModelInterfaceContainer* ModelInterfaceContainer::instance()
{
    // A function-local static, so the container and the four interface singletons it fetches are
    // created on the first call only.
    static ModelInterfaceContainer* container = new ModelInterfaceContainer;
    return container;
}

void ModelInterfaceContainer::setPasswordWidget(PasswordWidget* widget)
{
    m_setup_enum->setPasswordWidget(widget);
    m_setup_value->setPasswordWidget(widget);
}

void ModelInterfaceContainer::setKeyboardScreen(KeyBoardScreen* keyboard)
{
    m_setup_value->setKeyboard(keyboard);
}

void ModelInterfaceContainer::setDialog(CustomDialog* dialog)
{
    m_setup_enum->setCustomDialog(dialog);
    m_setup_value->setCustomDialog(dialog);
    m_runtime->setCustomDialog(dialog);
    m_bottom_bars->setCustomDialog(dialog);
}

void ModelInterfaceContainer::setRuntimeLongPressScreen(LongPressMenuScreen* screen)
{
    m_runtime->setLongPressScreen(screen);
}

void ModelInterfaceContainer::setSetupLongPressScreen(SetupLongPressScreen* screen)
{
    m_setup_enum->setLongPressScreen(screen);
}

void ModelInterfaceContainer::initializeRuntimeButtonInfoContainer(const QList<RuntimeScreenButton*>& buttons)
{
    for (RuntimeScreenButton* button : buttons) {
        // A field without a selector is skipped. Each binding is built without a parent and handed
        // to the runtime interface.
        if (RuntimeEnumPropertyInfo* selector = selectorOf(button))
            m_runtime->createESRuntimeButtonInfo(new RuntimeButtonInfo(button, selector, nullptr));
    }
}

void ModelInterfaceContainer::initializeBottomBarsInfoContainer(const QList<RuntimeScreenButton*>& buttons)
{
    for (RuntimeScreenButton* button : buttons) {
        // This loop works the same way as the runtime one, but each binding goes to the
        // bottom-bars interface.
        if (RuntimeEnumPropertyInfo* selector = selectorOf(button))
            m_bottom_bars->createESBottomBarInfo(new BottomBarInfo(button, selector, nullptr));
    }
}
