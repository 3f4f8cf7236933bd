#pragma once

#include <QObject>

class AbstractButtonInfo;
class BottomBarInfo;
class RuntimeButtonInfo;

// The button bindings of one model interface, kept under their runtime
// button names ("Information1_RuntimeScreenSetupA").
class ButtonInfoContainer : public QObject
{
    Q_OBJECT
public:
    explicit ButtonInfoContainer(QObject* parent = nullptr);

    void addRuntimeButtonInfo(RuntimeButtonInfo* info);
    void addBottomBarInfo(BottomBarInfo* info);

    // By the field's object name, parts 2 and 3 as the bindings are kept.
    AbstractButtonInfo* getAbstractButtonInfo(const QObject* button) const;
    RuntimeButtonInfo* getRuntimeButtonInfo(const QObject* button) const;
    BottomBarInfo* getBottomBarInfo(const QObject* button) const;
};
