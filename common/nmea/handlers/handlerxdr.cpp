/*
 * Takes drafts from XDR sentences into the transducer setups and spaces out the writes of their
 * files. handleReceivedMessage pairs each identifier with its value and maps the identifier to a
 * mounting position through mountingPosition. It checks the rounded draft against the setting's
 * own validator and, when the draft changed, sets it, serializes it and calls save. save writes a
 * file at once unless that transducer was already written in the current spacing, and otherwise
 * queues it. The single-shot timer ends a spacing through saveWaiting, which writes the queue and
 * starts the next spacing; the destructor writes whatever still waits.
 */
#include "handlerxdr.h"

#include "net/throttledlog.h"
#include "nmea/messages/msgxdr.h"
#include "settings/essetup.h"
#include "settings/validator.h"
#include "settings/validatorfactory.h"

#include <QTimer>
#include <QtMath>

namespace {

// The value of a draft as the sentence wrote it: the float carries about seven
// significant digits, and its binary tail must not travel in setup texts.
double decimalDraft(float value)
{
    // Example: 2.7f widens to 2.7000000476837158, prints with seven significant digits as "2.7"
    // and reads back as the double 2.7, so a repeated reading compares equal to the stored draft.
    return QString::number(static_cast<double>(value), 'g', 7).toDouble();
}

} // namespace

HandlerXdr::HandlerXdr(QObject* parent, ESSetup* setup)
    : NmeaHandler(nullptr, QStringLiteral("XDR"), false, parent, false, false, false)
    , m_setup(setup)
    , m_save_spacing_timer(new QTimer(this))
{
    m_save_spacing_timer->setObjectName(QStringLiteral("draftSaveSpacing"));
    // Single-shot: only save or saveWaiting starts a spacing, so the timer stays stopped while
    // nothing is being written.
    m_save_spacing_timer->setSingleShot(true);
    m_save_spacing_timer->setInterval(kSaveSpacingMs);
    connect(m_save_spacing_timer, &QTimer::timeout, this, &HandlerXdr::saveWaiting);
}

HandlerXdr::~HandlerXdr()
{
    // A QPointer to a deleted transducer reads null and is skipped, so no file is written through
    // a dangling pointer.
    for (const QPointer<EsTransducerSetup>& transducer : qAsConst(m_waiting_for_save)) {
        if (transducer)
            transducer->writeToFile();
    }
}

void HandlerXdr::save(EsTransducerSetup* transducer)
{
    // A transducer written at 0 s and changed at 1 s and 2 s is queued only once and written a
    // single time when the spacing ends.
    if (m_saved_in_spacing.contains(transducer)) {
        if (!m_waiting_for_save.contains(transducer))
            m_waiting_for_save.append(transducer);
        return;
    }
    transducer->writeToFile();
    m_saved_in_spacing.append(transducer);
    // Starting only when idle measures the spacing from its first write; restarting here would
    // stretch it with every new transducer.
    if (!m_save_spacing_timer->isActive())
        m_save_spacing_timer->start();
}

void HandlerXdr::saveWaiting()
{
    // Cleared first, so that only the transducers written now count as written for the next
    // spacing.
    m_saved_in_spacing.clear();
    for (const QPointer<EsTransducerSetup>& transducer : qAsConst(m_waiting_for_save)) {
        if (!transducer)
            continue;
        transducer->writeToFile();
        m_saved_in_spacing.append(transducer);
    }
    m_waiting_for_save.clear();
    // When nothing was written the timer stays stopped, and the next save writes at once.
    if (!m_saved_in_spacing.isEmpty())
        m_save_spacing_timer->start();
}

int HandlerXdr::mountingPosition(const QString& transducerId)
{
    static const struct
    {
        const char* abbreviation;
        const char* word;
        int position;
    } positions[] = {{"fwd", "forward", 0}, {"aft", "after", 1}, {"prt", "port", 2}, {"str", "starboard", 3}};
    // "Draft" itself holds "aft": an identifier such as "Draft_Port" names the
    // port side, not the stern.
    QString text = transducerId.toLower();
    // Example: "Draft_Port" lowers to "draft_port" and becomes "_port", which matches the word
    // "port" and gives 2. The table is searched in order, so an identifier naming two positions
    // gets the earlier one.
    text.remove(QStringLiteral("draft"));
    for (const auto& entry : positions) {
        if (text.contains(QLatin1String(entry.abbreviation)) || text.contains(QLatin1String(entry.word)))
            return entry.position;
    }
    return -1;
}

bool HandlerXdr::isAcceptableDraft(EsTransducerSetup* transducer, double draft)
{
    // NaN and infinity are refused here, so the validator never sees them.
    if (!qIsFinite(draft))
        return false;
    const std::unique_ptr<Validator> validator =
        ValidatorFactory::createForField(transducer, QStringLiteral("Draft"));
    // Seventeen significant digits show the validator the double exactly; a field without a
    // validator accepts any finite draft.
    return !validator || validator->validate(QString::number(draft, 'g', 17));
}

void HandlerXdr::handleReceivedMessage(NmeaMessage* message)
{
    auto* xdr = qobject_cast<MsgXdr*>(message);
    if (!xdr)
        return;
    if (!m_setup) {
        // One static log is shared by every call, so a setup that stays missing is reported
        // through the throttle and not once per sentence.
        static ThrottledLog log;
        log.write(QStringLiteral("XDR: no transducer setups, draft not taken"));
        return;
    }
    ESTransducerSelectSetup* selection = m_setup->getSetupSetup()->getTransducerSelectSetup();
    const QList<EsTransducerSetup*> transducers = {selection->getTransducerSetup1(),
                                                   selection->getTransducerSetup2()};
    const QStringList ids = xdr->getTransducerIdList();
    const QList<float> values = xdr->getMeasurementValueList();
    // Identifiers and values pair by index; entries beyond the shorter list are ignored.
    for (int i = 0; i < ids.size() && i < values.size(); ++i) {
        const int position = mountingPosition(ids.at(i));
        if (position < 0)
            continue;
        const double draft = decimalDraft(values.at(i));
        // Both selected setups are checked, so each one mounted at the named position takes the
        // draft.
        for (EsTransducerSetup* transducer : transducers) {
            if (transducer->getPosition() != position)
                continue;
            // The draft comes from any talker on the network or a serial
            // line: it must be a draft the setting itself accepts.
            if (!isAcceptableDraft(transducer, draft)) {
                static ThrottledLog log;
                log.write(QStringLiteral("XDR: draft %1 m of %2 refused for %3")
                              .arg(draft)
                              .arg(ids.at(i), transducer->objectName()));
                continue;
            }
            // A sensor repeats its draft many times a second.
            if (transducer->getDraft() == draft)
                continue;
            // The draft is set before the property is serialized and the file is saved, so both
            // carry the new value.
            transducer->setDraft(draft);
            transducer->serializeSingleProperty(QStringLiteral("Draft"));
            save(transducer);
        }
    }
}
