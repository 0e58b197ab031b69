#include "net/fetch_url.h"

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

// A value of 1 does not mean one second but selects the TimeoutSet defaults. Below 1 each phase
// gets 15 s; 5 gives 5000 ms for each.
TimeoutSet fetchTimeouts(int timeoutSeconds) {
    if (timeoutSeconds == 1) return TimeoutSet{};
    const int ms = timeoutSeconds < 1 ? 15000 : timeoutSeconds * 1000;
    return TimeoutSet{ms, ms, ms, ms};
}

HeaderList parseHeaderLines(const QString& lines) {
    HeaderList headers;
    // Splitting after the conversion is sound, as the second byte of a GBK character is never a
    // line break or a colon.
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

FetchAnswer fetchAnswer(const QString& url, int timeoutSeconds, const FetchOptions& options) {
    const QString fullUrl = withScheme(url);
    Transfer transfer;
    transfer.method = options.post ? "POST" : "GET";
    transfer.url = toGbk(fullUrl);
    transfer.body = options.body;
    transfer.hasBody = !options.body.isEmpty();
    transfer.timeouts = fetchTimeouts(timeoutSeconds);
    transfer.followRedirects = options.followRedirects;
    transfer.headers = options.extraHeaders.isEmpty() ? defaultFetchHeaders(fullUrl)
                                                      : parseHeaderLines(options.extraHeaders);

    const QByteArray host = splitWireUrl(transfer.url).host;
    const QByteArray sent = mergeCookies(storedCookies(host), options.cookies);
    if (!sent.isEmpty()) transfer.headers.append({"Cookie", sent});

    const TransferResult result = performTransfer(transfer);
    const QByteArray merged = mergeCookies(sent, receivedCookies(result.allHeaders));
    if (!merged.isEmpty()) storeCookies(host, merged);
    return {result.body, result.responded, result.failure};
}

QByteArray fetchUrl(const QString& url, int timeoutSeconds, const FetchOptions& options) {
    return fetchAnswer(url, timeoutSeconds, options).body;
}

}  // namespace net
