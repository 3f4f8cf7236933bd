#include "eviromentaltestscreen.h"

#include "system/systeminformation.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {

struct Row
{
    const char* label;
    const char* property;
};

const Row Rows[] = {{"Depth upper limit", "TestDepthLimitH"},
                    {"Depth lower limit", "TestDepthLimitL"},
                    {"LED validity indc.", "LedDepthIndication"},
                    {"*Load test settings", "LoadTestSettings"},
                    {"NMEA1 mirror", "Nmea1MirrorToOutput"},
                    {"NMEA2 mirror", "Nmea2MirrorToOutput"},
                    {"NMEA3 mirror", "Nmea3MirrorToOutput"}};

QString buttonName(const char* property)
{
    return QStringLiteral("es_st_") + QLatin1String(property) + QStringLiteral("_TestScreenSetup_btn");
}

} // namespace

EviromentalTestScreen::EviromentalTestScreen(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    // Only the first port's mirroring can be changed on this product.
    if (SystemInformation::instance().isTka100()) {
        for (const char* property : {"Nmea2MirrorToOutput", "Nmea3MirrorToOutput"}) {
            if (auto* button = findChild<QPushButton*>(buttonName(property)))
                button->setEnabled(false);
        }
    }
}

EviromentalTestScreen::~EviromentalTestScreen() = default;

void EviromentalTestScreen::setupUi()
{
    setObjectName(QStringLiteral("EviromentalTestScreen"));
    resize(800, 447);
    auto* stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("stackedWidget"));
    stack->setGeometry(0, 0, 800, 447);
    auto* page = new QWidget(stack);
    page->setObjectName(QStringLiteral("page"));
    stack->addWidget(page);
    int y = 0;
    int row = 0;
    for (const Row& entry : Rows) {
        auto* label = new QLabel(QLatin1String(entry.label), page);
        label->setObjectName(QStringLiteral("lbl_") + QLatin1String(entry.property));
        label->setGeometry(509, y, 291, 64);
        label->setIndent(10);
        QFont font = label->font();
        font.setPointSize(12);
        label->setFont(font);
        label->setStyleSheet(row % 2 ? QStringLiteral("background-color:rgb(149, 149, 149);")
                                     : QStringLiteral("background-color:rgb(206, 206, 206);"));
        auto* button = new QPushButton(page);
        button->setObjectName(buttonName(entry.property));
        button->setGeometry(509 + 165, y + 12, 100, 40);
        button->setFocusPolicy(Qt::NoFocus);
        y += 64;
        ++row;
    }
}
