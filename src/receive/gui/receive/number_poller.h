#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>

#include "kernel/tasks.h"
#include "receive/channel23_wire.h"
#include "receive/receive_channel.h"

namespace receive {

// One rent-again request of the re-use step: its outcome and the number it brought.
struct ReuseReply {
    ReuseOutcome outcome = ReuseOutcome::Failed;
    QString number;
    bool lost = false;  // no whole answer came: the platform may have rented a number all the same
    bool heldBack = false;  // a spending guard kept the request from going out
};

// Where the channels' pollers differ: which records they watch, how they fetch, how they rent a number
// again after its SMS, and their pacing. The functions are called on the I/O thread; the requests are
// workflows that own what they need.
struct PollRules {
    std::function<bool(const Rental&)> watches;
    // GET of a fetch URL; "" when nothing came back.
    std::function<kernel::Work<QString>(QString url)> fetch;
    // The rent-again request of a record, "" when its values would bend the request (the re-use fails
    // without a request), how it is sent, and how its answer reads. The poller sends it through
    // renting::requestRent, uncut (its answer may carry a charged number).
    std::function<QString(const Rental&)> rentAgainUrl;
    renting::Transport rentAgainTransport;
    std::function<ReuseReply(const net::TextAnswer&)> readRentAgain;
    int reuseAttempts = 20;
    int reusePauseMs = 500;
    int passPauseMs = 1500;
};

// Channel 1: projects from 1000 up, requests through the client's request object (15000 ms), re-use
// by the "|" reply of "/yh_qh/" at `rentAddress`.
PollRules channel1PollRules(const kernel::PlatformAccess& access, const QString& rentAddress);

// What a poller needs: its channel (records, release request, access), its rules, the fetch address and
// where the code-extraction rules are stored.
struct PollerSetup {
    ReceiveChannel channel;
    PollRules rules;
    QString fetchAddress;  // "/yh_qm/"
    QString storeDir;
};

// Walks the records pass after pass: counts the fetches of every watched number, takes the SMS when it
// arrives and cuts the code out of it, gives a number back after ten minutes without SMS and, in
// multiple-receive mode, rents a number again after its SMS. It is one endless workflow: it reads the
// records on the GUI thread before each step, by key, and posts every change to the list; a record
// removed meanwhile is skipped. It never touches a widget: the SMS log and the code alert follow its
// signals, emitted on the GUI thread.
class NumberPoller : public QObject {
    Q_OBJECT
public:
    explicit NumberPoller(PollerSetup setup, QObject* parent = nullptr);
    ~NumberPoller() override;
    void start();
    // Ends the loop at once; a rent-again request in flight still runs to its answer, which is applied.
    void stop();
    // The multiple-receive switch; any thread.
    void setMultipleReceive(bool on) { *multipleReceive_ = on; }
    // The session's ledger, for the rent-again of every pass started from now on.
    void keepIn(const renting::Ledger& ledger) { setup_.channel.ledger = ledger; }

Q_SIGNALS:
    void smsArrived(int rowNumber, const QString& number, const QString& sms, bool multipleReceive);
    void codeArrived(const QString& number, const QString& code);

private:
    PollerSetup setup_;
    const std::shared_ptr<std::atomic<bool>> multipleReceive_ = std::make_shared<std::atomic<bool>>(false);
    bool started_ = false;
    kernel::Tasks tasks_{this};
};

// The location filler: every 500 ms, every listed number without a location gets "未知". Endless.
kernel::Work<void> fillLocations(QPointer<RentalList> rentals);

}  // namespace receive
