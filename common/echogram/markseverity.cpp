/*
 * Ranks a mark's text. Alert marks are ranked by the priority word right after the prefix; other
 * marks by keywords anywhere in the text.
 */
#include "echogram/markseverity.h"

namespace {
const QString kAlertPrefix = QStringLiteral("AlarmMark//");
}

namespace MarkSeverity {

bool isAlertMark(const QString& text)
{
    return text.startsWith(kAlertPrefix);
}

Level of(const QString& text)
{
    if (isAlertMark(text)) {
        const QStringRef priority = text.midRef(kAlertPrefix.size());
        // Any other priority, including none, counts as an alarm.
        return priority.startsWith(QLatin1String("Warning")) || priority.startsWith(QLatin1String("Caution"))
            ? Warning
            : Alarm;
    }
    if (text.contains(QLatin1String("Alarm")) || text.contains(QLatin1String("Alr")))
        return Alarm;
    return text.contains(QLatin1String("Warn")) ? Warning : None;
}

} // namespace MarkSeverity
