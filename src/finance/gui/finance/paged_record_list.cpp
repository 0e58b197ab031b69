#include "finance/paged_record_list.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "ui/busy_bar.h"
#include "ui/control_group.h"
#include "ui/message_box.h"
#include "finance/record_pages.h"

namespace finance {

PagedRecordList::PagedRecordList(finance::PagedRecordPage* page, PagedEndpoints endpoints,
                                 std::shared_ptr<SearchMode> searchMode, kernel::PlatformAccess access,
                                 QProgressBar* busyBar, QObject* parent)
    : QObject(parent),
      page_(page),
      endpoints_(std::move(endpoints)),
      searchMode_(std::move(searchMode)),
      access_(std::move(access)),
      busyBar_(busyBar) {
    const std::pair<QPushButton*, PageAction> buttons[] = {
        {page->searchButton, PageAction::Search}, {page->refreshButton, PageAction::Load},
        {page->firstButton, PageAction::First},   {page->previousButton, PageAction::Previous},
        {page->nextButton, PageAction::Next},     {page->lastButton, PageAction::Last}};
    for (const auto& [button, action] : buttons)
        connect(button, &QPushButton::clicked, this, [this, action = action] { run(action); });
}

void PagedRecordList::setButtonsEnabled(bool enabled) {
    ui::setControlsEnabled(page_, page_->names.actionControls(), enabled);
}

void PagedRecordList::run(PageAction action) {
    if (!page_) return;
    setButtonsEnabled(false);
    const PagePlan plan = planPage(action, page_->pageLabel->text());
    if (!plan.refusal.isEmpty()) {
        ui::showMessage(plan.refusal, ui::MsgIcon::Question);
        if (page_ && !fetch_.pending()) setButtonsEnabled(true);
        return;
    }
    if (action == PageAction::Load) {
        page_->search->clear();
        searchMode_->on = false;
    }
    const bool searching = action == PageAction::Search || searchMode_->on;
    const std::optional<QString> url =
        pagedUrl(access_, endpoints_, searching, page_->search->text(), plan.page);
    if (!url) {
        ui::showMessage(recordSearchRefusal(page_->search->text()).value_or(QString()), ui::MsgIcon::Question);
        if (page_ && !fetch_.pending()) setButtonsEnabled(true);
        return;
    }
    if (plan.label) page_->pageLabel->setText(*plan.label);
    page_->records->clear();
    ui::flashBusyBar(busyBar_);
    fetch_.start<PageOutcome>(
        *url, [action, plan](const QString& body) { return pageOutcome(action, plan, body); },
        [this, action](const PageOutcome& outcome) { apply(action, outcome); });
}

void PagedRecordList::apply(PageAction action, const PageOutcome& outcome) {
    if (!page_) return;
    page_->records->append(outcome.records);
    if (outcome.count) page_->count->setText(*outcome.count);
    if (outcome.total) page_->total->setText(*outcome.total);
    if (outcome.pageLabel) page_->pageLabel->setText(*outcome.pageLabel);
    if (action == PageAction::Search && outcome.found) searchMode_->on = true;
    setButtonsEnabled(true);
}

}  // namespace finance
