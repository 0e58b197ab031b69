#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>

#include "kernel/workers.h"
#include "receive/channel23_rules.h"
#include "receive/receive_channel.h"

namespace receive {

// One rent-again request of the re-use step: its outcome and the number it brought.
struct ReuseReply {
    ReuseOutcome outcome = ReuseOutcome::Failed;
    QString number;
};

// Where the channels' pollers differ: which records they watch, how they fetch, how they rent a number
// again after its SMS, and their pacing. Every function may run on the poller's thread.
struct PollRules {
    std::function<bool(const Rental&)> watches;
    // GET of a fetch URL; "" when nothing came back.
    std::function<QString(const QString& url)> fetch;
    std::function<ReuseReply(const Rental&)> rentAgain;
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
// multiple-receive mode, rents a number again after its SMS. It works on copies of the records, found
// again by key before each step, and posts every change to the list; a record removed meanwhile is
// skipped. It never touches a widget: the SMS log and the code alert follow its signals.
class NumberPoller : public QObject {
    Q_OBJECT
public:
    explicit NumberPoller(PollerSetup setup, QObject* parent = nullptr);
    ~NumberPoller() override;
    void start() { worker_.start(); }
    void stop() { worker_.stop(); }
    // The multiple-receive switch; any thread.
    void setMultipleReceive(bool on) { multipleReceive_ = on; }

Q_SIGNALS:
    // Emitted from the worker; connect with a receiver on the GUI thread.
    void smsArrived(int rowNumber, const QString& number, const QString& sms, bool multipleReceive);
    void codeArrived(const QString& number, const QString& code);

private:
    void pass(kernel::LoopWorker& w);
    void pollRecord(kernel::LoopWorker& w, quint64 key, int rowNumber);
    // The re-use step; true when the record now holds a freshly rented number.
    bool rentAgain(kernel::LoopWorker& w, const Rental& rental);
    void fetch(kernel::LoopWorker& w, Rental& rental, int rowNumber);
    void stopWhenExpired(kernel::LoopWorker& w, const Rental& rental);
    void post(quint64 key, std::function<void(Rental&)> change) const;

    const PollerSetup setup_;
    std::atomic<bool> multipleReceive_{false};
    kernel::LoopWorker worker_;
};

// One pass of the location filler: every listed number without a location gets "未知". Any thread.
void fillLocations(const ReceiveChannel& channel);

}  // namespace receive
