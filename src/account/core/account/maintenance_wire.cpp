#include "account/maintenance_wire.h"

#include "account/registration_wire.h"
#include "net/gbk.h"
#include "net/typed_text.h"

namespace account {
namespace {
// The boxes each window sends as typed (the QQ numbers have a rule of their own).
QList<net::TypedBox> typedBoxes(const PasswordChange& f) {
    return {{QStringLiteral("安全答案"), f.answer, net::TypedKind::Value},
            {QStringLiteral("新密码"), f.newPassword, net::TypedKind::NewPassword},
            {QStringLiteral("确认码"), f.confirmation, net::TypedKind::NewPassword}};
}
QList<net::TypedBox> typedBoxes(const PersonalInfoChange& f) {
    return {{QStringLiteral("安全答案"), f.answer, net::TypedKind::Value},
            {QStringLiteral("真实姓名"), f.realName, net::TypedKind::Value},
            {QStringLiteral("支付宝"), f.alipayAccount, net::TypedKind::Value}};
}
QList<net::TypedBox> typedBoxes(const SecurityChange& f) {
    return {{QStringLiteral("旧答案"), f.oldAnswer, net::TypedKind::Value},
            {QStringLiteral("新问题"), f.newQuestion, net::TypedKind::Value},
            {QStringLiteral("新答案"), f.newAnswer, net::TypedKind::Value}};
}
}  // namespace

std::optional<QString> checkPasswordChange(const PasswordChange& f) {
    if (f.answer.isEmpty()) return QStringLiteral("请输入安全答案");
    const qsizetype length = net::gbkLength(f.newPassword);
    if (length < 6 || length > 15) return QStringLiteral("新密码长度不够或新密码长度过长");
    if (net::gbkLength(f.confirmation) < 6) return QStringLiteral("确认码长度不够");
    if (f.newPassword != f.confirmation) return QStringLiteral("输入的新密码与确认码不一致");
    return net::typedTextRefusal(typedBoxes(f));
}

std::optional<QString> passwordChangeUrl(const kernel::PlatformAccess& a, const PasswordChange& f) {
    if (net::typedTextRefusal(typedBoxes(f))) return std::nullopt;
    return a.url(net::Api::ChangePassword,
                 {{QStringLiteral("w"), f.answer}, {QStringLiteral("p"), f.confirmation}});
}

std::optional<QString> checkPersonalInfoChange(const PersonalInfoChange& f) {
    if (f.answer.isEmpty()) return QStringLiteral("请输入安全答案");
    // A text of fewer than 6 bytes never reaches the integer value 100000, so the length decides.
    if (net::gbkLength(f.qq) < 6 || !isQqNumber(f.qq)) return QStringLiteral("请输入正确的联系QQ");
    if (f.realName.isEmpty()) return QStringLiteral("请输入真实姓名");
    if (f.alipayAccount.isEmpty()) return QStringLiteral("请输入支付宝");
    return net::typedTextRefusal(typedBoxes(f));
}

std::optional<QString> personalInfoChangeUrl(const kernel::PlatformAccess& a, const PersonalInfoChange& f) {
    if (!isQqNumber(f.qq) || net::typedTextRefusal(typedBoxes(f))) return std::nullopt;
    return a.url(net::Api::ChangeProfile, {{QStringLiteral("w"), f.answer},
                                           {QStringLiteral("q"), f.qq},
                                           {QStringLiteral("z"), f.realName},
                                           {QStringLiteral("f"), f.alipayAccount}});
}

std::optional<QString> checkSecurityChange(const SecurityChange& f) {
    if (f.oldAnswer.isEmpty()) return QStringLiteral("请输入旧的安全答案");
    if (f.newAnswer.isEmpty()) return QStringLiteral("请输入新的安全答案");
    return net::typedTextRefusal(typedBoxes(f));
}

std::optional<QString> securityChangeUrl(const kernel::PlatformAccess& a, const SecurityChange& f) {
    if (net::typedTextRefusal(typedBoxes(f))) return std::nullopt;
    return a.url(net::Api::ChangeSecurity, {{QStringLiteral("w"), f.oldAnswer},
                                            {QStringLiteral("xt"), f.newQuestion},
                                            {QStringLiteral("w1"), f.newAnswer}});
}

bool changeSucceeded(const QString& answer) {
    return answer.contains(QStringLiteral("成功"));
}

}  // namespace account
