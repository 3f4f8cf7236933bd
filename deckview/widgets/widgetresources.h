#pragma once

// The widgets' images live in a resource file of a static library, which
// the linker keeps only when something asks for it: every widget that shows
// an image calls load() first.
namespace WidgetResources {
void load();
}
