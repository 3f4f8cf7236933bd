#include "wqmqv7systemtype.h"

#include "system/systeminformation.h"

namespace WqmQv7SystemTypeNamespace {

int currentWqmQv7SystemType()
{
    const SystemInformation& identity = SystemInformation::instance();
    if (identity.isWqmQv7())
        return 1;
    if (identity.isWqmQv7Compact())
        return 3;
    // The dual system; also what a unit without a sibling flag answers, the
    // number the system type file falls back to.
    return 2;
}

}
