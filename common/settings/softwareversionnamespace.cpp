/*
 * Both programs report the same constant text, so their shortened version numbers always compare
 * equal.
 */
#include "softwareversionnamespace.h"

namespace {
const char* const kFullVersion = "SW-Q442_1.1.0.9";
}

QString SoftwareVersionNamespace::jbFullVersionString()
{
    return QString::fromLatin1(kFullVersion);
}

QString SoftwareVersionNamespace::cuFullVersionString()
{
    return QString::fromLatin1(kFullVersion);
}
