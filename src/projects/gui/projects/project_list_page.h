#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace ui {
class ReportView;
}  // namespace ui

namespace projects {


// The "项目列表" page: the platform's catalogue with a favourite tick per row.
class ProjectListPage : public QWidget {
    Q_OBJECT
public:
    explicit ProjectListPage(QWidget* parent = nullptr);

    ui::ReportView* projects;           // 超级列表框_项目列表_收短信
    QLineEdit* search;              // 编辑框_项目列表_收短信_搜索项目
    QPushButton* searchButton;      // 超级按钮_搜索
    QPushButton* refreshButton;     // 超级按钮_刷新
    QPushButton* favouritesButton;  // 超级按钮_我的收藏项目
    QPushButton* applyButton;       // 超级按钮1
    QLabel* status;                 // 透明标签9
    QProgressBar* busyBar;          // 进度条1

    // The four controls a catalogue operation disables, in their order.
    static const QStringList& actionControls();
};

}  // namespace projects
