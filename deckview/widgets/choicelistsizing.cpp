/*
 * Holds the shared setup of the full-screen choice lists and sizes them. Each row gets a size hint
 * 55 pixels high at the given scale. The list takes the smaller of the height its rows need and
 * its scaled design maximum.
 */
#include "choicelistsizing.h"

#include <QListWidget>

#include <algorithm>

namespace ChoiceListSizing {

void configureList(QListWidget* list)
{
    QFont font = list->font();
    font.setPointSize(24);
    font.setWeight(QFont::Normal);
    list->setFont(font);
    list->setFrameShape(QFrame::StyledPanel);
    list->setFrameShadow(QFrame::Sunken);
    list->setLineWidth(1);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setDragEnabled(false);
    list->setDragDropMode(QAbstractItemView::NoDragDrop);
    list->setAutoScroll(false);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSpacing(1);
    list->setBatchSize(100);
}

int neededHeight(int rows, double s)
{
    // The height is the rows, plus 6 pixels, plus 2 pixels of spacing for one more gap than there
    // are rows; 3 rows at s = 1 give 165 + 6 + 8 = 179.
    return int(int(RowHeight * rows * s) + 6.0 + 2 * (rows + 1) * s);
}

void sizeList(QListWidget* list, int designMaximumHeight, double s)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        // A fresh item has no width of its own; a hint without one is ignored.
        const int width = item->sizeHint().width() >= 0 ? item->sizeHint().width() : list->viewport()->width();
        item->setSizeHint(QSize(width, int(RowHeight * s)));
    }
    list->setMaximumHeight(int(designMaximumHeight * s));
    // Ten rows at s = 1 need 578 pixels, so a list with a design maximum of 400 is cut to 400.
    list->resize(list->width(), std::min(neededHeight(list->count(), s), list->maximumHeight()));
}

} // namespace ChoiceListSizing
