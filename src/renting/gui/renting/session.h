#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "renting/closing_tally.h"
#include "renting/ledger.h"
#include "renting/panel.h"
#include "renting/panel_set.h"
#include "renting/rental_recorder.h"
#include "renting/spending_guards.h"

class QLabel;
class QPlainTextEdit;

namespace journal {
class RentalJournal;
}
namespace kernel {
class ClientSettings;
}  // namespace kernel

namespace renting {

// What a login's session shows its state in: the status bar's guard piece, and the log box a low-balance
// notice falls back to and recovery's line goes to.
struct SessionView {
    QLabel* guardStatus = nullptr;
    QPlainTextEdit* noticeLog = nullptr;
};

// The renting of one login, made by the composition root when the main window opens and gone with it:
// its panels (each added once, in closing order), its ledger (the rent intents written into the journal,
// counted by the spending guards that judge every rent), the guards themselves, the recorder that keeps
// the journal in step with every panel's list and brings back what a crash left, and the ends of the
// session (stopping every run, closing's give-back). Nothing outside walks a list of panels: whatever
// must reach every panel goes through here. GUI thread; the ledger is handed to the workflows by value.
class Session : public QObject {
    Q_OBJECT
public:
    Session(std::shared_ptr<journal::RentalJournal> journal, kernel::ClientSettings* settings, QString user,
            SessionView view, QObject* parent);
    ~Session() override;

    // Adds a panel: `P` is a QObject and a Panel whose `rows()` is its keyed row list and whose
    // `journalFollowing()` says how its rows come back after a crash. From now on its rents are written
    // down and guarded in this session's ledger, its rows are journaled and followed by the guards, and
    // closing gives its list back in the order the panels were added.
    template <typename P>
    void add(P* panel);

    const Ledger& ledger() const { return ledger_; }
    SpendingGuards* guards() const { return guards_; }
    RentalRecorder* recorder() const { return recorder_; }
    // Brings back what the previous run left rented (once; the first activation of the window).
    void recover() { recorder_->recover(); }
    // Every panel, in the order they were added (GUI thread).
    std::vector<Panel*> panels() const;

    // Stops every panel's renting (each after its request in flight); `whenAllStopped` runs once all
    // have ended.
    void stopRenting(std::function<void()> whenAllStopped);
    // Ends every panel's endless loops at once.
    void stopBackground();
    // Closing: every run stopped first, then every list given back in order with one tally; `done` runs
    // with the tally once the last give-back settled. Nothing waits for a person meanwhile.
    void close(std::function<void(const ClosingTally&)> done);

private:
    void tellHeldBack(int panel, const QString& text);

    PanelSet* set_;
    SpendingGuards* guards_;
    RentalRecorder* recorder_;
    Ledger ledger_;
    std::vector<std::pair<QPointer<QObject>, Panel*>> panels_;
};

template <typename P>
void Session::add(P* panel) {
    panel->keepIn(ledger_);
    set_->add(panel);
    panels_.emplace_back(QPointer<QObject>(panel), panel);
    guards_->follow(panel->rows());
    recorder_->follow(panel->rows(), panel->panelNumber(), panel->journalFollowing());
}

}  // namespace renting
