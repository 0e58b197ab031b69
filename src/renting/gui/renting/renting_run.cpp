#include "renting/renting_run.h"

#include <QPushButton>

#include "kernel/clock.h"
#include "ui/control_group.h"
#include "ui/message_box.h"

namespace renting {

RentingRun::RentingRun(int panel, QPushButton* button, QWidget* root, QStringList held, QObject* parent)
    : QObject(parent), panel_(panel), button_(button), root_(root), held_(std::move(held)) {
    held_.removeAll(button->objectName());
}

bool RentingRun::guardsLetRent(OrderReport* report) const {
    const SpendingVerdict verdict = judgeNewOrder(ledger_.guard, panel_, !report, report);
    if (verdict.kind != SpendingVerdict::Kind::Ask) return verdict.kind == SpendingVerdict::Kind::Go;
    if (ui::showMessage(verdict.text, ui::MsgIcon::Question, ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes)
        return false;
    ledger_.guard->goOnDespiteMisses(kernel::clock().now());  // only a guard asks
    return true;
}

void RentingRun::clicked(const std::function<std::optional<kernel::Work<void>>()>& makeRun) {
    if (running_) {
        stop();
        return;
    }
    if (!guardsLetRent()) return;
    if (std::optional<kernel::Work<void>> run = makeRun()) start(std::move(*run));
}

void RentingRun::clickedForOne(const std::function<std::optional<kernel::Work<void>>()>& makeRent,
                               const QStringList& alsoHeld) {
    if (busy() || !guardsLetRent()) return;
    std::optional<kernel::Work<void>> rent = makeRent();
    if (!rent) return;
    QStringList held = held_;
    if (button_) held << button_->objectName();
    for (const QString& name : alsoHeld)
        if (!held.contains(name)) held << name;
    ui::runWithControlsDisabled(tasks_, root_, held, std::move(*rent));
}

bool RentingRun::startOrder(kernel::Work<void> run, std::shared_ptr<OrderReport> report,
                            std::function<void()> ended) {
    if (running_) return false;
    if (!guardsLetRent(report.get())) {
        if (ended) ended();
        return true;
    }
    return start(std::move(run), std::move(ended));
}

bool RentingRun::start(kernel::Work<void> run, std::function<void()> ended) {
    if (running_) return false;
    running_ = true;
    ui::holdControls(root_, held_);
    if (button_) {
        caption_ = button_->text();
        button_->setText(kStopRentingCaption);
    }
    tasks_.start(std::move(run), [this, ended = std::move(ended)] {
        running_ = false;
        if (button_) button_->setText(caption_);
        ui::letGoOfControls(root_, held_);
        if (ended) ended();
    });
    return true;
}

void RentingRun::stop(std::function<void()> whenStopped) {
    tasks_.cancelAll();
    tasks_.whenIdle(whenStopped ? std::move(whenStopped) : [] {});
}

}  // namespace renting
