/*
 * Stacks titled tables from the top of the widget, one section per table model, and can clear them
 * all. addSection places each new title label below the last section's table, then places its
 * table below that title. Both children are sized from the widget's width at the moment the
 * section is added. Each section's label and table pointers are kept in m_sections in insertion
 * order, so the last entry always gives the next free y. removeAllSections deletes those widgets
 * but not the models.
 */
#include "sectionedinformationwidget.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace {
const int kRowHeight = 28;
const int kTitleHeight = 20;
const int kTableFontPixels = 14;
const int kTitleFontPixels = 14;
const int kGap = 5;
const char* const kTableStyle = "QTableView{             background-color: rgb(120, 120, 120);             "
                                "alternate-background-color: rgb(150, 150, 150);             gridline-color: rgb(60, "
                                "60, 60);             color:rgb(black);             border:2px solid rgb(60, 60, 60);"
                                "             }";

// Sizes the font in pixels rather than points, so titles and table text keep a fixed pixel height.
QFont boldFont(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}
} // namespace

SectionedInformationWidget::SectionedInformationWidget(QWidget* parent)
    : QWidget(parent)
{
}

void SectionedInformationWidget::addSection(const QString& title, QAbstractTableModel* model)
{
    // Each section's top is the previous table's bottom plus kGap. For example, a first table with
    // 3 rows sits at y 25 with height 84, so the next title starts at 114.
    int y = 0;
    if (!m_sections.isEmpty()) {
        const QTableView* previous = m_sections.last().table;
        y = previous->y() + previous->height() + kGap;
    }
    auto* label = new QLabel(title, this);
    label->setGeometry(0, y, width(), kTitleHeight);
    label->setFont(boldFont(kTitleFontPixels));
    // The theme marker lets the screens recolour the title.
    label->setStyleSheet(QStringLiteral("/*selector=*=s*//*theme1:color*/"));
    label->show();

    auto* table = new QTableView(this);
    table->setModel(model);
    // The table is exactly kRowHeight per row, using the model's row count at this moment. Rows
    // added later do not grow it, and the stretched vertical header spreads the rows over this
    // fixed height.
    table->setGeometry(0, label->y() + label->height() + kGap, width(), kRowHeight * model->rowCount());
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setAlternatingRowColors(true);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFont(boldFont(kTableFontPixels));
    table->setStyleSheet(QLatin1String(kTableStyle));
    table->show();
    m_sections.append({ label, table });
}

void SectionedInformationWidget::removeAllSections()
{
    // Only the title and table widgets are deleted. The models passed to addSection are not
    // deleted here.
    for (const Section& section : qAsConst(m_sections)) {
        delete section.title;
        delete section.table;
    }
    m_sections.clear();
}
