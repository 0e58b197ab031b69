#include "projects/application_wire.h"

#include <QRegularExpression>

#include "net/text_routines.h"

namespace projects {

QString removeBlankLines(QString text) {
    static const QString crlf = QStringLiteral("\r\n");
    if (text.startsWith(crlf)) text.remove(0, 2);
    if (text.endsWith(crlf)) text.chop(2);
    // PCRE's \s: space, tab, form feed, vertical tab, CR and LF.
    static const QRegularExpression blankRun(
        QStringLiteral("\\n\\s*\\r"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    return text.remove(blankRun);
}

std::optional<QString> checkReceiveApplication(const QString& name, const QString& smsTemplate) {
    if (name.isEmpty()) return QStringLiteral("请输入项目名称");
    if (smsTemplate.isEmpty()) return QStringLiteral("请输入短信模板");
    if (!smsTemplate.contains(QStringLiteral("【")) || !smsTemplate.contains(QStringLiteral("】")))
        return QStringLiteral("短信模板申请格式不正确。缺少 【 或 】 。可以看下面详细说明。");
    return std::nullopt;
}

namespace {
QList<net::ApiParam> receivePairs(const QString& name, const QString& smsTemplate) {
    return {{QStringLiteral("m"), net::percentEncode(name)},
            {QStringLiteral("dx"), net::percentEncode(smsTemplate)},
            {QStringLiteral("l"), QStringLiteral("1")}};
}
}  // namespace

QString nameCheckUrl(const kernel::PlatformAccess& a, const QString& name, const QString& smsTemplate) {
    return a.url(net::Api::CheckProjectName, receivePairs(name, smsTemplate));
}

QString receiveApplicationUrl(const kernel::PlatformAccess& a, const QString& name,
                              const QString& smsTemplate) {
    return a.url(net::Api::ApplyProject, receivePairs(name, smsTemplate));
}

bool projectExists(const QString& nameCheckAnswer) {
    return nameCheckAnswer.contains(QStringLiteral("项目已经存在"));
}

QString receiveApplicationMessage(const QString& answer) {
    return answer + QStringLiteral("，大概15-30秒内平台自动完成审核！");
}

std::optional<QString> checkSendApplication(const QString& name, const QString& sendNumbers) {
    if (name.isEmpty()) return QStringLiteral("请输入项目名称");
    if (sendNumbers.isEmpty()) return QStringLiteral("请输入发送号码");
    return std::nullopt;
}

QString sendApplicationUrl(const kernel::PlatformAccess& a, const QString& name, const QString& sendNumbers) {
    return a.url(net::Api::ApplyProject, {{QStringLiteral("m"), net::percentEncode(name)},
                                          {QStringLiteral("hm"), net::percentEncode(sendNumbers)},
                                          {QStringLiteral("l"), QStringLiteral("2")}});
}

}  // namespace projects
