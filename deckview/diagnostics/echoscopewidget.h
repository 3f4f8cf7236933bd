#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

class QMouseEvent;
class QPaintEvent;
class QShowEvent;
class QHideEvent;
class QWheelEvent;

// The A-scope: draws the last echo of one transducer channel as amplitude
// over range, with the values the junction box measured on it.
class EchoScopeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EchoScopeWidget(QWidget* parent = nullptr);
    ~EchoScopeWidget() override;

    void initializeButtonAndLabelGeomtries();

signals:
    void scopeDisplayed(bool displayed);
    void goBack();

public slots:
    void setDataBuffer(QByteArray data, QString info, int channel);
    void setFilteredDataBuffer(QByteArray data, QString info, int channel);
    void setDisplayed_Y_range(double millivolts);
    void changeChannelClicked();
    void setChannel(int channel);
    void updateConnectionsToTransducerSettings();
    void changeShownOptions();
    void scheduleImageUpdate();
    void updateImage();
    void autoFunctionsChangedSlot(int value);
    void updateSnrButtons(int channel);
    void changeDataTypeClicked();
    void calibrateSnrClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QImage m_image;
};
