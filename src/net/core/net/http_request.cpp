#include "net/http_request.h"

#include "net/answer_watch.h"

#include <QStringDecoder>

#include "net/gbk.h"

namespace net {
namespace {

const QByteArray kUserAgent = "Mozilla/5.0 (compatible; MSIE 10.0; Windows NT 6.2)";
const QByteArray kFormContentType = "application/x-www-form-urlencoded";

QString withScheme(const QString& url) {
    if (url.size() <= 7) return QStringLiteral("http://") + url;
    if (url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) return url;
    if (url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) return url;
    return QStringLiteral("http://") + url;
}

QByteArray charsetOf(const QByteArray& contentType) {
    const qsizetype at = contentType.toLower().indexOf("charset=");
    if (at < 0) return {};
    QByteArray charset = contentType.mid(at + 8);
    if (const qsizetype end = charset.indexOf(';'); end >= 0) charset.truncate(end);
    charset = charset.trimmed();
    if (charset.startsWith('"')) charset = charset.mid(1);
    if (charset.endsWith('"')) charset.chop(1);
    return charset.trimmed().toLower();
}

}  // namespace

HttpRequest::HttpRequest() {
    reset();
}

void HttpRequest::reset() {
    url_.clear();
    method_ = "GET";
    isPost_ = false;
    asyncOpen_ = false;
    autoHeaders_ = true;
    userAgentSet_ = false;
    contentTypeSet_ = false;
    headers_.clear();
    status_ = 0;
    failure_ = TransferFailure::None;
    body_.clear();
    responseHeaders_.clear();
}

void HttpRequest::setTimeouts(int resolveMs, int connectMs, int sendMs, int receiveMs) {
    timeouts_ = TimeoutSet{resolveMs, connectMs, sendMs, receiveMs};
}

void HttpRequest::open(const QString& method, const QString& url, bool async) {
    asyncOpen_ = async;
    method_ = method.isEmpty() ? QByteArray("GET") : method.toUpper().toLatin1();
    if (autoHeaders_) {
        isPost_ = method_ == "POST";
        userAgentSet_ = false;
        contentTypeSet_ = false;
    }
    url_ = withScheme(url);
    headers_.clear();
}

void HttpRequest::setRequestHeader(const QString& name, const QString& value) {
    if (name.compare(QLatin1String("User-Agent"), Qt::CaseInsensitive) == 0) userAgentSet_ = true;
    if (name.compare(QLatin1String("Content-Type"), Qt::CaseInsensitive) == 0) contentTypeSet_ = true;
    headers_.append({toGbk(name), toGbk(value)});
}

Awaitable<bool> HttpRequest::send(QByteArray body) {
    Transfer transfer;
    transfer.method = method_;
    transfer.url = toGbk(url_);
    transfer.headers = headers_;
    transfer.body = body;
    transfer.hasBody = !body.isEmpty();
    transfer.timeouts = timeouts_;
    if (autoHeaders_) {
        if (!userAgentSet_) transfer.headers.append({"User-Agent", kUserAgent});
        if (!contentTypeSet_ && (isPost_ || transfer.hasBody))
            transfer.headers.append({"Content-Type", kFormContentType});
    }
    const TransferResult result = co_await net::transfer(std::move(transfer));
    tellAnswerListener(result);
    status_ = result.status;
    failure_ = result.failure;
    neverSent_ = result.neverSent;
    body_ = result.body;
    responseHeaders_ = result.headers;
    co_return result.responded;
}

QString HttpRequest::bodyText() const {
    return fromGbk(body_);
}

QString HttpRequest::responseText() const {
    return bodyTextIn(headerValue(responseHeaders_, "Content-Type"), body_);
}

QString bodyTextIn(const QByteArray& contentType, const QByteArray& body) {
    const QByteArray charset = charsetOf(contentType);
    if (charset.isEmpty() || charset == "gbk" || charset == "gb2312" || charset == "gb18030" ||
        charset == "cp936")
        return fromGbk(body);
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid()) return fromGbk(body);
    return decoder(body);
}

QString HttpRequest::bodyUtf8Text() const {
    return fromUtf8Bytes(body_);
}

namespace {
Awaitable<HttpRequest> sentGet(const QString& url, int timeoutMs) {
    HttpRequest request;
    request.setTimeouts(timeoutMs, timeoutMs, timeoutMs, timeoutMs);
    request.open(QStringLiteral("GET"), url);
    co_await request.send();
    co_return request;
}
}  // namespace

Awaitable<TextAnswer> getAnswer(QString url, int timeoutMs) {
    const HttpRequest request = co_await sentGet(url, timeoutMs);
    TextAnswer answer;
    answer.answered = request.status() != 0;
    answer.failure = request.failure();
    answer.neverSent = request.neverSent();
    answer.text = request.bodyText();
    co_return answer;
}

Awaitable<QString> getText(QString url, int timeoutMs) {
    co_return (co_await sentGet(url, timeoutMs)).bodyText();
}

QString answerForUser(const TextAnswer& answer) {
    if (answer.answered) return answer.text;
    const QString reason = failureText(answer.failure);
    return QStringLiteral("请求失败：") + (reason.isEmpty() ? QStringLiteral("服务器未应答") : reason);
}

Awaitable<QString> getUtf8Text(QString url) {
    co_return (co_await sentGet(url, 15000)).bodyUtf8Text();
}

}  // namespace net
