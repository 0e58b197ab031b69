#include "net/fetch_url.h"

#include "net/answer_watch.h"

#include "net/cookie_store.h"
#include "net/gbk.h"

namespace net {
namespace {

const QByteArray kAccept =
    "image/jpeg, application/x-ms-application, image/gif, application/xaml+xml, image/pjpeg, "
    "application/x-ms-xbap, application/x-shockwave-flash, application/vnd.ms-excel, "
    "application/vnd.ms-powerpoint, application/msword, */*";

QString withScheme(const QString& url) {
    return url.startsWith(QLatin1String("http")) ? url : QStringLiteral("http://") + url;
}

}  // namespace

TimeoutSet fetchTimeouts(int timeoutSeconds) {
    if (timeoutSeconds == 1) return TimeoutSet{};
    const int ms = timeoutSeconds < 1 ? 15000 : timeoutSeconds * 1000;
    return TimeoutSet{ms, ms, ms, ms};
}

HeaderList parseHeaderLines(const QString& lines) {
    HeaderList headers;
    const QByteArray bytes = toGbk(lines);
    for (QByteArray line : bytes.split('\n')) {
        for (const QByteArray& piece : line.split('\r')) {
            const qsizetype colon = piece.indexOf(':');
            if (colon < 0) continue;
            const QByteArray name = piece.left(colon).trimmed();
            if (name.isEmpty()) continue;
            headers.append({name, piece.mid(colon + 1).trimmed()});
        }
    }
    return headers;
}

HeaderList defaultFetchHeaders(const QString& url) {
    // The URL goes into Referer with the same escaping as the request target, so no byte of it can end
    // the header line.
    return {{"Referer", escapeRequestTarget(toGbk(url))},
            {"Accept-Language", "zh-cn"},
            {"User-Agent", "Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 5.1)"},
            {"Accept", kAccept},
            {"Content-Type", "application/x-www-form-urlencoded"}};
}

Awaitable<FetchAnswer> fetchAnswer(QString url, int timeoutSeconds, FetchOptions options) {
    const QString fullUrl = withScheme(url);
    Transfer request;
    request.method = options.post ? "POST" : "GET";
    request.url = toGbk(fullUrl);
    request.body = options.body;
    request.hasBody = !options.body.isEmpty();
    request.timeouts = fetchTimeouts(timeoutSeconds);
    request.followRedirects = options.followRedirects;
    request.headers = options.extraHeaders.isEmpty() ? defaultFetchHeaders(fullUrl)
                                                      : parseHeaderLines(options.extraHeaders);

    const QByteArray host = splitWireUrl(request.url).host;
    const QByteArray sent = mergeCookies(storedCookies(host), options.cookies);
    if (!sent.isEmpty()) request.headers.append({"Cookie", sent});

    const TransferResult result = co_await transfer(std::move(request));
    tellAnswerListener(result);
    // Only what the first host set is kept for it; a redirect's other host keeps its own.
    const QByteArray merged = mergeCookies(sent, receivedCookies(result.firstHostHeaders));
    if (!merged.isEmpty()) storeCookies(host, merged);
    co_return FetchAnswer{result.body, result.responded, result.failure, result.neverSent};
}

Awaitable<QByteArray> fetchUrl(QString url, int timeoutSeconds, FetchOptions options) {
    co_return (co_await fetchAnswer(std::move(url), timeoutSeconds, std::move(options))).body;
}

}  // namespace net
