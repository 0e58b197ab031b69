#pragma once

#include <QWidget>

#include "ui/record_model.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {
class ReportView;
}  // namespace ui

namespace docking {
struct DockingRecord;
}

namespace docking {

using DockingModel = ui::RecordModel<docking::DockingRecord>;

// The "专属对接" page: the user's own dockings, their search and the join box.
class MyDockingPage : public QWidget {
    Q_OBJECT
public:
    explicit MyDockingPage(QWidget* parent = nullptr);

    ui::ReportView* list;  // 超级列表框_专属列表
    DockingModel* records;
    QLineEdit* search;           // 编辑框_专属列表_搜索
    QPushButton* searchButton;   // 超级按钮_搜索1
    QPushButton* refreshButton;  // 超级按钮_专属_刷新
    QPushButton* deleteButton;   // 超级按钮_删除对接
    QPushButton* joinButton;     // 超级按钮_加入对接
    QGroupBox* joinBox;          // 分组框_加入对接
    QLineEdit* joinCode;         // 编辑框_加入对接
    QPushButton* confirmButton;  // 超级按钮_专属_确定
    QPushButton* cancelButton;   // 超级按钮_专属_取消

    // The controls a list load disables, and those a docking request disables.
    static const QStringList& loadControls();
    static const QStringList& requestControls();
};

// The "公开专属" page: the dockings merchants publish for everybody.
class PublicDockingPage : public QWidget {
    Q_OBJECT
public:
    explicit PublicDockingPage(QWidget* parent = nullptr);

    ui::ReportView* list;  // 超级列表框_公开专属列表 (status column hidden)
    DockingModel* records;
    QLineEdit* search;           // 编辑框_搜索
    QPushButton* searchButton;   // 超级按钮_公开专属_搜索
    QPushButton* refreshButton;  // 超级按钮_公开专属_刷新

    static const QStringList& loadControls();
    static const QStringList& requestControls();
};

}  // namespace docking
