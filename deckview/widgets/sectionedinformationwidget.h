#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QAbstractTableModel;
class QLabel;
class QTableView;

// Titled tables stacked from the top, one section per table model.
class SectionedInformationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SectionedInformationWidget(QWidget* parent = nullptr);

    void addSection(const QString& title, QAbstractTableModel* model);
    void removeAllSections();

private:
    struct Section
    {
        QLabel* title;
        QTableView* table;
    };
    QList<Section> m_sections;
};
