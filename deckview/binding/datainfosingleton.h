#pragma once

#include <QObject>

class ESDataInfoClass;

// Hands out the data-info root of the system type shown on the setup side;
// the echo sounder's is the only one.
class DataInfoSingleton : public QObject
{
    Q_OBJECT
public:
    static DataInfoSingleton* instance();

    ESDataInfoClass* getDataInfoClass() const { return m_current; }
    // A type containing "es" (in any case) selects the echo sounder's root;
    // any other keeps the current one.
    void changeSystemType(const QString& type);

private:
    DataInfoSingleton();

    ESDataInfoClass* m_current = nullptr;
};
