#pragma once

#include <QObject>

class ESDataClass;

// Holder through which the screens reach the data root of the current system.
class DataSingleton : public QObject
{
    Q_OBJECT
public:
    static DataSingleton* instance();

    ESDataClass* getDataClass() const { return m_data; }
    void changeSystemType(const QString& name);

private:
    DataSingleton();
    ESDataClass* m_data = nullptr;
};
