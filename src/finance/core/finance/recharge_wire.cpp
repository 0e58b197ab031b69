#include "finance/recharge_wire.h"

#include "net/gbk.h"
#include "net/text_routines.h"

namespace finance {

QStringList shopLinkCaptions(const QString& shopFile) {
    static const QStringList addressMarks{QStringLiteral(".com"),    QStringLiteral(".cn"),
                                          QStringLiteral(".net"),    QStringLiteral("http"),
                                          QStringLiteral("liebiao"), QStringLiteral("links")};
    bool address = false;
    for (const QString& mark : addressMarks) address = address || shopFile.contains(mark);
    if (!address) return QStringList(3, QStringLiteral("卡密购买地址： [ 错误，请重新打开 ]"));
    if (shopFile.contains(QLatin1Char('|'))) {
        const QStringList parts = net::splitFields(shopFile, QStringLiteral("|"));
        if (parts.size() >= 3) return parts.mid(0, 3);
        if (parts.size() == 2) return parts;
    }
    return QStringList(3, shopFile);
}

QString shopLinkTarget(const QString& caption) {
    qsizetype from = caption.indexOf(QLatin1String("http://"), 0, Qt::CaseInsensitive);
    const qsizetype secure = caption.indexOf(QLatin1String("https://"), 0, Qt::CaseInsensitive);
    if (from < 0 || (secure >= 0 && secure < from)) from = secure;
    return from < 0 ? QString() : caption.mid(from).trimmed();
}

QString cleanCardCode(const QString& text) {
    return net::trimSpaces(text).remove(QLatin1Char('\t'));
}

bool isCardCodeText(const QString& code) {
    for (const QChar c : code) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ||
                             (u >= u'a' && u <= u'z') || u == u'.' || u == u'-' || u == u'_';
        if (!allowed) return false;
    }
    return true;
}

std::optional<QString> checkCardCode(const QString& code) {
    if (code.isEmpty()) return QStringLiteral("订单号/卡密不能为空！");
    if (!isCardCodeText(code))
        return QStringLiteral("卡密只能由字母、数字、“.”、“-”和“_”组成，请检查后重新粘贴！");
    if (code.contains(QLatin1Char('-'))) return std::nullopt;
    const qsizetype bytes = net::gbkLength(code);
    if (bytes < 28) return QStringLiteral("不能用订单号充值！【请看下面的说明】");
    if (bytes > 34)
        return QStringLiteral("卡密错误！卡密一般是32-34位！不能用订单号充值！【请看下面的说明】");
    return std::nullopt;
}

QString repairFaceValue(const QString& code) {
    for (const char* mark : {"1.0", "10", "20", "50", "100", "500"}) {
        if (code.contains(QLatin1String(mark))) return code;
    }
    QString bare = code;
    bare.remove(QLatin1Char('1')).remove(QLatin1Char('.')).remove(QLatin1Char('0'));
    return QStringLiteral("1.0") + bare;
}

QString cardCodeToSend(const QString& code) {
    return code.contains(QLatin1Char('-')) ? code : repairFaceValue(code);
}

std::optional<QString> rechargeUrl(const kernel::PlatformAccess& a, const QString& code) {
    if (code.isEmpty() || !isCardCodeText(code)) return std::nullopt;
    return a.url(net::Api::Recharge, {{QStringLiteral("k"), code}});
}

Notice rechargeNotice(const QString& answer, bool dashedCode) {
    if (dashedCode) {
        if (answer.isEmpty()) return {QStringLiteral("充值失败请确认充值卡密重试！"), true};
        return {answer, true, true};
    }
    if (answer.isEmpty()) return {QStringLiteral("充值失败！请重试【或者看下面的说明】"), true};
    if (answer.contains(QStringLiteral("被使用")))
        return {
            QStringLiteral(
                "充值失败！或者卡密已经被充值过了！正常情况充值成功后30秒内会更新余额【或者看下面的说明】"),
            false};
    return {answer, true, true};
}

}  // namespace finance
