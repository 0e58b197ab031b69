#pragma once

#include <QStyledItemDelegate>

namespace ui {

// Draws and measures a list cell with at most net::kShownTextChars characters of its text, so a
// platform's huge answer in a cell costs the window no more than a short one. The model keeps the
// whole text (copying a row copies all of it).
class ShownTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace ui
