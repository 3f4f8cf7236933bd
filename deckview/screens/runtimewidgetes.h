#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class ESRuntimeScreenSetup;
class QGridLayout;
class SingleES_TransducerRuntimeWidget;

// The echogram area of one runtime page: one echogram view per channel the
// page shows (one on pages A and B, two on page C, side by side or one above
// the other), the page's readout font size passed on to them, and always the
// full size of the holder it sits in.
class RuntimeWidgetES : public QWidget
{
    Q_OBJECT
public:
    explicit RuntimeWidgetES(QWidget* parent = nullptr);

    void init(const QString& page);
    QString layout_type() const { return m_layout_type; }
    int getSources(int index);
    QList<SingleES_TransducerRuntimeWidget*> echograms() const { return m_echograms; }
    QGridLayout* gridLayout() const { return m_grid_layout; }

public slots:
    void changeLayout();
    void setLayout_type(QString layout_type);
    void setEchogramSources(int channel_image_index, QString value);
    void changeFontSize(QString font_size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillParent();
    void selectEchogram(int index, int source);

    int m_echogram_count = 2;
    QString m_layout_type;
    QList<SingleES_TransducerRuntimeWidget*> m_echograms;
    QGridLayout* m_grid_layout = nullptr;
    bool m_resize_toggle = true;
    ESRuntimeScreenSetup* m_runtime_screen_setup = nullptr;
};
