#include "app/journal_mapping.h"

#include <map>

#include "kernel/date_time_text.h"
#include "renting/give_back_texts.h"

namespace app {
using journal::RentalState;

namespace {
bool stillWatched(RentalState recorded) {
    return recorded == RentalState::Watching || recorded == RentalState::CodeArrived ||
           recorded == RentalState::Submitted;
}

std::optional<RentalState> unlessSame(RentalState recorded, RentalState next) {
    if (next == recorded) return std::nullopt;
    return next;
}

QString channelName(int channel) {
    return channel == journal::kSendPanel ? QStringLiteral("发送短信")
                                          : QStringLiteral("通道%1").arg(channel);
}
}  // namespace

journal::JournalEntry journalEntry(const receive::Rental& rental, const QString& user, const QString& key) {
    journal::JournalEntry e;
    e.key = key;
    e.user = user;
    e.channel = rental.channel;
    e.project = rental.projectRef;
    e.projectName = rental.projectName;
    e.number = rental.number;
    e.price = rental.price;
    e.rentedAt = rental.rentedAt;
    e.state =
        rental.state == receive::RentalState::Arrived ? RentalState::CodeArrived : RentalState::Watching;
    e.code = rental.code;
    e.sms = rental.sms;
    return e;
}

journal::JournalEntry journalEntry(const sending::SendRecord& record, const QString& user, const QString& key) {
    journal::JournalEntry e;
    e.key = key;
    e.user = user;
    e.channel = journal::kSendPanel;
    e.project = record.projectId;
    e.number = record.phone;
    e.rentedAt = record.rentedAt;
    e.state = record.state == sending::kStateSubmitted ? RentalState::Submitted : RentalState::Watching;
    return e;
}

std::optional<RentalState> stateAfterChange(RentalState recorded, receive::RentalState now) {
    if (!stillWatched(recorded)) return std::nullopt;
    switch (now) {
        case receive::RentalState::Reading:
            return unlessSame(recorded, RentalState::Watching);
        case receive::RentalState::Arrived:
            return unlessSame(recorded, RentalState::CodeArrived);
        case receive::RentalState::Stopped:
            break;  // recorded by the answer to its give-back (see stateAfterGiveBack)
        case receive::RentalState::ReuseFailed:
            break;  // its give-back before renting again was recorded as such
        case receive::RentalState::ReleaseFailed:
            return unlessSame(recorded, RentalState::ReleaseFailed);
    }
    return std::nullopt;
}

std::optional<RentalState> stateAfterChange(RentalState recorded, sending::SendState now) {
    if (!stillWatched(recorded)) return std::nullopt;
    switch (now) {
        case sending::SendState::Waiting:
            return unlessSame(recorded, RentalState::Watching);
        case sending::SendState::Submitted:
            return unlessSame(recorded, RentalState::Submitted);
        case sending::SendState::TimedOut:
            return unlessSame(recorded, RentalState::TimedOut);
        case sending::SendState::ReleaseFailed:
            return unlessSame(recorded, RentalState::ReleaseFailed);
        case sending::SendState::Succeeded:
        case sending::SendState::Failed:
            break;
    }
    return unlessSame(recorded, RentalState::Sent);  // the platform's final result
}

RentalState stateAfterGiveBack(RentalState recorded, bool blacklisted, bool answered, bool stoppedByLimit) {
    if (!answered) return RentalState::ReleaseFailed;
    if (blacklisted) return RentalState::Blacklisted;
    if (stoppedByLimit || recorded == RentalState::TimedOut) return RentalState::TimedOut;
    return RentalState::Released;
}

RowChange rowChange(RentalState recorded, const receive::Rental& rental) {
    return {stateAfterChange(recorded, rental.state), rental.code, rental.sms};
}

RowChange rowChange(RentalState recorded, const sending::SendRecord& record) {
    return {stateAfterChange(recorded, record.state), {}, record.result};
}

bool stoppedByLimit(const receive::Rental& rental) {
    return rental.state == receive::RentalState::Stopped;
}

bool stoppedByLimit(const sending::SendRecord&) {
    return false;  // the send panel's limit is recorded by its row's state (timed out)
}

receive::Rental resumedRental(const journal::JournalEntry& entry) {
    receive::Rental r;
    r.channel = entry.channel;
    r.number = entry.number;
    r.projectRef = entry.project;
    r.projectName = entry.projectName;
    r.price = entry.price;
    r.rentedAt = entry.rentedAt;
    r.journalKey = entry.key;
    if (entry.state == RentalState::CodeArrived) {
        r.state = receive::RentalState::Arrived;
        r.code = entry.code;
        r.sms = entry.sms;
    }
    return r;
}

sending::SendRecord resumedSendRecord(const journal::JournalEntry& entry) {
    sending::SendRecord r = sending::rentedRecord(entry.number, entry.project, entry.rentedAt);
    if (entry.state == RentalState::Submitted) r.state = sending::kStateSubmitted;
    r.journalKey = entry.key;
    return r;
}

QString recoveryLine(const journal::RecoveryPlan& plan) {
    std::map<int, std::pair<int, int>> perChannel;  // channel -> resumed, released; send panel first
    for (const journal::JournalEntry& e : plan.resume) ++perChannel[e.channel].first;
    for (const journal::JournalEntry& e : plan.release) ++perChannel[e.channel].second;
    QStringList parts;
    for (const auto& [channel, counts] : perChannel) {
        QStringList what;
        if (counts.first) what << QStringLiteral("继续接收%1个").arg(counts.first);
        if (counts.second) what << QStringLiteral("释放%1个").arg(counts.second);
        parts << channelName(channel) + QStringLiteral(" ") + what.join(QStringLiteral("、"));
    }
    if (parts.isEmpty()) return {};
    return QStringLiteral("上次退出时仍在使用的号码：") + parts.join(QStringLiteral("；"));
}

QString unansweredRentsText(const QList<journal::UnansweredRent>& rents) {
    if (rents.isEmpty()) return {};
    QStringList lines{QStringLiteral("上次运行中有%1个取号请求未收到平台应答，平台可能已经分配并扣费了"
                                     "客户端未能得知的号码。")
                          .arg(rents.size()) +
                      renting::kLostRentHowToCheck};
    for (const journal::UnansweredRent& r : rents) {
        const QString project = r.projectName.isEmpty() ? r.project : r.projectName;
        lines << QStringLiteral("%1 项目：%2 发出于 %3")
                     .arg(channelName(r.channel), project, kernel::dateTimeText(r.sentAt));
    }
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace app
