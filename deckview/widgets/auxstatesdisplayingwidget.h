#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

// Four lamps for the auxiliary pins (outputs 1 to 3 and input 4), lit from
// the bits of the communication information's aux states.
class AuxStatesDisplayingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AuxStatesDisplayingWidget(QWidget* parent = nullptr);

    // The lamp of bit 0 to 3.
    QLabel* lamp(int bit) const { return m_lamps[bit]; }

public slots:
    void auxStatesReceived(int states);

private:
    void buildForm();
    QLabel* addLabel(const char* name, const QString& text, const QRect& geometry, int points, bool light);

    QPixmap m_led_off;
    QPixmap m_led_on;
    QLabel* m_lamps[4] = {};
};
