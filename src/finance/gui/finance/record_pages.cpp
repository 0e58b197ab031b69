#include "finance/record_pages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "finance/record_wire.h"
#include "ui/record_view.h"
#include "ui/report_list.h"
#include "ui/widgets.h"

namespace finance {
namespace {
// A report view showing a new record model of `Record` through a sorting proxy.
template <typename Record>
ui::ReportView* makeRecordList(const QString& name, const QList<ui::Column>& columns,
                           typename ui::RecordModel<Record>::CellText cellText, ui::RecordModel<Record>** model,
                           QWidget* parent) {
    auto* view = new ui::ReportView(name, nullptr, parent);
    *model = new ui::RecordModel<Record>(columns, cellText, view);
    ui::showSorted(view, *model);
    return view;
}

// The list over the whole page, its export button below on the right.
QPushButton* withExport(QWidget* page, ui::ReportView* list) {
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(list, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    QPushButton* button = ui::makeExportButton(list, page);
    bottom->addWidget(button);
    layout->addLayout(bottom);
    return button;
}
}  // namespace

const PagedPageNames& PagedPageNames::sms() {
    static const PagedPageNames n{QStringLiteral("短信明细页"),
                                  QStringLiteral("超级列表框_短信明细"),
                                  QStringLiteral("透明标签30"),
                                  QStringLiteral("数量："),
                                  QStringLiteral("透明标签32"),
                                  QStringLiteral("透明标签33"),
                                  QStringLiteral("总消费："),
                                  QStringLiteral("透明标签34"),
                                  QStringLiteral("透明标签31"),
                                  QStringLiteral("ID/手机号："),
                                  QStringLiteral("编辑框_短信明细_搜索"),
                                  QStringLiteral("按钮_短信明细_搜索"),
                                  QStringLiteral("超级按钮_短信明细_刷新"),
                                  QStringLiteral("超级按钮_短信明细_首页"),
                                  QStringLiteral("超级按钮_短信明细_上一页"),
                                  QStringLiteral("超级按钮_短信明细_下一页"),
                                  QStringLiteral("超级按钮_短信明细_尾页"),
                                  QStringLiteral("透明标签_短信明细_页数")};
    return n;
}

const PagedPageNames& PagedPageNames::referral() {
    static const PagedPageNames n{QStringLiteral("推荐明细页"),
                                  QStringLiteral("超级列表框_推荐人明细"),
                                  QStringLiteral("透明标签2"),
                                  QStringLiteral("数量："),
                                  QStringLiteral("透明标签32_推荐人"),
                                  QStringLiteral("透明标签4"),
                                  QStringLiteral("推荐收入："),
                                  QStringLiteral("透明标签34_推荐人"),
                                  QStringLiteral("透明标签6"),
                                  QStringLiteral("ID："),
                                  QStringLiteral("编辑框_推荐人明细_搜索"),
                                  QStringLiteral("按钮_推荐人明细_搜索"),
                                  QStringLiteral("超级按钮_推荐人明细_刷新"),
                                  QStringLiteral("超级按钮_推荐人明细_首页"),
                                  QStringLiteral("超级按钮_推荐人明细_上一页"),
                                  QStringLiteral("超级按钮_推荐人明细_下一页"),
                                  QStringLiteral("超级按钮_推荐人明细_尾页"),
                                  QStringLiteral("透明标签_推荐人明细_页数")};
    return n;
}

QStringList PagedPageNames::actionControls() const {
    return {searchButton, refresh, first, previous, next, last};
}

PagedRecordPage::PagedRecordPage(const PagedPageNames& n, QWidget* parent) : QWidget(parent), names(n) {
    setObjectName(n.page);
    list = makeRecordList<finance::UsageRecord>(n.list,
                                                finance::usageColumns(),
                                                finance::usageCell, &records, this);
    list->setAccessibleName(n.list.section(QLatin1Char('_'), 1));
    count = ui::makeLabel(n.count, QStringLiteral("0"), this);
    total = ui::makeLabel(n.total, QStringLiteral("0"), this);
    auto* countCaption = ui::makeLabel(n.countCaption, n.countCaptionText, this);
    auto* totalCaption = ui::makeLabel(n.totalCaption, n.totalCaptionText, this);
    search = ui::makeEdit(n.search, this);
    // The search text goes into the request as typed: nothing that cuts its pair ("&") or breaks the
    // request line.
    search->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^&\\x{0}-\\x{1f}\\x{7f}]*")), search));
    auto* searchPrompt = ui::makeLabel(n.searchPrompt, n.searchPromptText, this, search);
    searchButton = ui::makeButton(n.searchButton, QStringLiteral("查询"), this);
    refreshButton = ui::makeButton(n.refresh, QStringLiteral(" 刷新 >"), this);
    firstButton = ui::makeButton(n.first, QStringLiteral("首页"), this);
    previousButton = ui::makeButton(n.previous, QStringLiteral("<< 上一页 "), this);
    nextButton = ui::makeButton(n.next, QStringLiteral(" 下一页 >>"), this);
    lastButton = ui::makeButton(n.last, QStringLiteral("尾页"), this);
    pageLabel = ui::makeLabel(n.pageLabel, QStringLiteral("0/0"), this);
    // A value label is read by its value ("31", "12.50", "1/2"); its caption says what the value is.
    count->setAccessibleDescription(n.countCaptionText);
    total->setAccessibleDescription(n.totalCaptionText);
    pageLabel->setAccessibleDescription(QStringLiteral("页数"));

    auto* top = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(countCaption), static_cast<QWidget*>(count),
                       static_cast<QWidget*>(totalCaption), static_cast<QWidget*>(total)})
        top->addWidget(w);
    top->addStretch();
    top->addWidget(searchPrompt);
    top->addWidget(search);
    top->addWidget(searchButton);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(refreshButton);
    exportButton = ui::makeExportButton(list, this);
    bottom->addWidget(exportButton);
    bottom->addStretch();
    for (QWidget* w : {static_cast<QWidget*>(firstButton), static_cast<QWidget*>(previousButton),
                       static_cast<QWidget*>(pageLabel), static_cast<QWidget*>(nextButton),
                       static_cast<QWidget*>(lastButton)})
        bottom->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(list, 1);
    layout->addLayout(bottom);
    ui::orderTabsAsLaidOut(this);
}

WithdrawalList::WithdrawalList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("提现记录页"));
    list = makeRecordList<finance::WithdrawalRecord>(
        QStringLiteral("超级列表框_提现明细"),
        finance::withdrawalColumns(),
        finance::withdrawalCell, &records, this);
    list->setAccessibleName(QStringLiteral("提现明细"));
    exportButton = withExport(this, list);
}

RechargeList::RechargeList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("充值记录页"));
    list = makeRecordList<finance::RechargeRecord>(
        QStringLiteral("超级列表框_充值记录"),
        finance::rechargeColumns(),
        finance::rechargeCell, &records, this);
    list->setAccessibleName(QStringLiteral("充值记录"));
    exportButton = withExport(this, list);
}

}  // namespace finance
