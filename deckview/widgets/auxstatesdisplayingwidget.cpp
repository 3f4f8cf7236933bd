/*
 * Shows four labelled rows with a lamp for each auxiliary pin and relights the lamps from an
 * integer bitmask whenever the communication information announces new aux states. The form is
 * built in fixed design pixels. Each lamp is kept by its bit number in m_lamps, and
 * auxStatesReceived swaps each one between the preloaded on and off pixmaps.
 */
#include "auxstatesdisplayingwidget.h"

#include "widgetresources.h"

#include "settings/escommunicationinformation.h"
#include "settings/esdataclass.h"

#include <QLabel>

namespace {
const char* const kLight = "background-color: rgb(245, 245, 245);";
const char* const kDark = "background-color: rgb(230, 230, 230);";
}

AuxStatesDisplayingWidget::AuxStatesDisplayingWidget(QWidget* parent)
    : QWidget(parent)
{
    WidgetResources::load();
    m_led_off = QPixmap(QStringLiteral(":/Resources/led_off"));
    m_led_on = QPixmap(QStringLiteral(":/Resources/led_on"));
    buildForm();
    connect(ESDataClass::instance()->getCommunicationInformation(), &ESCommunicationInformation::AuxStatesChanged,
            this, &AuxStatesDisplayingWidget::auxStatesReceived);
}

QLabel* AuxStatesDisplayingWidget::addLabel(const char* name, const QString& text, const QRect& geometry, int points,
                                            bool light)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    // Only text labels pass a point size; lamps pass 0, so they keep the default font and get no
    // margin.
    if (points > 0) {
        QFont font = label->font();
        font.setPointSize(points);
        label->setFont(font);
        label->setMargin(10);
    }
    label->setStyleSheet(QLatin1String(light ? kLight : kDark));
    return label;
}

void AuxStatesDisplayingWidget::buildForm()
{
    resize(300, 250);
    setWindowTitle(QStringLiteral("Form"));
    addLabel("label_4", QStringLiteral("Aux Pin:"), QRect(0, 0, 220, 50), 16, false);
    addLabel("label_6", QStringLiteral("State:"), QRect(220, 0, 80, 50), 16, false);
    addLabel("label", QStringLiteral("Aux Output 1"), QRect(0, 50, 300, 50), 12, true);
    addLabel("label_3", QStringLiteral("Aux Output 2"), QRect(0, 100, 300, 50), 12, false);
    addLabel("label_5", QStringLiteral("Aux Output 3 Relay"), QRect(0, 150, 300, 50), 12, true);
    addLabel("label_7", QStringLiteral("Aux Input 4"), QRect(0, 200, 300, 50), 12, false);
    const char* const names[] = { "auxOutput1Status", "auxOutput2Status", "auxOutput3RelayStatus", "auxInput4Status" };
    for (int bit = 0; bit < 4; ++bit) {
        // Lamp n sits at y = 60 + 50n, so bit 2 sits at 160. That is 10 pixels into its 50-pixel
        // row starting at 150, which centres the 30-pixel lamp, and its shade matches that row's
        // label.
        QLabel* lamp = addLabel(names[bit], QString(), QRect(260, 60 + 50 * bit, 30, 30), 0, bit % 2 == 0);
        lamp->setScaledContents(true);
        lamp->setAlignment(Qt::AlignCenter);
        // Until the first aux states arrive, each lamp shows this on image.
        lamp->setPixmap(QPixmap(QStringLiteral(":/Resources/led_on.png")));
        m_lamps[bit] = lamp;
    }
}

void AuxStatesDisplayingWidget::auxStatesReceived(int states)
{
    for (int bit = 0; bit < 4; ++bit)
        m_lamps[bit]->setPixmap(states & (1 << bit) ? m_led_on : m_led_off);
}
