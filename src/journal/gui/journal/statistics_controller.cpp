#include "journal/statistics_controller.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "journal/rental_entry.h"
#include "journal/rental_journal.h"
#include "kernel/clock.h"
#include "ui/message_box.h"
#include "journal/statistics_page.h"

namespace journal {
namespace {
QStringList cellsOf(const StatisticsRow& row, const QString& knownName) {
    return {row.day.toString(Qt::ISODate),          projectCaption(row, knownName),
            QString::number(row.withCode),          QString::number(row.withoutCode),
            QString::number(row.total()),           codeRateText(row.withCode, row.total()),
            QString::number(row.unanswered)};
}
}  // namespace

StatisticsController::StatisticsController(journal::StatisticsPage* page, RentalJournal* journal,
                                           const QString& user, QObject* parent)
    : QObject(parent), page_(page), journal_(journal), user_(user) {
    page->date->setDate(kernel::clock().now().date());
    connect(page->byDate, &QPushButton::clicked, this, &StatisticsController::queryDate);
    connect(page->byId, &QPushButton::clicked, this, &StatisticsController::queryProject);
    connect(page->byDateAndId, &QPushButton::clicked, this, &StatisticsController::queryDateAndProject);
    connect(page->refresh, &QPushButton::clicked, this, &StatisticsController::refresh);
}

QString StatisticsController::knownName(const StatisticsRow& row) const {
    const bool lookUp = names_ && row.channel == 1 && row.projectName.trimmed().isEmpty();
    return lookUp ? names_(row.projectId) : QString();
}

void StatisticsController::queryDate() {
    if (page_) run(StatisticsQuery::day(page_->date->date()), false);
}

void StatisticsController::queryProject() {
    const QString project = typedProject();
    if (!project.isEmpty()) run(StatisticsQuery::project(project), false);
}

void StatisticsController::queryDateAndProject() {
    const QString project = typedProject();
    if (project.isEmpty() || !page_) return;
    const QDate day = page_->date->date();
    run({day, day, project}, false);
}

void StatisticsController::refresh() {
    run(StatisticsQuery::lastDays(kernel::clock().now().date(), kRefreshDays), true);
}

QString StatisticsController::typedProject() {
    if (!page_) return {};
    const QString project = bareProjectId(page_->projectFilter->text().trimmed());
    if (project.isEmpty()) ui::showMessage(QStringLiteral("请先输入项目ID。"));
    return project;
}

void StatisticsController::run(const StatisticsQuery& query, bool withChart) {
    if (!page_ || tasks_.running()) return;
    for (QPushButton* b : page_->buttons()) b->setEnabled(false);
    withChart_ = withChart;
    tasks_.start(kernel::answerTo(journal_->statistics(user_, query), QPointer<StatisticsController>(this),
                                  &StatisticsController::show));
}

void StatisticsController::show(const QList<StatisticsRow>& rows) {
    if (!page_) return;
    QList<QStringList> cells;
    cells.reserve(rows.size());
    for (const StatisticsRow& row : rows) cells.append(cellsOf(row, knownName(row)));
    page_->setRows(cells);
    if (withChart_) {
        QList<journal::ChartDay> days;
        for (const DayTotals& d : dailyTotals(rows, kernel::clock().now().date(), kChartDays))
            days.append({d.day.toString(QStringLiteral("MM-dd")), d.withCode, d.withoutCode});
        page_->setChart(days);
        const ProjectRates rates = bestAndWorstProjects(rows, kernel::clock().now().date());
        const auto caption = [this](const std::optional<StatisticsRow>& row) {
            return row ? projectCaption(*row, knownName(*row)) : QString();
        };
        page_->rateLine->setText(projectRatesLine(rates, caption(rates.best), caption(rates.worst)));
    }
    for (QPushButton* b : page_->buttons()) b->setEnabled(true);
    Q_EMIT shown();
}

}  // namespace journal
