#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace app {

// "发现新版本": where to download the new version. Every way out of it ends the client.
class UpdaterWindow : public QDialog {
    Q_OBJECT
public:
    explicit UpdaterWindow(const QString& downloadPage, QWidget* parent = nullptr);

    QLineEdit* address;       // 编辑框1
    QPushButton* openButton;  // 按钮2
    QProgressBar* progress;   // 进度条1, never driven
    QStatusBar* status;       // 状态条1, never driven
};

}  // namespace app
