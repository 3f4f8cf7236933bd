#include "dimmingcontroller.h"

#include "system/rootpath.h"

#include <QDebug>
#include <QFile>

namespace
{
// The error number reported when the brightness file cannot be written.
const int kBacklightNotWritable = 1;
} // namespace

DimmingController::DimmingController(QObject* parent)
    : QObject(parent)
{
}

bool DimmingController::init()
{
    if (applyBrightness(128))
        return true;
    qDebug().noquote() << "Error initialising brightness. Exception: " + QString::number(kBacklightNotWritable);
    return false;
}

void DimmingController::setBrightness(int dimming)
{
    applyBrightness(dimming);
}

void DimmingController::increaseBrightness(int delta)
{
    setBrightness(m_brightness + delta);
}

void DimmingController::decreaseBrightness(int delta)
{
    increaseBrightness(-delta);
}

bool DimmingController::applyBrightness(int dimming)
{
    // The unclamped request is compared: 300 at 255 is written again.
    if (m_brightnessSet && dimming == m_brightness)
        return true;
    const int brightness = qBound(0, dimming, 255);
    QFile file(RootPath::resolve(brightnessFile()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::ExistingOnly))
        return false;
    const QByteArray text = QByteArray::number(brightness) + '\n';
    if (file.write(text) != text.size() || !file.flush())
        return false;
    // Kept only once written: a failed write is tried again on the next request.
    m_brightnessSet = true;
    m_brightness = brightness;
    return true;
}
