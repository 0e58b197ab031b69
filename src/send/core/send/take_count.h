#pragma once

#include <QString>

namespace sending {

// One click rents at most this many numbers.
inline constexpr int kMaxTakeCount = 100;
inline const QString kTakeCountCapped = QStringLiteral("一次最多取100个手机号，本次取100个。");

// The count box read as its integer value: leading digits count, anything else is 0; a negative count
// is 0, and a count above the cap is the cap (and says so).
struct TakeCount {
    int count = 0;
    bool capped = false;
};
TakeCount readTakeCount(const QString& text);

}  // namespace sending
