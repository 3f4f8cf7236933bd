#pragma once

#include "../widgets/testmainscreen.h"

#include "echogram/multiplees_transducersbuffer.h"
#include "settings/esdataclass.h"
#include "settings/eslocalsetup.h"
#include "settings/esoptionssetup.h"
#include "settings/esruntime.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"

#include <QPoint>

// The main window as the runtime side sees it: the shared dialog, the
// brightness request and the unit button's place.
class ScreensTestWindow : public TestMainScreen
{
    Q_OBJECT
public:
    int brightnessRequests = 0;
    QPoint unitButtonPos{-1, -1};

public slots:
    void increaseBrightnessToAlarmLevelManually() { ++brightnessRequests; }
    void setUnitButtonPos(QPoint position) { unitButtonPos = position; }
    QString getSelectedSystemType() const { return QStringLiteral("1"); }
};

namespace ScreensTest {

inline ESSetup* setup()
{
    return ESDataClass::instance()->getESSetup();
}
inline ESOptionsSetup* options()
{
    return setup()->getSetupSetup()->getOptionsSetup();
}
inline EsTransducerSetup* transducer(int channel_number)
{
    ESTransducerSelectSetup* select = setup()->getSetupSetup()->getTransducerSelectSetup();
    return channel_number == 2 ? select->getTransducerSetup2() : select->getTransducerSetup1();
}
inline ESRuntime* runtime()
{
    return ESDataClass::instance()->getESRuntime();
}

// A depth as the junction box publishes it (valid) or as the link
// supervision leaves it (invalid, value unchanged).
inline void publishDepth(int channel_number, double depth, bool valid = true)
{
    const QString name = QStringLiteral("DepthTransducerCh%1").arg(channel_number);
    runtime()->setPropertyValid(name, valid);
    runtime()->setProperty(name.toLatin1().constData(), depth);
}

// Echogram columns as they arrive from the junction box: a bright bottom
// echo at the given depth over a faint background, the column covering
// `range` metres in 500 rows.
inline void feedColumns(int count, double depth, int range, int channel = 0)
{
    MultipleES_TransducersBuffer* buffers = ESDataClass::instance()->getChannels_data();
    static qint64 clock = 0;
    buffers->setClock([] { return clock; });
    const int bottom = int(depth * 500 / range);
    for (int i = 0; i < count; ++i) {
        QByteArray samples(500, char(40));
        for (int y = qMax(0, bottom - 4); y < qMin(500, bottom + 60); ++y)
            samples[y] = char(y < bottom + 6 ? 250 : 150);
        const QString point =
            QStringLiteral("DataType=Ech,13-12-2026,09-00-00-000,%1,0,0,%2,0,0,0,0,0,0,0,0,0,0,0").arg(depth).arg(range);
        clock += 1000;
        buffers->addData(samples, point, channel);
    }
}

// Display defaults the views start from: metres, automatic functions off,
// the 50 m range on both channels.
inline void resetSettings()
{
    options()->setScalesDepth(0);
    options()->setAutoFunctions(1);
    options()->setSwitchChannelBasedOnDepth(1);
    for (int channel_number : {1, 2}) {
        transducer(channel_number)->setDraft(0.0);
        transducer(channel_number)->setOffset(0.0);
        publishDepth(channel_number, 0.0, false);
    }
}

} // namespace ScreensTest
