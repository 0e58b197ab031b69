#include "renting/spending_guard.h"

#include <QStringList>

#include "kernel/clock.h"
#include "renting/order_report.h"

namespace renting {
SpendingVerdict judgeNewOrder(const std::shared_ptr<SpendingGuard>& guard, int panel, bool byUser,
                              OrderReport* report) {
    if (!guard) return {};
    const QDateTime now = kernel::clock().now();
    const SpendingVerdict verdict = guard->judge({now, byUser, false}, now);
    if (verdict.kind == SpendingVerdict::Kind::Refuse) {
        if (report)
            report->ended(OrderReport::End::HeldBack, verdict.text);
        else
            guard->tellHeldBack(panel, verdict.text);
    }
    return verdict;
}

QString spendingRefusal(const SpendingLimits& limits, const SpendingFigures& figures) {
    if (limits.dailyRentals > 0 && figures.rentedToday >= limits.dailyRentals)
        return QStringLiteral("已达到消费保护：今日已取号%1个（上限%2）。")
            .arg(figures.rentedToday)
            .arg(limits.dailyRentals);
    if (belowFloor(limits, figures))
        return QStringLiteral("已达到消费保护：余额%1元，低于%2元。")
            .arg(balanceText(*figures.balanceFen), fenText(limits.balanceFloorFen));
    if (limits.consecutiveMisses > 0 && figures.misses >= limits.consecutiveMisses)
        return QStringLiteral("已达到消费保护：已连续%1个号码未收到短信（上限%2）。")
            .arg(figures.misses)
            .arg(limits.consecutiveMisses);
    return {};
}

QString missesQuestion(int misses) {
    return QStringLiteral("已连续%1个号码未收到短信，仍要继续取号吗？").arg(misses);
}

bool belowFloor(const SpendingLimits& limits, const SpendingFigures& figures) {
    return limits.balanceFloorFen > 0 && figures.balanceFen && *figures.balanceFen < limits.balanceFloorFen;
}

QString spendingStatusText(const SpendingLimits& limits, const SpendingFigures& figures) {
    if (!limits.any()) return {};
    QString text = QStringLiteral("消费保护：今日 %1").arg(figures.rentedToday);
    if (limits.dailyRentals > 0) text += QStringLiteral("/%1").arg(limits.dailyRentals);
    if (limits.consecutiveMisses > 0)
        text += QStringLiteral("，连续未回码 %1/%2").arg(figures.misses).arg(limits.consecutiveMisses);
    if (belowFloor(limits, figures))
        text += QStringLiteral("，余额低于%1元，已停止取号").arg(fenText(limits.balanceFloorFen));
    return text;
}

QString lowBalanceNotice(qint64 balanceFen, qint64 floorFen) {
    return QStringLiteral("余额%1元，低于消费保护设定的%2元，已停止取号。").arg(balanceText(balanceFen), fenText(floorFen));
}

void SpendingGuard::setLimits(const SpendingLimits& limits) {
    {
        std::lock_guard lock(mutex_);
        limits_ = limits;
        // A lower limit may stop renting at once: runs under way end, the next click asks.
        stoppedAt_ = QDateTime();
        noteStop(kernel::clock().now());
        // A floor changed: the notice may be due again at the next balance seen.
        lowBalanceTold_ = false;
    }
    changed();
}

SpendingLimits SpendingGuard::limits() const {
    std::lock_guard lock(mutex_);
    return limits_;
}

void SpendingGuard::seed(const QDate& day, int rentedToday, int misses) {
    {
        std::lock_guard lock(mutex_);
        if (!day_.isValid()) day_ = day;
        if (day_ == day) rentedToday_ += rentedToday;
        seededMisses_ = misses;
        noteStop(kernel::clock().now());
    }
    changed();
}

bool SpendingGuard::setBalance(std::optional<qint64> fen) {
    bool due = false;
    {
        std::lock_guard lock(mutex_);
        balanceFen_ = fen;
        const bool below = belowFloor(limits_, {0, 0, balanceFen_});
        due = below && !lowBalanceTold_;
        // Told once while it stays low; a balance back at or above the floor makes the next fall told.
        if (fen) lowBalanceTold_ = below;
    }
    changed();
    return due;
}

SpendingVerdict SpendingGuard::judge(const RentOrder& order, const QDateTime& now) const {
    std::lock_guard lock(mutex_);
    SpendingFigures f = figuresOf(now.date());
    // The request judged is not one of those already rented.
    if (order.counted) f.rentedToday = qMax(0, f.rentedToday - 1);
    const QString refusal = spendingRefusal(limits_, f);
    if (refusal.isEmpty()) return {};
    const bool stoppedByMisses = spendingRefusal(limits_, {0, f.misses, std::nullopt}) == refusal;
    // Renting stopped by the misses goes on only when the user says so: a run started after the stop
    // (or in its very millisecond) asks first; the runs that were under way when it came end.
    if (stoppedByMisses && order.byUser && order.orderedAt.isValid() && stoppedAt_.isValid() &&
        order.orderedAt >= stoppedAt_)
        return {SpendingVerdict::Kind::Ask, missesQuestion(f.misses)};
    return {SpendingVerdict::Kind::Refuse, refusal};
}

void SpendingGuard::tellHeldBack(int panel, const QString& text) {
    std::function<void(int, const QString&)> listener;
    {
        std::lock_guard lock(mutex_);
        listener = heldBackListener_;
    }
    if (listener) listener(panel, text);
}

void SpendingGuard::onHeldBack(std::function<void(int panel, const QString& text)> listener) {
    std::lock_guard lock(mutex_);
    heldBackListener_ = std::move(listener);
}

void SpendingGuard::rentCounted(const QDate& sentDay) {
    {
        std::lock_guard lock(mutex_);
        if (day_ != sentDay) {
            // A new day starts its count at nothing.
            day_ = sentDay;
            rentedToday_ = 0;
        }
        ++rentedToday_;
    }
    changed();
}

void SpendingGuard::rentUncounted(const QDate& sentDay) {
    {
        std::lock_guard lock(mutex_);
        if (day_ == sentDay && rentedToday_ > 0) --rentedToday_;
    }
    changed();
}

void SpendingGuard::rentalMissed(const QDateTime& at) {
    {
        std::lock_guard lock(mutex_);
        ++liveMisses_;
        noteStop(at);
    }
    changed();
}

void SpendingGuard::smsArrived() {
    {
        std::lock_guard lock(mutex_);
        restartStreak();
    }
    changed();
}

void SpendingGuard::goOnDespiteMisses(const QDateTime& at) {
    {
        std::lock_guard lock(mutex_);
        restartStreak();
        wentOnAt_ = at;
    }
    changed();
}

QDateTime SpendingGuard::wentOnAt() const {
    std::lock_guard lock(mutex_);
    return wentOnAt_;
}

void SpendingGuard::restartStreak() {
    liveMisses_ = 0;
    streakRestarted_ = true;
    stoppedAt_ = QDateTime();
}

SpendingFigures SpendingGuard::figures(const QDate& today) const {
    std::lock_guard lock(mutex_);
    return figuresOf(today);
}

SpendingFigures SpendingGuard::figuresOf(const QDate& today) const {
    return {day_ == today ? rentedToday_ : 0, streak(), balanceFen_};
}

int SpendingGuard::streak() const {
    return (streakRestarted_ ? 0 : seededMisses_) + liveMisses_;
}

void SpendingGuard::noteStop(const QDateTime& at) {
    if (limits_.consecutiveMisses > 0 && streak() >= limits_.consecutiveMisses && !stoppedAt_.isValid())
        stoppedAt_ = at;
}

void SpendingGuard::onChange(std::function<void()> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void SpendingGuard::changed() {
    std::function<void()> listener;
    {
        std::lock_guard lock(mutex_);
        listener = listener_;
    }
    if (listener) listener();
}

}  // namespace renting
