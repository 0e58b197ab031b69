#include "account/registration_wire.h"

#include "account/login_wire.h"
#include "net/api_url.h"
#include "net/endpoints.h"
#include "net/gbk.h"
#include "net/text_routines.h"
#include "net/typed_text.h"

namespace account {

const QStringList& securityQuestions() {
    static const QStringList questions{
        QStringLiteral("你初中的老师叫什么？"), QStringLiteral("你喜欢的颜色？"),
        QStringLiteral("你小学的学号是多少？"), QStringLiteral("你的梦想是什么？")};
    return questions;
}

RegistrationForm withoutSpaces(RegistrationForm f) {
    for (QString* field : {&f.userName, &f.password, &f.confirmation, &f.answer, &f.referrer, &f.qq,
                           &f.realName, &f.alipayAccount})
        *field = net::removeSpaces(*field);
    return f;
}

bool isQqNumber(const QString& qq) {
    if (qq.isEmpty()) return false;
    for (const QChar c : qq)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

namespace {
// The boxes whose text goes into "/ZC/" unencoded besides the user name and the QQ number, which have
// rules of their own; name, question and answer are percent-encoded and carry any text.
QList<net::TypedBox> unencodedBoxes(const RegistrationForm& f) {
    return {{QStringLiteral("密码"), f.password, net::TypedKind::NewPassword},
            {QStringLiteral("确认密码"), f.confirmation, net::TypedKind::NewPassword},
            {QStringLiteral("支付宝"), f.alipayAccount, net::TypedKind::Value},
            {QStringLiteral("推荐人"), f.referrer, net::TypedKind::Value}};
}
}  // namespace

std::optional<QString> checkRegistration(const RegistrationForm& f) {
    if (!isUserNameText(f.userName)) return QStringLiteral("注册不支持中文或字符");
    const qsizetype user = net::gbkLength(f.userName);
    const qsizetype password = net::gbkLength(f.password);
    const qsizetype confirmation = net::gbkLength(f.confirmation);
    if (user < 6) return QStringLiteral("用户名长度必须大于6位。");
    if (password < 6) return QStringLiteral("密码长度必须大于6位。");
    if (confirmation < 6) return QStringLiteral("确认密码长度必须大于6位。");
    if (f.password != f.confirmation) return QStringLiteral("密码与确认密码不一致。");
    if (net::gbkLength(f.answer) < 3) return QStringLiteral("安全答案必须大于3位。");
    if (user > 16) return QStringLiteral("用户名长度不能超过16位。");
    if (password > 16) return QStringLiteral("密码长度不能超过16位。");
    if (confirmation > 16) return QStringLiteral("确认密码长度不能超过16位。");
    if (net::gbkLength(f.qq) < 5) return QStringLiteral("QQ号位数不能少于5位");
    if (!isQqNumber(f.qq)) return QStringLiteral("QQ号只能填写数字");
    if (f.realName.isEmpty()) return QStringLiteral("请输入支付宝姓名[用于开发者提现]");
    if (f.alipayAccount.isEmpty()) return QStringLiteral("请输入支付宝账号[用于开发者提现]");
    return net::typedTextRefusal(unencodedBoxes(f));
}

std::optional<QString> registrationUrl(const QString& serviceAddress, const RegistrationForm& f,
                                       const QString& diskId) {
    if (!isUserNameText(f.userName) || !isQqNumber(f.qq) || net::typedTextRefusal(unencodedBoxes(f)))
        return std::nullopt;
    return net::buildApiUrl(serviceAddress, net::endpoint(net::Api::Register).path, f.userName, f.password,
                            {{QStringLiteral("password1"), f.password},
                             {QStringLiteral("QQ"), f.qq},
                             {QStringLiteral("Fullname"), net::percentEncode(f.realName)},
                             {QStringLiteral("account"), f.alipayAccount},
                             {QStringLiteral("Referee"), f.referrer},
                             {QStringLiteral("problem"), net::percentEncode(f.question)},
                             {QStringLiteral("Answer"), net::percentEncode(f.answer)},
                             {QStringLiteral("type"), QStringLiteral("1")},
                             {QStringLiteral("ypm"), diskId}});
}

bool registrationSucceeded(const QString& answer) {
    return answer == QStringLiteral("注册成功");
}

}  // namespace account
