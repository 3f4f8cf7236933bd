#pragma once

#include "simplegenericsetup.h"

// A generic setup page built from a list of button names and a list of labels.
class StringBasedGenericSetup : public SimpleGenericSetup
{
    Q_OBJECT
public:
    explicit StringBasedGenericSetup(QWidget* parent = nullptr);

    void init(const QSize& size, const QStringList& buttonNames, const QStringList& labels);
    void initOptions(const QStringList& buttonNames, const QStringList& labels);
    QString getOptionButtonName(const QString& option) const override;
};
