#include "renting/session.h"

#include "journal/rental_journal.h"
#include "renting/counted_intent_log.h"
#include "renting/journal_intent_log.h"

namespace renting {

Session::Session(std::shared_ptr<journal::RentalJournal> journal, kernel::ClientSettings* settings,
                 QString user, SessionView view, QObject* parent)
    : QObject(parent),
      set_(new PanelSet(this)),
      guards_(new SpendingGuards(view.guardStatus, view.noticeLog, journal.get(), settings, user, this)),
      recorder_(new RentalRecorder(journal.get(), user, this)) {
    recorder_->setReportBox(view.noticeLog);
    // Every rent request is written down before it is sent; the guards count the requests as they are
    // written and are asked before each.
    std::shared_ptr<RentIntentLog> written;
    if (journal) written = std::make_shared<JournalIntentLog>(journal, user);
    ledger_ = {std::make_shared<CountedIntentLog>(written, guards_->guard()), guards_->guard()};
    guards_->onHeldBackLine([this](int panel, const QString& text) { tellHeldBack(panel, text); });
}

Session::~Session() = default;

std::vector<Panel*> Session::panels() const {
    std::vector<Panel*> live;
    for (const auto& [object, panel] : panels_)
        if (object) live.push_back(panel);
    return live;
}

void Session::tellHeldBack(int panel, const QString& text) {
    for (Panel* p : panels())
        if (p->panelNumber() == panel) p->logLine(text);
}

void Session::stopRenting(std::function<void()> whenAllStopped) {
    set_->stopRenting(std::move(whenAllStopped));
}

void Session::stopBackground() {
    set_->stopBackground();
}

void Session::close(std::function<void(const ClosingTally&)> done) {
    set_->close(std::move(done));
}

}  // namespace renting
