#pragma once

#include "simplegenericsetup.h"

class QMetaClassInfo;
class SerializableClass;

// A generic setup page with one row per property of a settings object, in
// class-information order or in a given order, less the excluded ones.
// Buttons are named "<es|ls>_st_<property>_<object>_btn" for the binding.
class SerializableBasedGenericSetup : public SimpleGenericSetup
{
    Q_OBJECT
public:
    explicit SerializableBasedGenericSetup(QWidget* parent = nullptr);

    void init(SerializableClass* settings, const QSize& size, const QStringList& order,
              const QStringList& excluded);
    void initOptions(SerializableClass* settings, const QStringList& order, const QStringList& excluded);
    static QString getLabelText(const QMetaClassInfo& info);
    QString getOptionButtonName(const QString& option) const override;

private:
    QString m_buttonNamePrefix;
    QString m_buttonNameSuffix;
};
