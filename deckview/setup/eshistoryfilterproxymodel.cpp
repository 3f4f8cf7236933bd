/*
 * Filters history rows by testing the display text of the message column against two stored
 * patterns. Setting new patterns and a condition count re-runs the filter at once.
 */
#include "eshistoryfilterproxymodel.h"

namespace {
// ESHistoryModel returns the message text for column index 2.
constexpr int MessageColumn = 2;
}

ESHistoryFilterProxyModel::ESHistoryFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void ESHistoryFilterProxyModel::setCustomRegexesAndNoOfConditions(const QRegularExpression& first,
                                                                  const QRegularExpression& second, int conditions)
{
    m_first = first;
    m_second = second;
    m_conditions = conditions;
    invalidateFilter();
}

bool ESHistoryFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_conditions == 0)
        return true;
    const QString message =
        sourceModel()->index(sourceRow, MessageColumn, sourceParent).data(Qt::DisplayRole).toString();
    const bool first = m_first.match(message).hasMatch();
    const bool second = m_second.match(message).hasMatch();
    // Any count other than 0 or 1 takes the two-condition test.
    return m_conditions == 1 ? (first || !second) : (first && !second);
}
