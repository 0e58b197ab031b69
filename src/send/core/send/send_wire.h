#pragma once

#include <QString>
#include <optional>

#include "kernel/platform_access.h"
#include "renting/rent_filters.h"

// The send panel's requests and the readers of their answers.
namespace sending {

// What renting needs, taken from the panel when the user starts it.
struct TakeRequest {
    QString projectId;
    renting::RentFilters filters;  // the segment exclusion stays empty: the send panel has none
    QString loopMode;              // "" until the loop box was first clicked
};

// The rent request; with a phone, the given-number form ("&phone=" as typed). "" (no request) when a
// value holds a request separator.
QString takeUrl(const kernel::PlatformAccess& access, const TakeRequest& request, const QString& phone = {});
QString releaseUrl(const kernel::PlatformAccess& access, const QString& projectId, const QString& phone);
QString blacklistUrl(const kernel::PlatformAccess& access, const QString& projectId, const QString& phone);
// The refusal of an SMS text under the rule for typed values: "&" (the platform would cut the text
// there), a control character or a character GBK cannot hold.
std::optional<QString> contentRefusal(const QString& content);
// The content goes out as the typed GBK text, "#", "%", "=", "?" and "/" included; spaces are kept (the
// transport escapes them). "" (no request) for a content contentRefusal refuses.
QString submitUrl(const kernel::PlatformAccess& access, const QString& projectId, const QString& sendNumber,
                  const QString& phone, const QString& content);
QString resultUrl(const kernel::PlatformAccess& access, const QString& projectId, const QString& phone);

// A rent answer: "1|phone…" rents the number; without "1" in front the whole body is the platform's
// message for the user; a bare "1" is neither.
struct TakeReply {
    bool refused = true;
    bool ok = false;
    QString phone;
};
TakeReply readTakeReply(const QString& body);
// A refusal after which renting more numbers in this run is pointless.
bool stopsTaking(const QString& body);

// A submit answer counts when it holds "成功".
bool submitSucceeded(const QString& body);

// A send-result answer.
struct ResultReply {
    enum class Kind { Unusable, Pending, Final };
    Kind kind = Kind::Unusable;  // Unusable: fewer than three parts; Pending: not "1" in front
    QString state;               // Final: "成功" or "失败" ("失败" when the text holds both)
    QString text;                // Final: the third part
};
ResultReply readResultReply(const QString& body);

// A project id names a real project from 1000 up; the result poller asks only about ids above 1000.
bool isProjectId(const QString& projectId);
bool isPolledProjectId(const QString& projectId);

}  // namespace sending
