#pragma once

#include <functional>

#include <QObject>
#include <QPointer>

#include "journal/statistics.h"
#include "kernel/tasks.h"

namespace journal {
class StatisticsPage;
}  // namespace journal

namespace journal {

class RentalJournal;

// The behaviour of the "统计明细" page: each button asks the journal for its counts off the GUI thread
// and fills the list when they come back; "刷新" also redraws the chart of the last 14 days and names
// the projects with the best and the worst code rate of the last 7.
class StatisticsController : public QObject {
    Q_OBJECT
public:
    static constexpr int kRefreshDays = 30;
    static constexpr int kChartDays = 14;

    StatisticsController(journal::StatisticsPage* page, RentalJournal* journal, const QString& user,
                         QObject* parent = nullptr);

    // Where a channel-1 row recorded without a project name finds one (the catalogue); none by default.
    using ProjectNames = std::function<QString(const QString& projectId)>;
    void setProjectNames(ProjectNames names) { names_ = std::move(names); }

    void queryDate();
    void queryProject();
    void queryDateAndProject();
    void refresh();

Q_SIGNALS:
    // A query's rows are on the page.
    void shown();

private:
    // The bare project id typed in the box; empty after telling the user to type one.
    QString typedProject();
    void run(const StatisticsQuery& query, bool withChart);
    void show(const QList<StatisticsRow>& rows);
    // The catalogue's name of a channel-1 project recorded without one; empty otherwise.
    QString knownName(const StatisticsRow& row) const;

    QPointer<journal::StatisticsPage> page_;
    RentalJournal* journal_;
    QString user_;
    bool withChart_ = false;
    ProjectNames names_;
    kernel::Tasks tasks_{this};
};

}  // namespace journal
