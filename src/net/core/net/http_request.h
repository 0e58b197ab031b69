#pragma once

#include <QByteArray>
#include <QString>

#include "net/transfer.h"

namespace net {

// One HTTP request and its response. The client's use: create, setTimeouts, open, co_await send,
// bodyText. The object lives in the workflow that sends it (the async flag of open is remembered but
// changes nothing). Copies are independent.
class HttpRequest {
public:
    HttpRequest();  // initialize, then reset

    // Back to the starting state: no URL, GET, automatic headers on, no caller headers, no response.
    // The time-outs stay as set.
    void reset();

    // Omitted values are the defaults; 0 or below means no limit for that phase.
    void setTimeouts(int resolveMs = 10000, int connectMs = 15000, int sendMs = 120000,
                     int receiveMs = 300000);

    // A URL of 7 characters or fewer, or one that starts neither with "https://" nor "http://" (any
    // letter case), is prefixed with "http://". Clears the headers set since the last open.
    void open(const QString& method, const QString& url, bool async = false);

    // Sets a request header for the next send. Setting "User-Agent" or "Content-Type" keeps the automatic
    // value of that header out.
    void setRequestHeader(const QString& name, const QString& value);

    // Sends the opened request with the automatic headers: User-Agent, and Content-Type for POST or a
    // body. Gives false when no response arrived (connection failure, time-out); the body is then empty.
    Awaitable<bool> send(QByteArray body = {});

    QByteArray bodyBytes() const { return body_; }
    QString bodyText() const;      // the body as GBK
    QString responseText() const;  // the body in the charset of the response's Content-Type, GBK if none
    QString bodyUtf8Text() const;  // the body as UTF-8
    int status() const { return status_; }                // 0 when no response arrived
    TransferFailure failure() const { return failure_; }  // None when a response arrived
    bool neverSent() const { return neverSent_; }          // see TransferResult::neverSent
    QString url() const { return url_; }

private:
    QString url_;
    QByteArray method_ = "GET";
    bool isPost_ = false;
    bool asyncOpen_ = false;
    bool autoHeaders_ = true;
    bool userAgentSet_ = false;
    bool contentTypeSet_ = false;
    HeaderList headers_;
    TimeoutSet timeouts_;

    int status_ = 0;
    TransferFailure failure_ = TransferFailure::None;
    bool neverSent_ = false;
    QByteArray body_;
    QByteArray responseHeaders_;
};

// A body in the charset its Content-Type value names; GBK when it names none, a GBK one, or one Qt
// cannot decode.
QString bodyTextIn(const QByteArray& contentType, const QByteArray& body);

// A text fetched from the platform, and whether the platform answered at all.
struct TextAnswer {
    QString text;  // the body as GBK text; "" without an answer
    bool answered = false;
    TransferFailure failure = TransferFailure::None;
    // The request cannot have reached the platform (see TransferResult::neverSent). False unless known.
    bool neverSent = false;
};

// The client's one way of fetching a text: time-outs of 15000 ms each (or `timeoutMs`), GET, the body as
// GBK text.
Awaitable<TextAnswer> getAnswer(QString url, int timeoutMs = 15000);
// The same, only the text: "" when there is no answer.
Awaitable<QString> getText(QString url, int timeoutMs = 15000);
// What a message box shows of an answer: the platform's text as it came, or, when no answer came, that
// the request failed and why ("请求失败：连接超时，服务器未应答").
QString answerForUser(const TextAnswer& answer);
// A web-host file written in UTF-8, with the same time-outs.
Awaitable<QString> getUtf8Text(QString url);

}  // namespace net
