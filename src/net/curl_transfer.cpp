/*
 * Sends one HTTP request through libcurl and follows its redirects by hand. performTransfer loops
 * over the hops: splitWireUrl separates what curl connects to from the raw request target,
 * performOne configures a fresh curl handle and runs it, and resolveRedirect yields the next URL.
 * The callbacks fill a Sink that lives for one hop, while the result gathers the headers of the
 * whole chain. Apart from the one-time curl setup no state is shared between calls; the proxy
 * settings come from the environment and the cancel flag from the calling thread.
 */
#include "net/curl_transfer.h"

#include "net/cancellation.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace net {
namespace {

// Several threads may start their first transfer together; call_once makes the others wait until
// the global setup is done.
void ensureCurlInitialized() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(const QByteArray& text, const char* prefix) {
    return text.toLower().startsWith(prefix);
}

// A line break inside a header name or value would start another header line.
QByteArray withoutLineBreaks(QByteArray text) {
    text.replace('\r', QByteArray());
    text.replace('\n', QByteArray());
    return text;
}

struct Sink {
    QByteArray body;
    QByteArray headers;
    QByteArray allHeaders;
    bool capped = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    // The body never grows past kMaxBodyBytes, so this difference cannot go negative. A chunk that
    // fits exactly is not capped; the next non-empty one then finds room 0 and ends the transfer.
    const auto room = static_cast<size_t>(kMaxBodyBytes - sink->body.size());
    if (bytes <= room) {
        sink->body.append(data, static_cast<qsizetype>(bytes));
        return bytes;
    }
    // Keep what fits and end the transfer: returning a short count makes curl stop.
    sink->body.append(data, static_cast<qsizetype>(room));
    sink->capped = true;
    return room;
}

size_t writeHeader(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    // curl's header data has no terminating zero, so the length must be passed along.
    const QByteArray line(data, static_cast<qsizetype>(bytes));
    // A new status line starts a new block (after "100 Continue" and the like).
    if (line.startsWith("HTTP/")) sink->headers.clear();
    sink->headers.append(line);
    sink->allHeaders.append(line);
    return bytes;
}

// Expects `host` in lower case. An entry covers the host itself and its subdomains: "example.com"
// and ".example.com:80" both match "a.example.com" but not "notexample.com".
bool hostExempted(const QByteArray& host, const QByteArray& noProxy) {
    for (QByteArray entry : noProxy.split(',')) {
        entry = entry.trimmed().toLower();
        if (entry == "*") return true;
        if (entry.startsWith('.')) entry.remove(0, 1);
        // Drops a port. Entries starting with "[" are IPv6 literals, whose colons belong to the
        // address.
        if (const qsizetype colon = entry.indexOf(':'); colon >= 0 && !entry.startsWith('['))
            entry.truncate(colon);
        if (entry.isEmpty()) continue;
        if (host == entry || host.endsWith("." + entry)) return true;
    }
    return false;
}

struct SingleResult {
    bool responded = false;
    int status = 0;
    TransferFailure failure = TransferFailure::None;
};

// performOne installs no progress callback, so this curl code is free to mean that the cancel flag
// ended the transfer.
constexpr CURLcode kCancelled = CURLE_ABORTED_BY_CALLBACK;

// curl_easy_perform cannot be interrupted between its progress calls (up to a second apart while a
// host is silent), so the transfer runs on a private multi handle that looks at the thread's cancel
// flag every few tens of milliseconds.
CURLcode performCancellable(CURL* curl) {
    CURLM* multi = curl_multi_init();
    if (!multi) return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi, curl);
    CURLcode code = CURLE_OK;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_RECV_ERROR;
            break;
        }
        // Checked before the cancel flag, so a transfer that has just finished reports its own
        // result even if the flag is set by now.
        if (running == 0) {
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left))
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == curl) code = msg->data.result;
            break;
        }
        if (transferCancelled()) {
            code = kCancelled;
            break;
        }
        // Returns early when the socket has work; the 40 ms only bound how long a set cancel flag
        // goes unnoticed during the wait.
        curl_multi_poll(multi, nullptr, 0, 40, nullptr);
    }
    // The easy handle must leave the multi handle before either is cleaned up; performOne still
    // reads the status from it.
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return code;
}

TransferFailure failureOf(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return TransferFailure::None;
        case kCancelled:
            return TransferFailure::Cancelled;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return TransferFailure::HostUnknown;
        case CURLE_COULDNT_CONNECT:
            return TransferFailure::Refused;
        case CURLE_OPERATION_TIMEDOUT:
            return TransferFailure::TimedOut;
        default:
            return TransferFailure::Broken;
    }
}

