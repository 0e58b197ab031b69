#pragma once

#include <QString>

#include "net/fetch_url.h"
#include "net/http_request.h"

// Transitional: the request calls of code that still runs on threads of its own, waiting for the I/O
// thread. A cancel scope on the calling thread (net/cancellation.h) cuts the request.
namespace net::blocking {

TransferResult wait(Awaitable<TransferResult> work);
TextAnswer getAnswer(const QString& url, int timeoutMs = 15000);
QString getText(const QString& url, int timeoutMs = 15000);
QString getUtf8Text(const QString& url);
FetchAnswer fetchAnswer(const QString& url, int timeoutSeconds, const FetchOptions& options = {});
QByteArray fetchUrl(const QString& url, int timeoutSeconds, const FetchOptions& options = {});

}  // namespace net::blocking
