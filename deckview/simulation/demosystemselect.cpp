/*
 * Builds a chooser for demo systems in code and wires its buttons by object name. buildForm gives
 * each widget the name that connectSlotsByName maps to an on_<name>_<signal> slot, so the
 * constructor must build the form before connecting. Each system button only records a system id
 * and a Qt generation through chooseSystem. The Simulate button then either sets the simulation
 * data manager's reading mode or starts the installation's demo script with the recorded choice.
 * The checkbox and the "Selected System" label and button are built but hidden.
 */
#include "demosystemselect.h"

#include "simulationdatamanager.h"

#include "system/commandrunner.h"
#include "system/rootpath.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// There is one entry per system button. buttonName must equal the name inside the matching
// on_..._clicked slot, or that button is never connected.
struct DemoSystem
{
    const char* buttonName;
    const char* text;
};

// In the order of the form.
const DemoSystem DemoSystems[] = {
    {"qv81SelectedButton", "QV81"},
    {"tka200SelectedButton", "TKA200"},
    {"tka100SelectedButton", "TKA100"},
    {"ob64SelectedButton", "OB64"},
    {"ob5500SelectedButton", "OB5500"},
    {"wqm_qv7_compact_SelectedButton", "WQM/QV7Compact"},
    {"wqm_qv7_full_SelectedButton", "WQM/QV7 Full"},
};

const QString GreyText = QStringLiteral("color: gray;");
} // namespace

DemoSystemSelect::DemoSystemSelect(QWidget* parent)
    : QWidget(parent)
    , m_manager(nullptr)
{
    buildForm();
    // This must follow buildForm, because it connects only children that already exist and carry
    // their names.
    QMetaObject::connectSlotsByName(this);
    m_manager = SimulationDataManager::instance();
    // These lookups depend on the names set in buildForm. If a widget is renamed, findChild
    // returns null here.
    findChild<QPushButton*>(QStringLiteral("selectedSystem_btn"))->hide();
    findChild<QLabel*>(QStringLiteral("selectedSystem_lbl"))->hide();
    findChild<QScrollArea*>(QStringLiteral("scrollArea"))->setFocusPolicy(Qt::NoFocus);
    // The checkbox is disabled as well as hidden, so the user cannot check it.
    m_checkBox->setEnabled(false);
    m_checkBox->hide();
}

DemoSystemSelect::~DemoSystemSelect() = default;

void DemoSystemSelect::buildForm()
{
    setObjectName(QStringLiteral("DemoSystemSelect"));
    resize(378, 302);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Change System"), this);
    heading->setObjectName(QStringLiteral("label"));
    heading->setStyleSheet(GreyText);
    layout->addWidget(heading);

    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    auto* scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setMinimumWidth(170);
    scrollArea->setWidgetResizable(true);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* systemsLayout = new QVBoxLayout(content);
    auto* group = new QButtonGroup(this);
    group->setObjectName(QStringLiteral("systemSelectButtonGroup"));
    // The group is exclusive, so checking one system unchecks the previous one.
    group->setExclusive(true);
    for (const DemoSystem& system : DemoSystems) {
        auto* button = new QPushButton(QString::fromUtf8(system.text), content);
        button->setObjectName(QLatin1String(system.buttonName));
        button->setCheckable(true);
        button->setMinimumSize(150, 70);
        group->addButton(button);
        systemsLayout->addWidget(button);
    }
    scrollArea->setWidget(content);
    row->addWidget(scrollArea);

    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("widget"));
    auto* sideLayout = new QVBoxLayout(side);
    auto* selectedLabel = new QLabel(QStringLiteral("Selected System"), side);
    selectedLabel->setObjectName(QStringLiteral("selectedSystem_lbl"));
    selectedLabel->setStyleSheet(GreyText);
    sideLayout->addWidget(selectedLabel);
    auto* selectedButton = new QPushButton(side);
    selectedButton->setObjectName(QStringLiteral("selectedSystem_btn"));
    selectedButton->setMinimumSize(150, 70);
    sideLayout->addWidget(selectedButton);
    m_checkBox = new QCheckBox(QStringLiteral("Save data"), side);
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    m_checkBox->setMinimumHeight(40);
    m_checkBox->setStyleSheet(QStringLiteral("background-color: gray;"));
    sideLayout->addWidget(m_checkBox);
    auto* simulate = new QPushButton(QStringLiteral("Simulate"), side);
    simulate->setObjectName(QStringLiteral("pushButton"));
    simulate->setMinimumSize(120, 60);
    sideLayout->addWidget(simulate);
    row->addWidget(side);
}

