#include "send/send_wire.h"

#include "net/text_routines.h"
#include "net/typed_text.h"
#include "projects/project_wire.h"

namespace sending {
namespace {
const QString kSuccess = QStringLiteral("成功");
const QString kFailure = QStringLiteral("失败");

net::ApiParam param(const char* key, const QString& value) {
    return {QString::fromLatin1(key), value};
}

QString numberUrl(const kernel::PlatformAccess& access, net::Api api, const QString& projectId,
                  const QString& phone) {
    return access.url(api, {param("id", projectId), param("phone", phone)});
}
}  // namespace

QString takeUrl(const kernel::PlatformAccess& access, const TakeRequest& request, const QString& phone) {
    for (const QString* value : {&request.projectId, &request.filters.operatorValue, &request.filters.region,
                                 &request.filters.card, &request.loopMode, &phone})
        if (net::holdsRequestSeparator(*value)) return {};
    QList<net::ApiParam> params{param("id", request.projectId),
                                param("operator", request.filters.operatorValue),
                                param("region", request.filters.region), param("card", request.filters.card),
                                param("loop", request.loopMode)};
    if (!phone.isNull()) params.append(param("phone", phone));
    return access.url(net::Api::Rent, params);
}

QString releaseUrl(const kernel::PlatformAccess& access, const QString& projectId, const QString& phone) {
    return numberUrl(access, net::Api::Release, projectId, phone);
}

QString blacklistUrl(const kernel::PlatformAccess& access, const QString& projectId, const QString& phone) {
    return numberUrl(access, net::Api::Blacklist, projectId, phone);
}

std::optional<QString> contentRefusal(const QString& content) {
    return net::typedTextRefusal({{QStringLiteral("发送内容"), content, net::TypedKind::Value}});
}

QString submitUrl(const kernel::PlatformAccess& access, const QString& projectId, const QString& sendNumber,
                  const QString& phone, const QString& content) {
    if (contentRefusal(content)) return {};
    return access.url(net::Api::SubmitSms,
                      {param("id", projectId), param("send", sendNumber), param("phone", phone),
                       param("content", content)});
}

QString resultUrl(const kernel::PlatformAccess& access, const QString& projectId, const QString& phone) {
    return numberUrl(access, net::Api::FetchSms, projectId, phone);
}

TakeReply readTakeReply(const QString& body) {
    const QStringList parts = net::splitFields(body, QStringLiteral("|"));
    TakeReply reply;
    reply.refused = parts.value(0) != QLatin1String("1");
    reply.ok = !reply.refused && parts.size() >= 2;
    if (reply.ok) reply.phone = parts[1];
    return reply;
}

bool stopsTaking(const QString& body) {
    for (const char* marker : {"可用号码", "暂无卡商有可用卡", "此项目已加入"})
        if (body.contains(QString::fromUtf8(marker))) return true;
    return false;
}

bool submitSucceeded(const QString& body) {
    return body.contains(kSuccess);
}

ResultReply readResultReply(const QString& body) {
    const QStringList parts = net::splitFields(body, QStringLiteral("|"));
    ResultReply reply;
    if (parts.size() < 3) return reply;
    reply.kind = ResultReply::Kind::Pending;
    if (parts[0] != QLatin1String("1")) return reply;
    const QString text = parts[2];
    // The failure check comes second and wins when the text holds both words.
    if (text.contains(kSuccess)) reply.state = kSuccess;
    if (text.contains(kFailure)) reply.state = kFailure;
    if (!reply.state.isEmpty()) {
        reply.kind = ResultReply::Kind::Final;
        reply.text = text;
    }
    return reply;
}

bool isProjectId(const QString& projectId) {
    return projects::projectIdValue(projectId) >= 1000;
}

bool isPolledProjectId(const QString& projectId) {
    return projects::projectIdValue(projectId) > 1000;
}

}  // namespace sending
