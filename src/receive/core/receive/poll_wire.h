#pragma once

#include <QString>

// The decisions the SMS poller takes for one row, free of any list or request.
namespace receive {

inline constexpr qint64 kWatchLimitSeconds = 600;

// A row's project id makes it a candidate for polling (a number of at least 1000).
bool isPolledProject(const QString& projectId);

// A fetch reply: the last-code time (converted for display) and the SMS, if one arrived.
struct FetchReply {
    bool hasLastCodeTime = false;
    QString lastCodeTime;
    bool hasSms = false;
    QString sms;
};
FetchReply parseFetchReply(const QString& reply);

// "2026年12月14日12时30分5秒" → "2026-12-14 12:30:5"; a text without "年" stays as it is.
QString lastCodeTimeText(const QString& platformText);

// The rent-again reply: success carries the (possibly same) number.
struct ReRentReply {
    int fieldCount = 0;
    bool ok = false;
    QString number;
};
ReRentReply parseReRentReply(const QString& reply);

// The SMS log: the latest line alone, or in multiple-receive mode a numbered line appended.
QString smsLogLine(bool multipleReceive, int rowNumber, const QString& number, const QString& sms);

}  // namespace receive
