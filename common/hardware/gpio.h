#pragma once

#include <QString>

#include <mutex>

// One board pin through the kernel's sysfs GPIO files, as a copyable value.
// The alarm buzzer pin is also driven from the beep generator's thread, so
// the pin's fields are guarded by a lock of its own (a copy gets a new one).
class GPIO
{
public:
    GPIO(QString name, QString number, int direction);
    GPIO(const GPIO& other);
    GPIO& operator=(const GPIO& other);
    ~GPIO() = default;

    QString name() const;
    QString number() const;
    QString edge() const;
    int direction() const;

    void exportGpio();
    // 0 output, otherwise input.
    void setGpioDirection(int direction);
    void setEdge(QString edge);
    void setState(bool state);
    void set();
    void reset();
    void invert();
    bool getState();

    bool getActiveHigh() const;
    void setActiveHigh();
    void setActiveLow();

    static QString gpioFolder() { return QStringLiteral("/sys/class/gpio"); }

private:
    QString pinFile(const QString& file) const;
    bool isInput() const { return m_direction != 0; }
    void setStateLocked(bool state);
    static void writeText(const QString& boardPath, const QString& text);

    QString m_name;
    QString m_number;
    QString m_edge;
    int m_direction = 0;
    bool m_state = false;
    bool m_activeHigh = true;
    mutable std::mutex m_lock;
};
