#include "renting/renting_run.h"

#include <QPushButton>

#include "ui/control_group.h"

namespace renting {

RentingRun::RentingRun(QPushButton* button, QWidget* root, QStringList held, QObject* parent)
    : QObject(parent), button_(button), root_(root), held_(std::move(held)) {
    held_.removeAll(button->objectName());
}

void RentingRun::clicked(const std::function<std::optional<kernel::Work<void>>()>& makeRun) {
    if (running_) {
        stop();
        return;
    }
    if (std::optional<kernel::Work<void>> run = makeRun()) start(std::move(*run));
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
