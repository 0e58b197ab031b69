// What the platform's tests share: a platform of their own on a loopback address, and GET requests
// whose targets are written in UTF-8 and sent as GBK, with the answer back in UTF-8.
#pragma once

#include "raw_http.h"
#include "sim/platform.h"

#include <QString>

#include <memory>
#include <string>

namespace simtest {

class Client {
public:
    explicit Client(std::string address) : address_(std::move(address)) {}

    // A fresh platform (demo data, SMS and send results only on request unless told otherwise).
    bool start(int smsDelayMs = -1, int sendResultDelayMs = -1) {
        sim::Options o;
        o.address = address_;
        o.smsDelayMs = smsDelayMs;
        o.sendResultDelayMs = sendResultDelayMs;
        platform = std::make_unique<sim::Platform>(o);
        return platform->start();
    }
    void stop() { platform.reset(); }

    QString api(int servicePort, const std::string& targetUtf8) const {
        return bytes(servicePort, sim::utf8ToGbk(targetUtf8));
    }
    // The target as raw bytes (already GBK, or percent escapes).
    QString bytes(int servicePort, const std::string& target) const {
        const auto r = rawhttp::get(address_, platform->listenPort(servicePort), target);
        if (!r.complete()) {
            return QStringLiteral("<incomplete>");
        }
        return QString::fromStdString(sim::gbkToUtf8(r.body));
    }
    static std::string auth(const std::string& path, const std::string& user = "demo01",
                            const std::string& pw = "demo123") {
        return path + "username=" + user + "&password=" + pw;
    }

    std::unique_ptr<sim::Platform> platform;

private:
    std::string address_;
};

}  // namespace simtest
