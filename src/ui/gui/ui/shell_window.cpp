#include "ui/shell_window.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ui {

ShellWindow::ShellWindow(const QString& objectName, const QString& caption, QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("该功能即将开放，敬请期待。"), this);
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
    resize(360, 200);
}

}  // namespace ui
