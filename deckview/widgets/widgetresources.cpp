/*
 * Registers the widgets' resource file once, however often load() is called.
 */
#include "widgetresources.h"

#include <QtGlobal>

static void loadWidgetImages()
{
    Q_INIT_RESOURCE(widgets);
}

namespace WidgetResources {
void load()
{
    static const bool loaded = (loadWidgetImages(), true);
    Q_UNUSED(loaded);
}
} // namespace WidgetResources
