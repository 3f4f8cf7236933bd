#pragma once

#include <QRegularExpression>
#include <QSortFilterProxyModel>

// Keeps the history rows of one mark type, by the text of their message:
// with one condition a row passes when it matches the first pattern or not
// the second; with two, when it matches the first and not the second; with
// none, every row passes.
class ESHistoryFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit ESHistoryFilterProxyModel(QObject* parent = nullptr);

    void setCustomRegexesAndNoOfConditions(const QRegularExpression& first, const QRegularExpression& second,
                                           int conditions);
    int conditions() const { return m_conditions; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QRegularExpression m_first;
    QRegularExpression m_second;
    int m_conditions = 0;
};
