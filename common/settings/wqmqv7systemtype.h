#pragma once

// The system type number of a sibling speed-log product, from the build
// identity's sibling flags.
namespace WqmQv7SystemTypeNamespace {
int currentWqmQv7SystemType();
}