void DemoSystemSelect::chooseSystem(const QString& systemId, const QString& qtVersion)
{
    // A later click replaces the earlier choice. Until a system button is clicked, both values
    // stay empty.
    m_systemId = systemId;
    m_qtVersion = qtVersion;
}

void DemoSystemSelect::on_qv81SelectedButton_clicked()
{
    chooseSystem(QStringLiteral("SW_Q440"), QStringLiteral("Qt4"));
}

void DemoSystemSelect::on_tka200SelectedButton_clicked()
{
    chooseSystem(QStringLiteral("TKA200_deckview"), QStringLiteral("Qt5"));
}

void DemoSystemSelect::on_tka100SelectedButton_clicked()
{
    chooseSystem(QStringLiteral("TKA100_deckview"), QStringLiteral("Qt5"));
}

void DemoSystemSelect::on_ob64SelectedButton_clicked()
{
    chooseSystem(QStringLiteral("ORBITA2000_deckview"), QStringLiteral("Qt5"));
}

void DemoSystemSelect::on_ob5500SelectedButton_clicked()
{
    chooseSystem(QStringLiteral("ORBITA1000_deckview"), QStringLiteral("Qt5"));
}

void DemoSystemSelect::on_wqm_qv7_compact_SelectedButton_clicked()
{
    chooseSystem(QStringLiteral("WQM_QV7_Compact_deckview"), QStringLiteral("Qt5"));
}

void DemoSystemSelect::on_wqm_qv7_full_SelectedButton_clicked()
{
    chooseSystem(QStringLiteral("WQM_QV7_Full_deckview"), QStringLiteral("Qt5"));
}

void DemoSystemSelect::on_pushButton_clicked()
{
    // A checked box takes precedence over any chosen system and sets the manager not to read data.
    if (m_checkBox->isChecked()) {
        m_manager->setReadData(false);
        return;
    }
    // With no system chosen, the manager is set to read recorded data and nothing is launched.
    if (m_systemId.isEmpty()) {
        m_manager->setReadData(true);
        return;
    }
    // The shell receives the resolved script path, then this process's id, the Qt generation and
    // the system id, in that order. After the QV81 button these last two are "Qt4" and "SW_Q440".
    const QStringList arguments{RootPath::resolve(QStringLiteral("/opt/run_demo.sh")),
                                QString::number(QCoreApplication::applicationPid()), m_qtVersion, m_systemId};
    // The script is started detached, so this program does not wait for it. A failure to start is
    // only logged.
    if (!CommandRunner::instance().startDetached(QStringLiteral("/bin/sh"), arguments))
        qDebug() << "Failed to run";
}

void DemoSystemSelect::pushButton_clicked_slot()
{
    // Its name does not follow the on_<name>_<signal> pattern, so connectSlotsByName skips it. It
    // can be connected explicitly to run the same action.
    on_pushButton_clicked();
}

void DemoSystemSelect::on_checkBox_toggled(bool checked)
{
    // This only logs the new state. The box itself is checked when Simulate is pressed.
    qDebug().noquote() << QStringLiteral("Save data toggled: ") + (checked ? QStringLiteral("true") : QStringLiteral("false"));
}
