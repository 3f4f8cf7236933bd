#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QTimer;
class SimulationDataFile;

// The process-wide keeper of the simulation data files: every second it
// either replays the next interval of each file or writes what each file
// recorded during the last second.
class SimulationDataManager : public QObject
{
    Q_OBJECT
public:
    static SimulationDataManager* instance();
    ~SimulationDataManager() override;

    void addSimulationDataFile(QString name, bool binary, bool multiline, int readSize, QObject* parent = nullptr);
    SimulationDataFile* getSimFile(QString name) const;

    void setReadData(bool read);
    bool readData() const { return m_readData; }
    void setSimulationIsOn(bool on);
    bool simulationIsOn() const { return m_simulationOn; }

public slots:
    void readWriteTimerTimeout();

private slots:
    void fileReachedEnd();
    void forgetDeletedFiles();

private:
    SimulationDataManager();

    bool m_simulationOn = true;
    bool m_readData = true;
    QTimer* m_timer;
    // Guarded: a file given a parent may be deleted by it.
    QList<QPointer<SimulationDataFile>> m_files;
    QStringList m_names;
};
