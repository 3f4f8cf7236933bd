/*
 * One instance collects the bottom-bar bindings in its container and listens to the shared signal
 * emitter: a press remembers the binding and forwards it as a runtime field press, a release
 * forwards the remembered one, and a long press is passed on as held.
 */
#include "bottombarsmodelinterface.h"

#include "bottombarinfo.h"
#include "buttoninfocontainer.h"

BottomBarsModelInterface::BottomBarsModelInterface()
    : m_container(new ButtonInfoContainer)
{
    SignalEmitter* hub = AbstractButtonInfo::getSignalEmitter();
    connect(hub, &SignalEmitter::signalBottomBarPressed, this, &BottomBarsModelInterface::buttonPressed);
    connect(hub, &SignalEmitter::signalBottomBarReleased, this, &BottomBarsModelInterface::buttonReleased);
}

BottomBarsModelInterface* BottomBarsModelInterface::instance()
{
    static BottomBarsModelInterface* interface = new BottomBarsModelInterface;
    return interface;
}

void BottomBarsModelInterface::createESBottomBarInfo(BottomBarInfo* info)
{
    m_container->addBottomBarInfo(info);
}

void BottomBarsModelInterface::buttonPressed(BottomBarInfo* info)
{
    m_current_button_info = info;
    runtimeFieldPressed(info);
}

void BottomBarsModelInterface::buttonReleased(BottomBarInfo*)
{
    // The remembered binding is used, not the argument; the QPointer turns null if that binding
    // was destroyed in between.
    runtimeFieldReleased(m_current_button_info);
}

void BottomBarsModelInterface::openLongPressDialog()
{
    runtimeFieldHeld();
}
