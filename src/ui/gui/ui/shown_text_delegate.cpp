#include "ui/shown_text_delegate.h"

#include "net/text_routines.h"

namespace ui {

void ShownTextDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = net::shownText(option->text);
}

}  // namespace ui
