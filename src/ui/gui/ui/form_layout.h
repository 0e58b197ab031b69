#pragma once

#include <QList>
#include <QString>
#include <utility>

class QDialog;
class QWidget;

namespace ui {

// Lays out a simple form window: one captioned row per field (the caption is the field's buddy and
// accessible name), the submit button below.
void layOutForm(QDialog* window, const QList<std::pair<QString, QWidget*>>& rows, QWidget* submit);

}  // namespace ui
