/*
 * Builds the echo sounder's data-info root as a single instance, made on the first call to
 * instance() and never deleted. Its constructor calls initializeMembers, which builds two setup
 * trees over the settings root's setup and local setup objects, then a runtime tree and a
 * bottom-bars tree.
 */
#include "esdatainfoclass.h"

#include "bottombarsdatainfo.h"
#include "runtimedatainfo.h"
#include "setupdatainfo.h"

#include "settings/esbottombars.h"
#include "settings/esdataclass.h"
#include "settings/eslocalsetup.h"
#include "settings/esruntime.h"
#include "settings/essetup.h"

ESDataInfoClass::ESDataInfoClass(QObject* parent)
    : AbstractDataInfoClass(parent)
{
    initializeMembers();
}

ESDataInfoClass* ESDataInfoClass::instance()
{
    static ESDataInfoClass* root = new ESDataInfoClass(nullptr);
    return root;
}

void ESDataInfoClass::initializeMembers()
{
    ESDataClass* data = ESDataClass::instance();
    m_setup_info = new SetupDataInfo(data->getESSetup(), nullptr);
    m_local_setup_info = new SetupDataInfo(data->getESLocalSetup(), nullptr);
    // The two setup trees must exist before this line, because the runtime and bottom-bars trees
    // receive both of them.
    m_runtime_info = new RuntimeDataInfo(data->getESRuntime(), m_setup_info, m_local_setup_info, nullptr);
    m_bottom_bars_info = new BottomBarsDataInfo(data->getESBottomBars(), m_setup_info, m_local_setup_info, nullptr);
}
