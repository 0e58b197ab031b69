#include "projects/project_list_page.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

#include "projects/project_items.h"
#include "ui/report_list.h"
#include "ui/widgets.h"

namespace projects {

const QStringList& ProjectListPage::actionControls() {
    static const QStringList names{QStringLiteral("超级按钮_我的收藏项目"), QStringLiteral("超级按钮_搜索"),
                                   QStringLiteral("超级按钮_刷新"),
                                   QStringLiteral("编辑框_项目列表_收短信_搜索项目")};
    return names;
}

ProjectListPage::ProjectListPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("项目列表页"));
    projects = new ui::ReportView(QStringLiteral("超级列表框_项目列表_收短信"), projectColumns(), true, this);
    projects->setAccessibleName(QStringLiteral("项目列表"));
    search = ui::makeEdit(QStringLiteral("编辑框_项目列表_收短信_搜索项目"), this);
    search->setAccessibleName(QStringLiteral("关键字搜索"));
    searchButton = ui::makeButton(QStringLiteral("超级按钮_搜索"), QStringLiteral("搜索"), this);
    ui::clickOnEnter(search, searchButton);
    refreshButton = ui::makeButton(QStringLiteral("超级按钮_刷新"), QStringLiteral("刷新"), this);
    favouritesButton =
        ui::makeButton(QStringLiteral("超级按钮_我的收藏项目"), QStringLiteral("我的收藏项目"), this);
    applyButton = ui::makeButton(QStringLiteral("超级按钮1"), QStringLiteral("申请项目"), this);
    status = ui::makeLabel(QStringLiteral("透明标签9"), QString(), this);
    busyBar = new QProgressBar(this);
    busyBar->setObjectName(QStringLiteral("进度条1"));
    busyBar->setRange(0, 120);
    busyBar->setTextVisible(false);
    busyBar->setVisible(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(search, 1);
    bar->addWidget(searchButton);
    bar->addWidget(refreshButton);
    bar->addWidget(favouritesButton);
    bar->addWidget(applyButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(status);
    layout->addWidget(busyBar);
    layout->addWidget(projects, 1);
}

}  // namespace projects
