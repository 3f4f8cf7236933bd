/*
 * Builds a horizontal strip of a speed label and five buttons, which connectSlotsByName wires to
 * their on_<name>_clicked slots. The strip is bound to the diagnostics and test-screen setups of
 * the global ESSetup. Each click passes the password gate for its property, writes the new value
 * into the setup and serializes that one property. The label and the log button text change only
 * through the setups' change signals, not directly from the clicks.
 */
#include "simulationcontrolwidget.h"

#include "binding/esdatainfoclass.h"
#include "binding/setupenuminterface.h"
#include "binding/setuppropertyinfo.h"
#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/essetup.h"
#include "settings/estestscreensetup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {
// Bounds of the simulation speed: the 1x and 50x buttons write them directly, and the step buttons
// clamp to them.
const float SlowestSpeed = 1.0f;
const float FastestSpeed = 50.0f;
}

SimulationControlWidget::SimulationControlWidget(QWidget* parent)
    : QWidget(parent)
{
    // setupUi runs first so that m_speed_label and m_log_button exist before the change signals
    // can reach their slots.
    setupUi();
    ESSetup* setup = ESDataClass::instance()->getESSetup();
    m_diagnostics = setup->getDiagnosticsSetup();
    m_test_screen = setup->getTestScreenSetup();
    connect(m_diagnostics, &ESDiagnosticsSetup::SimulationSpeedChanged, this,
            &SimulationControlWidget::updateSpeedText);
    connect(m_test_screen, &ESTestScreenSetup::LoggingToDiskChanged, this,
            &SimulationControlWidget::updateLoggingText);
}

SimulationControlWidget::~SimulationControlWidget() = default;

void SimulationControlWidget::setupUi()
{
    setObjectName(QStringLiteral("SimulationControlWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#SimulationControlWidget{background-color: white;}"
                                 "QPushButton{background-color: grey;color: rgb(0, 200, 0);}"
                                 "QLabel{background-color: black;color: rgb(0, 200, 0);}"));
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 0);
    m_speed_label = new QLabel(QStringLiteral("SPEED"), this);
    m_speed_label->setObjectName(QStringLiteral("lbl_speed"));
    m_speed_label->setAlignment(Qt::AlignCenter);
    QFont font = m_speed_label->font();
    font.setPointSize(10);
    m_speed_label->setFont(font);
    layout->addWidget(m_speed_label);
    layout->addWidget(addButton("btn_1x", QStringLiteral("SET 1 X")));
    layout->addWidget(addButton("btn_50x", QStringLiteral("SET 50 X")));
    layout->addWidget(addButton("btn_speedUp", QStringLiteral(">>")));
    layout->addWidget(addButton("btn_slowDown", QStringLiteral("<<")));
    m_log_button = addButton("btn_logOnOff", QStringLiteral("LOG ON/OFF"));
    layout->addWidget(m_log_button);
    // Connects each button's clicked signal to the slot named on_<objectName>_clicked, so the
    // object names given to addButton must match the slot names exactly.
    QMetaObject::connectSlotsByName(this);
}

QPushButton* SimulationControlWidget::addButton(const char* name, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    QFont font = button->font();
    font.setPointSize(10);
    button->setFont(font);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

// Without a valid login the password page is shown and nothing changes.
bool SimulationControlWidget::passwordGateOpen(const QString& property, const QString& object) const
{
    SetupPropertyInfo* info =
        ESDataInfoClass::instance()->getSetupPropertyInfo(QStringLiteral("es"), property, object);
    // A property with no info entry counts as closed, so the write is skipped.
    return info && SetupEnumInterface::instance()->passwordGateOpen(info);
}

void SimulationControlWidget::writeSpeed(double speed)
{
    if (!passwordGateOpen(QStringLiteral("SimulationSpeed"), m_diagnostics->objectName()))
        return;
    m_diagnostics->setSimulationSpeed(speed);
    // Only the changed property is serialized; the label updates through SimulationSpeedChanged,
    // not here.
    m_diagnostics->serializeSingleProperty(QStringLiteral("SimulationSpeed"));
}

void SimulationControlWidget::on_btn_1x_clicked()
{
    writeSpeed(SlowestSpeed);
}

void SimulationControlWidget::on_btn_50x_clicked()
{
    writeSpeed(FastestSpeed);
}

void SimulationControlWidget::on_btn_speedUp_clicked()
{
    // Example: at 30x, doubling gives 60, which is clamped to 50.
    writeSpeed(std::min(float(m_diagnostics->getSimulationSpeed()) * 2.0f, FastestSpeed));
}

void SimulationControlWidget::on_btn_slowDown_clicked()
{
    // Example: at 1.5x, halving gives 0.75, which is raised to 1.
    writeSpeed(std::max(float(m_diagnostics->getSimulationSpeed()) / 2.0f, SlowestSpeed));
}

void SimulationControlWidget::on_btn_logOnOff_clicked()
{
    if (!passwordGateOpen(QStringLiteral("LoggingToDisk"), m_test_screen->objectName()))
        return;
    // Any nonzero value counts as on and toggles to 0; 0 toggles to 1.
    m_test_screen->setLoggingToDisk(m_test_screen->getLoggingToDisk() == 0 ? 1 : 0);
    m_test_screen->serializeSingleProperty(QStringLiteral("LoggingToDisk"));
}

void SimulationControlWidget::updateSpeedText(double speed)
{
    // One decimal, so a speed of 2 shows as 2.0.
    m_speed_label->setText(QString::number(speed, 'f', 1));
}

void SimulationControlWidget::updateLoggingText(int value)
{
    // The text names what a click would do: while logging is on, the button reads Log OFF.
    m_log_button->setText(value != 0 ? QStringLiteral("Log OFF") : QStringLiteral("Log ON"));
}
