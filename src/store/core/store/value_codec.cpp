#include "store/value_codec.h"

#include <cmath>

namespace store {
namespace {

constexpr qint64 kMsecsPerDay = 86'400'000;
// The first and last days the format can hold: 1 January 100 and 31 December 9999.
constexpr double kFirstOleDay = -657'435.0;
constexpr double kLastOleDay = 2'958'466.0;

QDate oleEpoch() {
    return QDate(1899, 12, 30);
}

}  // namespace

double toOleDate(const QDateTime& dateTime) {
    if (!dateTime.isValid()) return 0.0;
    const QDateTime local = dateTime.toLocalTime();
    const double days = static_cast<double>(oleEpoch().daysTo(local.date()));
    const double fraction = static_cast<double>(local.time().msecsSinceStartOfDay()) / kMsecsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime fromOleDate(double days) {
    if (!std::isfinite(days) || days <= kFirstOleDay - 1 || days >= kLastOleDay) return {};
    const double wholeDays = std::trunc(days);
    qint64 msecs = std::llround(std::fabs(days - wholeDays) * kMsecsPerDay);
    qint64 dayOffset = static_cast<qint64>(wholeDays);
    if (msecs >= kMsecsPerDay) {  // rounded up to the next midnight, on either side of the epoch
        msecs -= kMsecsPerDay;
        dayOffset += 1;
    }
    return QDateTime(oleEpoch().addDays(dayOffset), QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)),
                     Qt::LocalTime);
}

}  // namespace store
