#pragma once

#include <QObject>

// The display backlight through the kernel's backlight class device: the
// brightness (0 to 255) is written to its brightness file under the root
// prefix. Unchanged requests cost nothing.
class DimmingController : public QObject
{
    Q_OBJECT
public:
    explicit DimmingController(QObject* parent = nullptr);

    // Sets the start brightness 128; false when the backlight cannot be written.
    bool init();

    static QString brightnessFile() { return QStringLiteral("/sys/class/backlight/backlight/brightness"); }

public slots:
    int brightness() const { return m_brightness; }
    void setBrightness(int dimming);
    void increaseBrightness(int delta = 1);
    void decreaseBrightness(int delta = 1);

private:
    // False when the brightness file could not be written.
    bool applyBrightness(int dimming);

    int m_brightness = -1;
    bool m_brightnessSet = false;
};
