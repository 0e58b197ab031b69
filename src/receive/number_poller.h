#pragma once

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <functional>

#include "kernel/workers.h"
#include "receive/receive_channel.h"

namespace receive {

// The addresses and switches of a poller; channel 1 fills it from its panel.
struct PollerSetup {
    ReceiveChannel channel;                 // the list and the release request
    std::function<QString()> fetchAddress;  // "/yh_qm/"
    std::function<QString()> rentAddress;   // "/yh_qh/" for the re-use of a number
    QPointer<QCheckBox> multipleReceive;
    QPointer<QPlainTextEdit> smsLog;
    // Called on the GUI thread when a code was cut out of an arrived SMS.
    std::function<void(const QString& number, const QString& code)> codeArrived;
};

// Walks the list pass after pass: counts the fetches of every watched number, takes the SMS when it
// arrives and cuts the code out of it, gives a number back after ten minutes without SMS and, in
// multiple-receive mode, rents a number again after its SMS. Each row it works on is found again by its
// key before every write, so a row removed meanwhile is skipped.
class NumberPoller {
public:
    explicit NumberPoller(PollerSetup setup);
    void start() { worker_.start(); }
    void stop() { worker_.stop(); }

private:
    void pass(kernel::LoopWorker& w);
    void pollRow(kernel::LoopWorker& w, int index);
    // The re-use step; true when the row now holds a freshly rented number.
    bool rentAgain(kernel::LoopWorker& w, quint64 key, const QString& number, const QString& projectId);
    void fetch(kernel::LoopWorker& w, quint64 key, int rowNumber, const QString& number,
               const QString& projectId);
    void stopWhenExpired(kernel::LoopWorker& w, quint64 key, const QString& number, const QString& rentedAt);
    bool multipleReceive() const;

    PollerSetup setup_;
    kernel::LoopWorker worker_;
};

// One pass of the location filler: every listed number without a location gets "未知".
void fillLocations(const ReceiveChannel& channel);

}  // namespace receive
