#include "ui/statistics_page.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "ui/report_list.h"
#include "ui/widgets.h"

namespace ui {
namespace {
// Both captions serve as list headings and as names passed to the chart, so a change here reaches
// both.
const QString kWithCode = QStringLiteral("已回码数");
const QString kWithoutCode = QStringLiteral("未回码数");
}  // namespace

StatisticsPage::StatisticsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("统计明细页"));
    date = new QDateEdit(QDate::currentDate(), this);
    date->setObjectName(QStringLiteral("日期框1"));
    date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date->setCalendarPopup(true);
    dateLabel = makeLabel(QStringLiteral("透明标签7"), QStringLiteral("日期："), this, date);
    byDate = makeButton(QStringLiteral("按钮3"), QStringLiteral("按时间查询"), this);
    projectFilter = makeEdit(QStringLiteral("编辑框9"), this);
    projectFilter->setAccessibleName(QStringLiteral("项目ID"));
    byId = makeButton(QStringLiteral("按钮7"), QStringLiteral("按ID查询"), this);
    byDateAndId = makeButton(QStringLiteral("按钮9"), QStringLiteral("按日期和ID搜索"), this);
    refresh = makeButton(QStringLiteral("按钮5"), QStringLiteral("刷新"), this);

    list = new ReportView(QStringLiteral("超级列表框1"),
                          {{QStringLiteral("日期"), 100, Qt::AlignLeft},
                           {QStringLiteral("项目"), 220, Qt::AlignLeft},
                           {kWithCode, 80, Qt::AlignRight},
                           {kWithoutCode, 80, Qt::AlignRight},
                           {QStringLiteral("号码总数"), 80, Qt::AlignRight}},
                          false, this);
    list->setAccessibleName(QStringLiteral("统计明细"));

    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("近14天回码统计"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    chartView = new QChartView(chart, this);
    chartView->setObjectName(QStringLiteral("图表_回码统计"));
    chartView->setAccessibleName(chart->title());
    chartView->setRenderHint(QPainter::Antialiasing);
    // Under the list at the page's full width, so the dates of 14 days read whole beside each other.
    chartView->setMinimumHeight(260);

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
    layout->addWidget(chartView, 1);
    orderTabsAsLaidOut(this);
    setChart({});
}

void StatisticsPage::setRows(const QList<QStringList>& rows) {
    // Clearing first makes the call a replacement, so an empty `rows` leaves an empty list.
    list->reportModel()->clear();
    list->reportModel()->appendRows(rows);
}

void StatisticsPage::setChart(const QList<ChartDay>& days) {
    QChart* chart = chartView->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    auto* withCode = new QBarSet(kWithCode);
    auto* withoutCode = new QBarSet(kWithoutCode);
    withCode->setColor(QColor(0x3a, 0x9a, 0x5b));
    withoutCode->setColor(QColor(0xd0, 0x7a, 0x3a));
    QStringList captions;
    int highest = 0;
    for (const ChartDay& day : days) {
        captions.append(day.caption);
        withCode->append(day.withCode);
        withoutCode->append(day.withoutCode);
        highest = std::max({highest, day.withCode, day.withoutCode});
    }
    auto* series = new QBarSeries;
    series->append(withCode);
    series->append(withoutCode);
    chart->addSeries(series);

    auto* x = new QBarCategoryAxis;
    x->append(captions);
    x->setLabelsAngle(0);
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%d"));
    // Whole numbers only: the top is rounded up to a multiple of the tick step.
    const int ticks = 5;
    const int step = std::max(1, (highest + ticks - 2) / (ticks - 1));
    y->setRange(0, step * (ticks - 1));
    y->setTickCount(ticks);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

QStringList StatisticsPage::chartFigures() const {
    QStringList figures;
    const auto series = chartView->chart()->series();
    auto* bars = series.isEmpty() ? nullptr : qobject_cast<QBarSeries*>(series.first());
    if (!bars || bars->count() != 2) return figures;
    auto* x = qobject_cast<QBarCategoryAxis*>(chartView->chart()->axes(Qt::Horizontal).value(0));
    const QStringList captions = x ? x->categories() : QStringList();
    for (int i = 0; i < captions.size(); ++i)
        figures.append(QStringLiteral("%1:%2:%3")
                           .arg(captions[i])
                           .arg(bars->barSets()[0]->at(i))
                           .arg(bars->barSets()[1]->at(i)));
    return figures;
}

}  // namespace ui
