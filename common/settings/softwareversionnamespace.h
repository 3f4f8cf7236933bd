#pragma once

#include <QString>

// The running software versions of the two programs (equal in this release).
namespace SoftwareVersionNamespace {
QString jbFullVersionString();
QString cuFullVersionString();
}
