#pragma once

#include <QString>
#include <QVariant>
#include <Qt>

namespace kernel {

// One column of a list, as the list's model describes it: its head (title, the name a screen reader uses
// when there is no title, alignment) and the layout its view starts from until the user changes it.
struct ListColumn {
    QString title;
    int width = 100;  // 0 hides the column until the user shows it (an untitled one only stores data)
    Qt::Alignment align = Qt::AlignLeft;
    bool stretch = false;  // takes the width the window gives beyond the other columns
    bool fit = false;      // widens to its title and to the longest text it shows, never narrower than width
    QString spoken = {};   // what a screen reader calls a column without a title
};

// A column of a list of typed records, all in one place: its head and default layout, the text a record
// shows in it, and whether that text comes from a field the rental journal keeps (so a number brought
// back after a crash shows it again).
template <typename Record>
struct RecordColumn {
    ListColumn head;
    QString (*cell)(const Record& record);
    bool journaled;
};

// What a model answers in headerData beside the title, so its view lays the column out.
namespace columnRole {
constexpr int kWidth = Qt::UserRole + 1;    // int: ListColumn::width
constexpr int kStretch = Qt::UserRole + 2;  // bool
constexpr int kFit = Qt::UserRole + 3;      // bool
}  // namespace columnRole

// The header's name for assistive technology: the title, else the spoken name, else its position.
QString spokenTitle(const ListColumn& column, int section);

// headerData of the horizontal section `section` that `column` describes: title, spoken name, alignment
// and the layout roles above; an empty value for any other role.
QVariant columnHeaderData(const ListColumn& column, int section, int role);

}  // namespace kernel
