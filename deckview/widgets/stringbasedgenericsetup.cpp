#include "stringbasedgenericsetup.h"

StringBasedGenericSetup::StringBasedGenericSetup(QWidget* parent)
    : SimpleGenericSetup(parent)
{
}

void StringBasedGenericSetup::init(const QSize& size, const QStringList& buttonNames, const QStringList& labels)
{
    initGeometry(size);
    initOptions(buttonNames, labels);
}

// A name without its label gets an empty label rather than reading past the list.
void StringBasedGenericSetup::initOptions(const QStringList& buttonNames, const QStringList& labels)
{
    for (int i = 0; i < buttonNames.size(); ++i)
        createOption(labels.value(i), buttonNames.at(i), i);
    initScrollAreaGeometry();
}

QString StringBasedGenericSetup::getOptionButtonName(const QString& option) const
{
    return option;
}
