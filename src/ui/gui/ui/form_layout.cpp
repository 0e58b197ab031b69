#include "ui/form_layout.h"

#include <QDialog>
#include <QGridLayout>

#include "ui/widgets.h"

namespace ui {

void layOutForm(QDialog* window, const QList<std::pair<QString, QWidget*>>& rows, QWidget* submit) {
    auto* form = new QGridLayout(window);
    for (int row = 0; row < rows.size(); ++row) {
        const auto& [caption, field] = rows[row];
        form->addWidget(makeLabel(QStringLiteral("标签_") + field->objectName(), caption, window, field), row,
                        0);
        form->addWidget(field, row, 1);
    }
    form->addWidget(submit, int(rows.size()), 0, 1, 2);
    window->resize(380, 60 + 34 * int(rows.size()));
}

}  // namespace ui