SingleResult performOne(const QByteArray& method, const WireUrl& wire, const Transfer& transfer,
                        bool withBody, Sink& sink) {
    CURL* curl = curl_easy_init();
    if (!curl) return {};

    curl_easy_setopt(curl, CURLOPT_URL, wire.origin.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its time-outs, which does not work in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // The empty string offers every encoding this curl supports and has it decode the answer, so
    // the body cap in writeBody counts decoded bytes.
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);

    // With a plain-http proxy the target must be the absolute URL; the proxy decision is made here and
    // handed to curl, so both agree.
    QByteArray target = wire.target;
    // For https curl makes its own proxy choice, and the target stays a plain path because an HTTP
    // proxy only tunnels the connection.
    if (wire.scheme == "http") {
        const QByteArray proxy = httpProxyFor(wire.host);
        // An empty string turns the proxy off, even where the environment names one; leaving the
        // option unset would let curl look there itself. The empty no-proxy list below likewise
        // overrides the environment's, which httpProxyFor has already applied.
        curl_easy_setopt(curl, CURLOPT_PROXY, proxy.constData());
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
        if (!proxy.isEmpty()) target = wire.origin.chopped(1) + wire.target;
    }
    curl_easy_setopt(curl, CURLOPT_REQUEST_TARGET, target.constData());

    const CurlLimits limits = curlLimits(transfer.timeouts);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    if (limits.lowSpeedTimeS > 0) {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedTimeS);
    }
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);

    if (method == "GET" && !withBody) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        // Comes before the body case, so a HEAD request sends no body.
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (withBody || method == "POST") {
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes; without it
        // curl would stop at the first zero byte.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, withBody ? transfer.body.constData() : "");
        // For a method such as PUT, or a GET with a body, curl's POST handling sends the body and
        // this puts the real method on the request line.
        if (method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.constData());
    } else {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.constData());
    }

    curl_slist* headers = nullptr;
    for (const auto& [name, value] : transfer.headers) {
        const QByteArray cleanName = withoutLineBreaks(name).trimmed();
        if (cleanName.isEmpty()) continue;
        const QByteArray cleanValue = withoutLineBreaks(value).trimmed();
        // "Name;" is curl's way of sending a header with an empty value.
        const QByteArray line = cleanValue.isEmpty() ? cleanName + ";" : cleanName + ": " + cleanValue;
        headers = curl_slist_append(headers, line.constData());
    }
    // A name without a value removes curl's own header, so a larger upload does not pause for "100
    // Continue".
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, writeHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &sink);

    const CURLcode code = performCancellable(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // curl does not copy the header list, so it may be freed only after the transfer.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    SingleResult result;
    result.status = static_cast<int>(status);
    // A capped body makes curl report a write error, yet the response counts as received and its
    // cut body is used.
    result.responded = code == CURLE_OK || (code == CURLE_WRITE_ERROR && sink.capped);
    if (!result.responded) result.failure = failureOf(code);
    return result;
}

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

// The defaults give 15000 ms to connect, a stall limit of 300 s and 315000 ms in total. Without a
// send or receive limit the total stays unlimited too.
CurlLimits curlLimits(const TimeoutSet& t) {
    CurlLimits limits;
    limits.connectTimeoutMs = std::max({t.resolveMs, t.connectMs, 0});
    const int stallMs = std::max({t.sendMs, t.receiveMs, 0});
    if (stallMs > 0) {
        // Rounds up to whole seconds: 1500 ms become 2 s, and 500 ms become 1 s rather than 0,
        // which would mean no stall limit.
        limits.lowSpeedTimeS = (stallMs + 999) / 1000;
        limits.totalTimeoutMs = static_cast<long>(limits.connectTimeoutMs) + stallMs;
    }
    return limits;
}

WireUrl splitWireUrl(const QByteArray& url) {
    WireUrl wire;
    const qsizetype schemeEnd = url.indexOf("://");
    if (schemeEnd <= 0) return wire;
    wire.scheme = url.left(schemeEnd).toLower();
    const qsizetype authorityStart = schemeEnd + 3;
    qsizetype authorityEnd = url.size();
    for (const char stop : {'/', '?', '#'}) {
        const qsizetype at = url.indexOf(stop, authorityStart);
        if (at >= 0) authorityEnd = std::min(authorityEnd, at);
    }
    const QByteArray authority = url.mid(authorityStart, authorityEnd - authorityStart);
    wire.origin = wire.scheme + "://" + authority + "/";

    // Without an "@" lastIndexOf gives -1, so mid(0) keeps the whole authority.
    QByteArray hostPort = authority.mid(authority.lastIndexOf('@') + 1);
    if (hostPort.startsWith('[')) {
        wire.host = hostPort.left(hostPort.indexOf(']') + 1);
    } else {
        const qsizetype colon = hostPort.indexOf(':');
        wire.host = colon >= 0 ? hostPort.left(colon) : hostPort;
    }
    wire.host = wire.host.toLower();

    QByteArray rest = url.mid(authorityEnd);
    if (!rest.startsWith('/')) rest.prepend('/');
    wire.target = escapeRequestTarget(rest);
    return wire;
}

