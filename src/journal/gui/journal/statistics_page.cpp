#include "journal/statistics_page.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/report_list.h"
#include "ui/widgets.h"

namespace journal {
namespace {
const QString kWithCode = QStringLiteral("已回码数");
const QString kWithoutCode = QStringLiteral("未回码数");
}  // namespace

StatisticsPage::StatisticsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("统计明细页"));
    date = new QDateEdit(QDate::currentDate(), this);
    date->setObjectName(QStringLiteral("日期框1"));
    date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date->setCalendarPopup(true);
    dateLabel = ui::makeLabel(QStringLiteral("透明标签7"), QStringLiteral("日期："), this, date);
    byDate = ui::makeButton(QStringLiteral("按钮3"), QStringLiteral("按时间查询"), this);
    projectFilter = ui::makeEdit(QStringLiteral("编辑框9"), this);
    projectFilter->setAccessibleName(QStringLiteral("项目ID"));
    byId = ui::makeButton(QStringLiteral("按钮7"), QStringLiteral("按ID查询"), this);
    byDateAndId = ui::makeButton(QStringLiteral("按钮9"), QStringLiteral("按日期和ID搜索"), this);
    refresh = ui::makeButton(QStringLiteral("按钮5"), QStringLiteral("刷新"), this);

    list = new ui::ReportView(QStringLiteral("超级列表框1"),
                          {{QStringLiteral("日期"), 100, Qt::AlignLeft},
                           {QStringLiteral("项目"), 220, Qt::AlignLeft},
                           {kWithCode, 80, Qt::AlignRight},
                           {kWithoutCode, 80, Qt::AlignRight},
                           {QStringLiteral("号码总数"), 80, Qt::AlignRight},
                           {QStringLiteral("回码率"), 70, Qt::AlignRight},
                           {QStringLiteral("未应答取号"), 90, Qt::AlignRight}},
                          false, this);
    list->setAccessibleName(QStringLiteral("统计明细"));

    chart = new DayBarChart(QStringLiteral("近14天回码统计"), kWithCode, kWithoutCode, this);
    chart->setObjectName(QStringLiteral("图表_回码统计"));
    // Under the list at the page's full width, so the dates of 14 days read whole beside each other.
    chart->setMinimumHeight(260);
    rateLine = new QLabel(this);
    rateLine->setObjectName(QStringLiteral("标签_回码率排名"));
    rateLine->setWordWrap(true);
    rateLine->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* controls = new QHBoxLayout;
    controls->addWidget(dateLabel);
    controls->addWidget(date);
    controls->addWidget(byDate);
    controls->addSpacing(12);
    controls->addWidget(projectFilter);
    controls->addWidget(byId);
    controls->addWidget(byDateAndId);
    controls->addWidget(refresh);
    controls->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(list, 1);
    layout->addWidget(chart, 1);
    layout->addWidget(rateLine);
    ui::orderTabsAsLaidOut(this);
    setChart({});
}

void StatisticsPage::setRows(const QList<QStringList>& rows) {
    list->reportModel()->clear();
    list->reportModel()->appendRows(rows);
}

void StatisticsPage::setChart(const QList<ChartDay>& days) {
    chart->setDays(days);
}

QStringList StatisticsPage::chartFigures() const {
    QStringList figures;
    for (const ChartDay& d : chart->days())
        figures.append(QStringLiteral("%1:%2:%3").arg(d.caption).arg(d.withCode).arg(d.withoutCode));
    return figures;
}

}  // namespace journal
