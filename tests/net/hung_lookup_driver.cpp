// A process whose one request goes to a name whose look-up never ends: it must still end at once when
// its main returns.
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "net/http_request.h"
#include "net/name_lookup.h"
#include "run_to_end.h"

int main() {
    net::setNameLookup([](const std::string&) {
        std::mutex mutex;
        std::condition_variable never;
        std::unique_lock lock(mutex);
        never.wait(lock, [] { return false; });
        return net::LookupResult{};
    });
    const net::TextAnswer answer = runToEnd(net::getAnswer(QStringLiteral("http://hung.test:81/sign/"), 200));
    std::printf("%s\n", qPrintable(net::failureText(answer.failure)));
    return answer.answered ? 1 : 0;
}
