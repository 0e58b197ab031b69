#include "renting/give_back_texts.h"

namespace renting {

QString giveBackAllQuestion(GiveBack kind, const ListedForGiveBack& listed) {
    if (kind == GiveBack::Blacklist)
        return listed.listed > 0 ? QStringLiteral("拉黑列表中全部%1个号码？").arg(listed.listed) : QString();
    if (listed.waiting > 0)
        return QStringLiteral("列表中还有%1个号码%2，确定全部释放？")
            .arg(listed.waiting)
            .arg(listed.waits == ListedForGiveBack::Waits::ForSms ? QStringLiteral("尚未收到短信")
                                                                  : QStringLiteral("尚未发送短信"));
    return {};
}

QString giveBackFailedText(const QString& why) {
    return why.isEmpty() ? QStringLiteral("释放失败") : QStringLiteral("释放失败：") + why;
}

}  // namespace renting
