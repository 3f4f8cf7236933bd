/*
 * Builds the environmental test page as a stacked widget holding one page, on which
 * SetupForm::addRow places one label-and-button row per Rows entry, top to bottom in table order.
 * Each button's object name is derived from its property name, so the constructor can find buttons
 * by name after setupUi has built them and disable the NMEA2 and NMEA3 mirror buttons when the
 * system reports isTka100.
 */
#include "eviromentaltestscreen.h"

#include "setup/setupform.h"
#include "system/systeminformation.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// Pairs the text shown beside a button with the property name that also forms the button and label
// object names.
struct Row
{
    const char* label;
    const char* property;
};

// Table order sets the row order, and through the row index each row's y position and its
// alternating background flag.
const Row Rows[] = {{"Depth upper limit", "TestDepthLimitH"},
                    {"Depth lower limit", "TestDepthLimitL"},
                    {"LED validity indc.", "LedDepthIndication"},
                    {"*Load test settings", "LoadTestSettings"},
                    {"NMEA1 mirror", "Nmea1MirrorToOutput"},
                    {"NMEA2 mirror", "Nmea2MirrorToOutput"},
                    {"NMEA3 mirror", "Nmea3MirrorToOutput"}};

// The rows stand in the right column, with 12-point labels on plain
// backgrounds and the buttons in the inherited font.
SetupForm::RowLook rowLook()
{
    SetupForm::RowLook look;
    look.x = 509;
    look.labelPoints = 12;
    look.blackText = false;
    look.button = SetupForm::CentredButton;
    look.buttonPoints = 0;
    look.baseSizes = false;
    return look;
}

// For example "TestDepthLimitH" gives "es_st_TestDepthLimitH_TestScreenSetup_btn"; the
// constructor's lookup depends on this same format.
QString buttonName(const char* property)
{
    return QStringLiteral("es_st_") + QLatin1String(property) + QStringLiteral("_TestScreenSetup_btn");
}

} // namespace

EviromentalTestScreen::EviromentalTestScreen(QWidget* parent)
    : QWidget(parent)
{
    // Must run before the lookup below, since findChild only sees children that already exist.
    setupUi();
    // Only the first port's mirroring can be changed on this product.
    if (SystemInformation::instance().isTka100()) {
        for (const char* property : {"Nmea2MirrorToOutput", "Nmea3MirrorToOutput"}) {
            // A missing button yields null and is skipped.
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
    const SetupForm::RowLook look = rowLook();
    int row = 0;
    for (const Row& entry : Rows) {
        // The y offset is row times RowHeight and odd rows get the alternate flag, so the third
        // entry (row 2) sits at 2 * RowHeight with the flag false.
        const SetupForm::Row made = SetupForm::addRow(page, row * SetupForm::RowHeight, row % 2 != 0,
                                                      QLatin1String(entry.label), buttonName(entry.property), look);
        made.label->setObjectName(QStringLiteral("lbl_") + QLatin1String(entry.property));
        made.button->setFocusPolicy(Qt::NoFocus);
        ++row;
    }
}