QByteArray escapeRequestTarget(const QByteArray& raw) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(raw.size());
    for (const char c : raw) {
        // GBK bytes from 0x80 up can be negative as plain char and would pass the test below 0x21.
        // A space becomes "%20"; "%" itself is kept, so escaping twice changes nothing.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x21 || byte == 0x7F) {
            out.append('%');
            out.append(kDigits[byte >> 4]);
            out.append(kDigits[byte & 0x0F]);
        } else {
            out.append(c);
        }
    }
    return out;
}

QByteArray resolveRedirect(const QByteArray& currentUrl, const QByteArray& location) {
    const QByteArray loc = location.trimmed();
    if (startsWithNoCase(loc, "http://") || startsWithNoCase(loc, "https://")) return loc;
    const WireUrl current = splitWireUrl(currentUrl);
    if (loc.startsWith("//")) return current.scheme + ":" + loc;
    const QByteArray origin = current.origin.chopped(1);
    if (loc.startsWith('/')) return origin + loc;
    QByteArray directory = current.target;
    // The query goes first, as it may hold slashes: from "/a/b?x=/y" the directory is "/a/", and
    // "c" resolves to "/a/c".
    if (const qsizetype query = directory.indexOf('?'); query >= 0) directory.truncate(query);
    directory.truncate(directory.lastIndexOf('/') + 1);
    return origin + directory + loc;
}

QByteArray httpProxyFor(const QByteArray& host) {
    QByteArray proxy = qgetenv("http_proxy");
    if (proxy.isEmpty()) proxy = qgetenv("all_proxy");
    if (proxy.isEmpty()) proxy = qgetenv("ALL_PROXY");
    if (proxy.isEmpty()) return {};
    QByteArray noProxy = qgetenv("no_proxy");
    if (noProxy.isEmpty()) noProxy = qgetenv("NO_PROXY");
    if (hostExempted(host.toLower(), noProxy)) return {};
    return proxy;
}

TransferResult performTransfer(const Transfer& transfer) {
    ensureCurlInitialized();
    TransferResult result;
    QByteArray url = transfer.url;
    QByteArray method = transfer.method.toUpper();
    bool withBody = transfer.hasBody;
    // Each hop gets the full time limits again. If a later hop fails, the result reports that
    // failure with an empty body, while allHeaders keeps the earlier blocks.
    for (int redirects = 0;; ++redirects) {
        const WireUrl wire = splitWireUrl(url);
        if (wire.origin.isEmpty()) return result;
        Sink sink;
        const SingleResult one = performOne(method, wire, transfer, withBody, sink);
        result.allHeaders.append(sink.allHeaders);
        result.headers = sink.headers;
        result.status = one.status;
        result.responded = one.responded;
        result.failure = one.failure;
        result.body = one.responded ? sink.body : QByteArray();
        result.finalUrl = url;
        if (!one.responded || !transfer.followRedirects || !isRedirect(one.status)) return result;
        const QByteArray location = headerValue(sink.headers, "Location");
        // The count starts at 0, so up to 20 redirects are followed. After that the redirect
        // response itself is returned, with its 3xx status.
        if (location.isEmpty() || redirects == kMaxRedirects) return result;
        // curl would send the same raw target to the new place, so redirects are followed here.
        url = resolveRedirect(url, location);
        // A 303, or a 301 or 302 after a POST, continues as GET without the body; 307 and 308
        // repeat the method and body.
        if (one.status == 303 || ((one.status == 301 || one.status == 302) && method == "POST")) {
            method = "GET";
            withBody = false;
        }
    }
}

QByteArray headerValue(const QByteArray& headerBlock, const QByteArray& name) {
    // The colon keeps a longer header name with the same beginning from matching.
    const QByteArray wanted = name.toLower() + ":";
    for (const QByteArray& line : headerBlock.split('\n')) {
        if (line.toLower().startsWith(wanted)) return line.mid(wanted.size()).trimmed();
    }
    return {};
}

}  // namespace net

namespace net {

QString failureText(TransferFailure failure) {
    switch (failure) {
        case TransferFailure::None:
            return {};
        case TransferFailure::HostUnknown:
            return QStringLiteral("无法解析服务器地址");
        case TransferFailure::Refused:
            return QStringLiteral("服务器拒绝连接");
        case TransferFailure::TimedOut:
            return QStringLiteral("连接超时，服务器未应答");
        case TransferFailure::Broken:
            return QStringLiteral("连接中断，应答不完整");
        case TransferFailure::Cancelled:
            return QStringLiteral("请求已取消");
    }
    return {};
}

}  // namespace net
