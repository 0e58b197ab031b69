#include "journal/day_bar_chart.h"

#include <QPainter>
#include <algorithm>
#include <tuple>

namespace journal {
namespace {
const QColor kFirstColor(0x3a, 0x9a, 0x5b);
const QColor kSecondColor(0xd0, 0x7a, 0x3a);
constexpr int kMargin = 8;
constexpr int kTicks = 5;
}  // namespace

DayBarChart::DayBarChart(const QString& title, const QString& firstName, const QString& secondName,
                         QWidget* parent)
    : QWidget(parent), title_(title), firstName_(firstName), secondName_(secondName) {
    setAccessibleName(title);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void DayBarChart::setDays(const QList<ChartDay>& days) {
    days_ = days;
    QStringList figures;
    for (const ChartDay& d : days)
        figures << QStringLiteral("%1 %2%3 %4%5").arg(d.caption, firstName_).arg(d.withCode).arg(secondName_).arg(d.withoutCode);
    setAccessibleDescription(figures.join(QStringLiteral("；")));
    update();
}

QSize DayBarChart::minimumSizeHint() const {
    return {200, 160};
}

DayBarChart::Layout DayBarChart::layout() const {
    Layout l;
    const QFontMetrics fm = fontMetrics();
    const int line = fm.height();
    int highest = 0;
    for (const ChartDay& d : days_) highest = std::max({highest, d.withCode, d.withoutCode});
    // Whole numbers only: the top is rounded up to a multiple of the tick step.
    const int step = std::max(1, (highest + kTicks - 2) / (kTicks - 1));
    l.top = step * (kTicks - 1);
    l.ticks = kTicks;

    const QRect area = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    l.title = QRect(area.left(), area.top(), area.width(), line + 4);
    l.legend = QRect(area.left(), area.bottom() - line, area.width(), line);
    const int axisWidth = fm.horizontalAdvance(QString::number(l.top)) + 8;
    const int captionsTop = l.legend.top() - line - 8;
    l.plot = QRect(QPoint(area.left() + axisWidth, l.title.bottom() + 8), QPoint(area.right(), captionsTop - 4));
    const int count = static_cast<int>(days_.size());
    for (int i = 0; i < count; ++i) {
        const int left = l.plot.left() + l.plot.width() * i / count;
        const int right = l.plot.left() + l.plot.width() * (i + 1) / count;
        const QRect room(left, captionsTop, right - left, line);
        l.dayRooms.append(room);
        l.captions.append(fm.elidedText(days_[i].caption, Qt::ElideRight, room.width()));
    }
    return l;
}

QStringList DayBarChart::drawnCaptions() const {
    return layout().captions;
}

void DayBarChart::paintEvent(QPaintEvent*) {
    const Layout l = layout();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor text = palette().color(QPalette::Text);
    const QColor grid = palette().color(QPalette::Mid);

    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(text);
    p.drawText(l.title, Qt::AlignCenter, title_);
    p.setFont(font());

    // The value axis: its figures at the left, a grid line for each.
    for (int t = 0; t < l.ticks; ++t) {
        const int value = l.top * t / (l.ticks - 1);
        const int y = l.plot.bottom() - l.plot.height() * t / (l.ticks - 1);
        p.setPen(grid);
        p.drawLine(l.plot.left(), y, l.plot.right(), y);
        p.setPen(text);
        p.drawText(QRect(rect().left(), y - 10, l.plot.left() - 4 - rect().left(), 20),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
    }

    const auto barHeight = [&](int figure) { return l.top > 0 ? l.plot.height() * figure / l.top : 0; };
    for (int i = 0; i < days_.size(); ++i) {
        const QRect room = l.dayRooms[i];
        const int barWidth = std::max(2, room.width() * 3 / 10);
        const int middle = room.center().x();
        const int first = barHeight(days_[i].withCode);
        const int second = barHeight(days_[i].withoutCode);
        p.fillRect(QRect(middle - barWidth, l.plot.bottom() - first, barWidth, first), kFirstColor);
        p.fillRect(QRect(middle, l.plot.bottom() - second, barWidth, second), kSecondColor);
        p.setPen(text);
        p.drawText(room, Qt::AlignHCenter | Qt::AlignTop, l.captions[i]);
    }

    // The legend: a swatch and a name for each figure, centred.
    const QFontMetrics fm = fontMetrics();
    const int swatch = fm.height() - 4;
    const int firstWidth = swatch + 4 + fm.horizontalAdvance(firstName_);
    const int secondWidth = swatch + 4 + fm.horizontalAdvance(secondName_);
    int x = l.legend.center().x() - (firstWidth + 16 + secondWidth) / 2;
    for (const auto& [name, color, width] :
         {std::tuple{firstName_, kFirstColor, firstWidth}, std::tuple{secondName_, kSecondColor, secondWidth}}) {
        p.fillRect(QRect(x, l.legend.top() + 2, swatch, swatch), color);
        p.drawText(QRect(x + swatch + 4, l.legend.top(), width, l.legend.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   name);
        x += width + 16;
    }
}

}  // namespace journal
