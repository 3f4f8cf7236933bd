#pragma once

#include "autofunctions/esautofunctions.h"
#include "settings/esdataclass.h"

// Puts the data root's automatic functions back as a test found them. A data
// sender installs a container there when there is none, and a started system
// builds it ten seconds later, whether or not the system still exists: left
// behind, those functions would answer the next tests' setting changes with
// their own (a range change moving the gain and the pulse width).
class RootAutoFunctionsRestorer
{
public:
    RootAutoFunctionsRestorer()
        : m_found(ESDataClass::instance()->getAutoFunctionsContainer())
    {
    }
    ~RootAutoFunctionsRestorer()
    {
        ESDataClass* root = ESDataClass::instance();
        ESAutoFunctions* installed = root->getAutoFunctionsContainer();
        if (installed == m_found)
            return;
        root->setAutoFunctionsContainer(m_found);
        delete installed;
    }
    RootAutoFunctionsRestorer(const RootAutoFunctionsRestorer&) = delete;
    RootAutoFunctionsRestorer& operator=(const RootAutoFunctionsRestorer&) = delete;

private:
    ESAutoFunctions* m_found;
};
