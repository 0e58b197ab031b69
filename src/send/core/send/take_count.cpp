#include "send/take_count.h"

#include <QRegularExpression>

namespace sending {

TakeCount readTakeCount(const QString& text) {
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?)0*(\\d+)"));
    const QRegularExpressionMatch m = leading.match(text);
    TakeCount take;
    if (!m.hasMatch() || m.captured(1) == QLatin1String("-")) return take;
    const QString digits = m.captured(2);
    // Compared by length first, so a count of any size reads without overflow.
    take.capped = digits.size() > 3 || digits.toInt() > kMaxTakeCount;
    take.count = take.capped ? kMaxTakeCount : digits.toInt();
    return take;
}

}  // namespace sending
