#pragma once

#include <QString>

#include "renting/give_back.h"

// What the panels say about giving numbers back.
namespace renting {

// What a panel's list holds when its release-all or blacklist-all button is clicked: how many numbers
// the button would give back, and how many of them still wait for their SMS (a paid number given back
// before its code).
struct ListedForGiveBack {
    enum class Waits { ForSms, ToSend };
    int listed = 0;
    int waiting = 0;
    Waits waits = Waits::ForSms;  // what a waiting number waits for: its SMS (receive), its submit (send)
};

// The question the button asks first, or "" when there is nothing to ask: blacklist-all names how many
// numbers will be blacklisted ("拉黑列表中全部N个号码？"); release-all asks only while a number still waits
// for its SMS ("列表中还有N个号码尚未收到短信，确定全部释放？") or, in the send list, for its text to be sent
// ("列表中还有N个号码尚未发送短信，确定全部释放？"). Every panel's buttons ask through here.
QString giveBackAllQuestion(GiveBack kind, const ListedForGiveBack& listed);

// What a row kept as "释放失败" says about itself (its tooltip): why its give-back got no answer,
// "释放失败：连接超时，服务器未应答"; "释放失败" alone when the reason is not known.
QString giveBackFailedText(const QString& why);

// How to check and give back a number the platform may hold after a rent answer that was lost: such a
// number shows in "短信明细" only once an SMS arrived, and the platform answers "号码已在使用中" when it is
// typed into "指定号码" (the client then offers to give it back).
inline const QString kLostRentHowToCheck = QStringLiteral(
    "这样的号码在收到短信前不会出现在“短信明细”中。核对并释放：在平台网页版（菜单“网页版”）查看您占用的号码，"
    "把号码填入取号面板的“指定号码”框，点“获取指定号码”（发短信面板为“指定取号”）；平台答“号码已在使用中”时"
    "选“确定”即释放该号码；若平台给出了号码，它会进入列表，可照常释放。");

}  // namespace renting
