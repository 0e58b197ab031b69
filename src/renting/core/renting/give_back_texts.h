#pragma once

#include <QString>

#include "renting/give_back.h"

// What the panels say about giving numbers back.
namespace renting {

// What a panel's list holds when its release-all or blacklist-all button is clicked: how many numbers
// the button would give back, and how many of them still wait for their SMS (a paid number given back
// before its code).
struct ListedForGiveBack {
    int listed = 0;
    int waiting = 0;
};

// The question the button asks first, or "" when there is nothing to ask: blacklist-all names how many
// numbers will be blacklisted ("拉黑列表中全部N个号码？"); release-all asks only while a number still waits
// for its SMS ("列表中还有N个号码尚未收到短信，确定全部释放？"). Every panel's buttons ask through here.
QString giveBackAllQuestion(GiveBack kind, const ListedForGiveBack& listed);

// What a row kept as "释放失败" says about itself (its tooltip): why its give-back got no answer,
// "释放失败：连接超时，服务器未应答"; "释放失败" alone when the reason is not known.
QString giveBackFailedText(const QString& why);

}  // namespace renting
