#include "alfcontroller.h"

#include "settings/signalextender.h"

namespace
{
const int kHighestInstance = 999999;
}

AlfController::AlfController(AlertsController* alerts, QObject* parent)
    : QObject(parent)
    , m_alerts(alerts)
    , m_acm_data(std::make_unique<AcmData>())
{
    SignalExtender::getInstance()->registerObject(QStringLiteral("AlfController"), this);
}

AlfController::~AlfController() = default;

void AlfController::handleAcm(QString msg_body, QString source)
{
    QString body = msg_body;
    const int checksum = body.indexOf(QLatin1Char('*'));
    if (checksum >= 0)
        body.truncate(checksum);
    body.remove(0, 1);
    m_acm_data->setTalkerID(body.left(2));
    const int address_end = body.indexOf(QLatin1Char(','));
    body.remove(0, address_end + 1);
    m_acm_data->setData(body);
    m_acm_data->setSentenceSource(source);
    handleAcm();
}

void AlfController::handleAcm()
{
    if (!m_communication_on || m_acm_data->isHandled())
        return;
    m_acm_data->setIsHandled(true);
    if (m_acm_data->alertInstance() > kHighestInstance)
        return;
    // Executing the command needs the alert types of the alerts controller,
    // which come with the alert state machine.
    Q_UNUSED(m_alerts);
}
