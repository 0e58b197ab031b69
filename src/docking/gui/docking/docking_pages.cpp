#include "docking/docking_pages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "docking/docking_wire.h"
#include "ui/record_view.h"
#include "ui/report_list.h"
#include "ui/widgets.h"

namespace docking {
namespace {
QString dockingText(const docking::DockingRecord& record, int column, int) {
    return docking::dockingCell(record, column);
}

ui::ReportView* makeDockingList(const QString& name, DockingList which, DockingModel** model,
                                QWidget* parent) {
    auto* view = new ui::ReportView(name, nullptr, parent);
    *model = new DockingModel(dockingColumns(which), dockingText, view);
    ui::showSorted(view, *model);
    return view;
}

QHBoxLayout* searchBar(QLineEdit* search, const QList<QPushButton*>& buttons) {
    auto* bar = new QHBoxLayout;
    bar->addWidget(search, 1);
    for (QPushButton* b : buttons) bar->addWidget(b);
    return bar;
}
}  // namespace

MyDockingPage::MyDockingPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("专属对接页"));
    list = makeDockingList(QStringLiteral("超级列表框_专属列表"), DockingList::Mine, &records, this);
    list->setAccessibleName(QStringLiteral("专属对接列表"));
    search = ui::makeEdit(QStringLiteral("编辑框_专属列表_搜索"), this);
    searchButton = ui::makeButton(QStringLiteral("超级按钮_搜索1"), QStringLiteral("搜索"), this);
    refreshButton = ui::makeButton(QStringLiteral("超级按钮_专属_刷新"), QStringLiteral("刷新"), this);
    deleteButton = ui::makeButton(QStringLiteral("超级按钮_删除对接"), QStringLiteral("删除对接"), this);
    joinButton = ui::makeButton(QStringLiteral("超级按钮_加入对接"), QStringLiteral("加入对接"), this);

    joinBox = new QGroupBox(this);
    joinBox->setObjectName(QStringLiteral("分组框_加入对接"));
    joinBox->setAccessibleName(QStringLiteral("加入对接"));
    joinCode = ui::makeEdit(QStringLiteral("编辑框_加入对接"), joinBox);
    // The code goes into the request as typed: nothing that cuts its pair ("&") or breaks the request
    // line. Spaces around it are trimmed before the check.
    joinCode->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^&\\x{0}-\\x{1f}\\x{7f}]*")), joinCode));
    auto* prompt =
        ui::makeLabel(QStringLiteral("标签_加入对接"), QStringLiteral("请输入卡商的对接码："), joinBox, joinCode);
    confirmButton = ui::makeButton(QStringLiteral("超级按钮_专属_确定"), QStringLiteral("确定"), joinBox);
    cancelButton = ui::makeButton(QStringLiteral("超级按钮_专属_取消"), QStringLiteral("取消"), joinBox);
    auto* notes = new QGroupBox(joinBox);
    notes->setObjectName(QStringLiteral("分组框5"));
    notes->setAccessibleName(QStringLiteral("对接说明"));
    auto* notesLayout = new QVBoxLayout(notes);
    const QList<std::pair<QString, QString>> explanations{
        {QStringLiteral("标签5"),
         QStringLiteral("1、用户要和卡商对接时请与卡商联系，双方协定价格后由卡商建立对接项。")},
        {QStringLiteral("标签2"), QStringLiteral("2、卡商将对接码发给用户，由用户加入专属对接。")},
        {QStringLiteral("标签3"), QStringLiteral("3、加入对接后用户该项目的号码只能获取指定卡商")},
        {QStringLiteral("标签4"), QStringLiteral("4、同个项目存在多个对接时，随机获取指定的对接")}};
    for (const auto& [name, text] : explanations) notesLayout->addWidget(ui::makeLabel(name, text, notes));
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(prompt);
    codeRow->addWidget(joinCode, 1);
    codeRow->addWidget(confirmButton);
    codeRow->addWidget(cancelButton);
    auto* boxLayout = new QVBoxLayout(joinBox);
    boxLayout->addLayout(codeRow);
    boxLayout->addWidget(notes);
    joinBox->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchBar(search, {searchButton, refreshButton, deleteButton, joinButton}));
    layout->addWidget(joinBox);
    layout->addWidget(list, 1);
}

const QStringList& MyDockingPage::loadControls() {
    static const QStringList names{QStringLiteral("超级按钮_搜索1"), QStringLiteral("超级按钮_专属_刷新")};
    return names;
}

const QStringList& MyDockingPage::requestControls() {
    static const QStringList names{QStringLiteral("超级按钮_搜索1"),     QStringLiteral("超级按钮_专属_刷新"),
                                   QStringLiteral("超级按钮_删除对接"),  QStringLiteral("超级按钮_加入对接"),
                                   QStringLiteral("超级按钮_专属_确定"), QStringLiteral("超级按钮_专属_取消"),
                                   QStringLiteral("超级列表框_专属列表")};
    return names;
}

PublicDockingPage::PublicDockingPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("公开专属页"));
    list = makeDockingList(QStringLiteral("超级列表框_公开专属列表"), DockingList::Public, &records, this);
    list->setAccessibleName(QStringLiteral("公开专属列表"));
    search = ui::makeEdit(QStringLiteral("编辑框_搜索"), this);
    searchButton = ui::makeButton(QStringLiteral("超级按钮_公开专属_搜索"), QStringLiteral("搜索"), this);
    refreshButton = ui::makeButton(QStringLiteral("超级按钮_公开专属_刷新"), QStringLiteral("刷新"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchBar(search, {searchButton, refreshButton}));
    layout->addWidget(list, 1);
}

const QStringList& PublicDockingPage::loadControls() {
    static const QStringList names{QStringLiteral("超级按钮_公开专属_搜索"),
                                   QStringLiteral("超级按钮_公开专属_刷新")};
    return names;
}

const QStringList& PublicDockingPage::requestControls() {
    static const QStringList names{QStringLiteral("超级按钮_公开专属_搜索"),
                                   QStringLiteral("超级按钮_公开专属_刷新"),
                                   QStringLiteral("超级列表框_公开专属列表")};
    return names;
}

}  // namespace docking
