#include "systemmenuwidgetcontainer.h"

SystemMenuWidgetContainer::SystemMenuWidgetContainer(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("system_select_widget"));
}
