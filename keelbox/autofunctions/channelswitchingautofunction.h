#pragma once

#include "autofunctions/estransducerautofunctions.h"

class ESTestScreenSetup;

// Makes the other channel the active one when the active channel's range
// passes the switch range towards the water depth its transducer is not
// made for. The gap between the two switch ranges keeps it from flapping.
class ChannelSwitchingAutoFunction : public ESTransducerAutoFunctions
{
    Q_OBJECT
public:
    ChannelSwitchingAutoFunction(ESSetup* setup, ESRuntime* runtime, int channel, QObject* parent);
    using ESTransducerAutoFunctions::depthChanged;

    void destroyConnections() override {}
    void setValuesAndCreateConnections() override {}

public slots:
    void depthChanged(double depth, bool force_recalculation) override;
    void rangeChanged(int range_index) override;
    void switchToOtherChannel();
    void changeUseChannelSwitching(int v);
    void changeSwitchToDeepWaterAtRangeIndex(int v);
    void changeSwitchToShallowWaterAtRangeIndex(int v);
    void changeThisTransducerDepthType(int v);
    void changeOtherTransducerDepthType(int v);
    void changeIsOtherTransducerConnected(int v);

private:
    void initializeValues();
    void createConnections();

    bool m_useChannelSwitching = false;
    ESTestScreenSetup* m_testScreen = nullptr;
    EsTransducerSetup* m_otherTransducer = nullptr;
    int m_thisDepthType = 2;
    int m_otherDepthType = 2;
    bool m_otherConnected = false;
    int m_switchToDeepAtRange = 6;
    int m_switchToShallowAtRange = 5;
};
