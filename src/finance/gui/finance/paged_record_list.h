#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "finance/paging.h"
#include "kernel/platform_access.h"
#include "ui/latest_fetch.h"

class QProgressBar;

namespace finance {
class PagedRecordPage;
}  // namespace finance

namespace finance {

// One paged record list (SMS details or referral reward details): load, search, first, previous, next
// and last run the same steps; the page, its endpoints and the shared search mode are passed in.
//
// The request is a workflow; its answer fills the list and the labels on the GUI thread. The six
// buttons stay disabled from the start of an action until its answer is in. A load started while an
// action is still waiting (a tab change) supersedes it: the earlier answer is dropped.
class PagedRecordList : public QObject {
    Q_OBJECT
public:
    PagedRecordList(finance::PagedRecordPage* page, PagedEndpoints endpoints,
                    std::shared_ptr<SearchMode> searchMode, kernel::PlatformAccess access,
                    QProgressBar* busyBar, QObject* parent);

    void run(PageAction action);
    bool loading() const { return fetch_.pending(); }

private:
    void setButtonsEnabled(bool enabled);
    void apply(PageAction action, const PageOutcome& outcome);

    QPointer<finance::PagedRecordPage> page_;
    PagedEndpoints endpoints_;
    std::shared_ptr<SearchMode> searchMode_;
    kernel::PlatformAccess access_;
    QPointer<QProgressBar> busyBar_;
    ui::LatestFetch fetch_{this};
};

}  // namespace finance
