#include "essetupscreens.h"

#include <QStackedWidget>

EsSetupScreens::EsSetupScreens(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("es_setup_screens"));
    resize(800, 440);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stacked_es_setup"));
    m_stack->setGeometry(0, 0, 800, 440);
    addPage("page_es_runtime_setup", QStringLiteral("ES Runtime Setup"));
    addPage("page_es_alert_setup", QStringLiteral("ES Alert Setup"));
    addPage("page_es_diagnostics_setup", QStringLiteral("ES Diagnostics Setup"));
    addPage("page_es_es_setup", QStringLiteral("ES Setup"));
    addPage("page_es_comms_setup", QStringLiteral("ES Communications Setup"));
    addPage("page_es_history_setup", QStringLiteral("ES History Screen"));
    addPage("page_es_print_setup", QStringLiteral("ES Print Setup"));
    addPage("page_es_aux_setup", QStringLiteral("ES AUX Setup"));
    addPage("page_es_kx40_setup", QStringLiteral("ES KX40 Setup"));
    addPage("page_es_enviromentaltestscreen_setup", QStringLiteral("ES Enviromental Test"));
    addPage("page_es_windowsscreen_setup", QStringLiteral("ES Windows Screen Setup"));
    addPage("page_es_logging_setup", QStringLiteral("ES Logging Setup"));
}

void EsSetupScreens::init()
{
    if (m_initialized)
        return;
    m_initialized = true;
}

void EsSetupScreens::addPage(const char* name, const QString& title)
{
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    page->setAccessibleName(title);
    page->resize(800, 440);
    m_stack->addWidget(page);
}
