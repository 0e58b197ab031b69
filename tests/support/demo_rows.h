#pragma once

#include <QStringList>

#include "receive/rental.h"
#include "receive/rental_list.h"

// Rows for the tests of the whole client: records as a list holds them, not watched by the poller.
namespace testsupport {

inline receive::Rental listedRental(int channel, const char* number, const char* project) {
    receive::Rental r;
    r.channel = channel;
    r.number = QString::fromLatin1(number);
    r.projectRef = QString::fromLatin1(project);
    return r;
}

// Rows of every kind for a channel-1 list: codes, a long SMS, a last-code time, numbers still waiting.
inline void listDemoRows(receive::RentalList* rentals) {
    const QStringList sms{QStringLiteral("【购物甲】您的验证码为：482913，10分钟内有效，请勿泄露给他人。"),
                          QStringLiteral("【外卖甲】验证码 7731，用于登录，如非本人操作请忽略本短信。"),
                          QString(), QString()};
    const QStringList codes{QStringLiteral("482913"), QStringLiteral("7731"), QString(), QString()};
    for (int i = 0; i < 8; ++i) {
        receive::Rental r = listedRental(1, "", "1001");
        r.number = QStringLiteral("1380000%1").arg(1000 + i);
        r.location = QStringLiteral("广东深圳");
        r.price = QStringLiteral("0.50");
        r.sms = sms[i % 4];
        r.code = codes[i % 4];
        r.state = r.code.isEmpty() ? receive::RentalState::Reading : receive::RentalState::Arrived;
        r.lastCodeTime = r.code.isEmpty() ? QString() : QStringLiteral("2026-12-14 22:4%1:07").arg(i);
        rentals->add(r);
    }
}

}  // namespace testsupport
