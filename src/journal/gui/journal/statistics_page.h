#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

#include "journal/day_bar_chart.h"

namespace ui {
class ReportView;
}  // namespace ui

namespace journal {


// The "统计明细" page: a day and a project id to ask for, the counts per day and project, and beside
// them a bar chart of the last days.
class StatisticsPage : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsPage(QWidget* parent = nullptr);

    QLabel* dateLabel;         // 透明标签7
    QDateEdit* date;           // 日期框1
    QPushButton* byDate;       // 按钮3
    QLineEdit* projectFilter;  // 编辑框9
    QPushButton* byId;         // 按钮7
    QPushButton* byDateAndId;  // 按钮9
    QPushButton* refresh;      // 按钮5
    ui::ReportView* list;          // 超级列表框1
    DayBarChart* chart;        // 图表_回码统计
    QLabel* rateLine;          // 标签_回码率排名: the best and worst project of the last days

    QList<QPushButton*> buttons() const { return {byDate, byId, byDateAndId, refresh}; }
    // Rows of the list: 日期, 项目, 已回码数, 未回码数, 号码总数, 回码率, 未应答取号.
    void setRows(const QList<QStringList>& rows);
    void setChart(const QList<ChartDay>& days);
    // The chart's figures as shown, for tests: per day "caption:with:without".
    QStringList chartFigures() const;
};

}  // namespace journal
