#pragma once

class QListWidget;

// The full-screen choice lists share their list configuration and their
// sizing: rows 55 design pixels high, and the list as high as its rows need
// but never above its design height, both scaled by the height scale.
namespace ChoiceListSizing {

constexpr int RowHeight = 55;

// Single selection, no editing or dragging, alternating rows, per-pixel
// scrolling, top-to-bottom without wrapping.
void configureList(QListWidget* list);
// Height a list of n rows needs at the height scale s.
int neededHeight(int rows, double s);
// Sizes the rows and the list. The largest height is always taken from the
// design height, so repeated calls at one scale give one size.
void sizeList(QListWidget* list, int designMaximumHeight, double s);

} // namespace ChoiceListSizing
