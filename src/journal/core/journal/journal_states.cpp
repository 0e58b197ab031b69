#include "journal/journal_states.h"

#include <map>

#include "kernel/date_time_text.h"
#include "renting/give_back_texts.h"

namespace journal {
namespace {
QString channelName(int channel) {
    return channel == kSendPanel ? QStringLiteral("发送短信") : QStringLiteral("通道%1").arg(channel);
}
}  // namespace

bool stillWatched(RentalState recorded) {
    return recorded == RentalState::Watching || recorded == RentalState::CodeArrived ||
           recorded == RentalState::Submitted;
}

std::optional<RentalState> unlessSame(RentalState recorded, RentalState next) {
    if (next == recorded) return std::nullopt;
    return next;
}

RentalState stateAfterGiveBack(RentalState recorded, bool blacklisted, bool answered, bool stoppedByLimit) {
    if (!answered) return RentalState::ReleaseFailed;
    if (blacklisted) return RentalState::Blacklisted;
    if (stoppedByLimit || recorded == RentalState::TimedOut) return RentalState::TimedOut;
    return RentalState::Released;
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

}  // namespace journal
