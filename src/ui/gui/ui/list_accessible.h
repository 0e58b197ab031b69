#pragma once

#include <QList>
#include <QModelIndex>

class QTreeView;

namespace ui {

// How assistive technology reads a list (ui::ReportView): a table of the columns the list shows, left to
// right as they stand, each header named by its title. A column that only stores data (untitled: the
// journal's fields, the blank spacer) or that the user hid is not there. Cells are read from the model as
// it is now, so rows that come and go while a screen reader holds the table never point at a row that
// has not been laid out yet.

// Makes every ReportView read that way (once per process; ReportView does it when the first list is made).
void readListsAsTheyShow();

// The logical columns of `view` a screen reader meets, left to right.
QList<int> accessibleColumns(const QTreeView* view);

// The child number of the cell at `index` in the list's accessible table (the header cells come first,
// then the cells row by row), as accessibility events name it; -1 when the list shows no column.
int accessibleChildOf(const QTreeView* view, const QModelIndex& index);

}  // namespace ui
