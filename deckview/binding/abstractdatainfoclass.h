#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class BottomBarsDataInfo;
class PropertyInfo;
class RuntimeDataInfo;
class SetupDataInfo;
class SetupPropertyInfo;

// The display's entry to the property infos: four trees (setup, local setup,
// runtime values, bottom bars) and the lookups by tree prefix, property name
// and object name that the screens bind their buttons with.
class AbstractDataInfoClass : public QObject
{
    Q_OBJECT
public:
    explicit AbstractDataInfoClass(QObject* parent);

    virtual void initializeMembers() = 0;

    SetupDataInfo* getSetupInfo() const { return m_setup_info; }
    RuntimeDataInfo* getRuntimeInfo() const { return m_runtime_info; }
    SetupDataInfo* getLocalSetupInfo() const { return m_local_setup_info; }
    BottomBarsDataInfo* getBottomBarsInfo() const { return m_bottom_bars_info; }

    // "ls" (exactly) asks the local-setup tree, any other prefix the setup tree.
    SetupPropertyInfo* getSetupPropertyInfo(const QString& prefix, const QString& propertyName,
                                            const QString& objectName) const;
    // Listed and hidden runtime values.
    PropertyInfo* getRuntimePropertyInfo(const QString& propertyName) const;
    PropertyInfo* getNextRuntimePropertyInfo(const QString& propertyName) const;
    QStringList getRuntimePropertyNamesList() const;
    PropertyInfo* getBottomBarPropertyInfo(const QString& propertyName, const QString& objectName) const;

protected:
    SetupDataInfo* m_setup_info = nullptr;
    RuntimeDataInfo* m_runtime_info = nullptr;
    SetupDataInfo* m_local_setup_info = nullptr;
    BottomBarsDataInfo* m_bottom_bars_info = nullptr;

private:
    static void registerSerializableClassesAsMetaTypes();
};
