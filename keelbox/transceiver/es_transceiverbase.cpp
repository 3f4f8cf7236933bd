/*
 * Base of the transceiver drivers. It keeps the transceiver and transducer ids and owns its
 * transducers, deleting them in its destructor. It gives each transducer the parameter set found
 * at that transducer's id and records the data logging and manual delay settings. The ping,
 * measurement and parameter hooks do nothing at this level.
 */
#include "es_transceiverbase.h"

#include "es_transducerbase.h"
#include "es_transducermeasuringparameters.h"
#include "es_transducerparameters.h"

#include <QDebug>

ES_transceiverBase::ES_transceiverBase(int transceiverID, int transducerBaseID, QObject* parent)
    : QObject(parent)
    , m_transceiverID(transceiverID)
    , m_transducerBaseID(transducerBaseID)
{
    // Samples travel to the echo processing through queued connections.
    qRegisterMetaType<std::vector<unsigned short>>();
}

ES_transceiverBase::~ES_transceiverBase()
{
    qDeleteAll(m_transducers);
}

void ES_transceiverBase::setTransducersSettings(QList<ES_transducerParameters*> settings)
{
    for (ES_transducerBase* transducer : qAsConst(m_transducers)) {
        if (!transducer)
            continue;
        const int id = transducer->transducerID();
        // Sets are looked up by transducer id, not by list order; with two sets, id 1 takes
        // settings.at(1), and id 2 is skipped with a message.
        if (id < 0 || id >= settings.size() || !settings.at(id)) {
            qDebug() << "No settings for transducer" << id;
            continue;
        }
        ES_transducerParameters* parameters = settings.at(id);
        transducer->setTransducerParameters(parameters);
        // Uses string-based signal and slot names, which are resolved at run time, not at compile
        // time.
        connect(parameters->transducerMeasuringParameters(), SIGNAL(instanceChanged(int)), this,
                SLOT(changeTransducerMeasuringParameters(int)));
    }
}

void ES_transceiverBase::setDataLoggingOn(bool on)
{
    m_dataLoggingOn = on;
    Q_EMIT setDataLogging(on);
}

void ES_transceiverBase::setManualDelay(bool manualDelay, int delay)
{
    m_manualDelayOn = manualDelay;
    // A delay of zero or below still sets the flag but keeps the last delay; setManualDelay(true,
    // 0) turns the delay on with its earlier value.
    if (delay > 0)
        m_manualDelayMs = delay;
}

void ES_transceiverBase::singlePing(int)
{
}

void ES_transceiverBase::turnTransducerMeasurementOnOff(bool, int)
{
}

void ES_transceiverBase::getTransducerMeasuringParameters(int)
{
}

void ES_transceiverBase::changeTransducerMeasuringParameters(int)
{
}
