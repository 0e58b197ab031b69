#include "kernel/date_time_text.h"

#include <QRegularExpression>
#include <cmath>

namespace kernel {

QString dateTimeText(const QDateTime& time) {
    const QDate d = time.date();
    const QTime t = time.time();
    QString text = QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
    const int h = t.hour(), m = t.minute(), s = t.second();
    if (h || m || s) text += QString::number(h) + QStringLiteral("时");
    if (m || s) text += QString::number(m) + QStringLiteral("分");
    if (s) text += QString::number(s) + QStringLiteral("秒");
    return text;
}

QDateTime parseDateTimeText(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^(\\d+)年(\\d+)月(\\d+)日(?:(\\d+)时)?(?:(\\d+)分)?(?:(\\d+)秒)?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch()) return {};
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid()) return {};
    return QDateTime(date, time);
}

qint64 elapsedSeconds(const QDateTime& from, const QDateTime& to) {
    if (!from.isValid() || !to.isValid()) return 0;
    return std::llround(static_cast<double>(from.msecsTo(to)) / 1000.0);
}

}  // namespace kernel
