#include "app/updater_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

namespace app {

UpdaterWindow::UpdaterWindow(const QString& downloadPage, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("UpdaterWindow"));
    setWindowTitle(QStringLiteral("发现新版本"));
    address = new QLineEdit(downloadPage, this);
    address->setObjectName(QStringLiteral("编辑框1"));
    address->setReadOnly(true);
    auto* label = new QLabel(QStringLiteral("更新地址"), this);
    label->setObjectName(QStringLiteral("标签1"));
    label->setBuddy(address);
    openButton = new QPushButton(QStringLiteral("打开更新地址"), this);
    openButton->setObjectName(QStringLiteral("按钮2"));
    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("进度条1"));
    progress->setVisible(false);
    status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("状态条1"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(address, 0, 1);
    layout->addWidget(openButton, 1, 1);
    layout->addWidget(progress, 2, 0, 1, 2);
    layout->addWidget(status, 3, 0, 1, 2);
    resize(460, 140);
}

}  // namespace app
