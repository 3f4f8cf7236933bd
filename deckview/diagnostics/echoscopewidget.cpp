#include "echoscopewidget.h"

#include <QPainter>

EchoScopeWidget::EchoScopeWidget(QWidget* parent)
    : QWidget(parent)
{
}

EchoScopeWidget::~EchoScopeWidget() = default;

void EchoScopeWidget::initializeButtonAndLabelGeomtries() {}

void EchoScopeWidget::setDataBuffer(QByteArray, QString, int) {}

void EchoScopeWidget::setFilteredDataBuffer(QByteArray, QString, int) {}

void EchoScopeWidget::setDisplayed_Y_range(double) {}

void EchoScopeWidget::changeChannelClicked() {}

void EchoScopeWidget::setChannel(int) {}

void EchoScopeWidget::updateConnectionsToTransducerSettings() {}

void EchoScopeWidget::changeShownOptions() {}

void EchoScopeWidget::scheduleImageUpdate() {}

void EchoScopeWidget::updateImage() {}

void EchoScopeWidget::autoFunctionsChangedSlot(int) {}

void EchoScopeWidget::updateSnrButtons(int) {}

void EchoScopeWidget::changeDataTypeClicked() {}

void EchoScopeWidget::calibrateSnrClicked() {}

void EchoScopeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

void EchoScopeWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit scopeDisplayed(true);
}

void EchoScopeWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit scopeDisplayed(false);
    emit goBack();
}

void EchoScopeWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
}

void EchoScopeWidget::wheelEvent(QWheelEvent* event)
{
    QWidget::wheelEvent(event);
}
