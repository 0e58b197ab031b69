#pragma once

#include <QDialog>

namespace ui {

// A window whose content is still to come: it opens with its name and caption so menus are complete.
class ShellWindow : public QDialog {
    Q_OBJECT
public:
    ShellWindow(const QString& objectName, const QString& caption, QWidget* parent = nullptr);
};

}  // namespace ui
