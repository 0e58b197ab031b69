#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace journal {

// One bar pair of the chart: a day's caption, its codes arrived and its numbers without code.
struct ChartDay {
    QString caption;
    int withCode = 0;
    int withoutCode = 0;
};

// A bar chart of two figures per day, drawn by the widget itself: a title, a value axis of whole numbers,
// one pair of bars and one caption per day, and a legend. A screen reader hears the title as its name and
// every day's figures as its description.
class DayBarChart : public QWidget {
    Q_OBJECT
public:
    DayBarChart(const QString& title, const QString& firstName, const QString& secondName,
                QWidget* parent = nullptr);

    void setDays(const QList<ChartDay>& days);
    const QList<ChartDay>& days() const { return days_; }
    // The day captions as they are drawn at the present size: whole, or cut to an ellipsis where a day's
    // room is too narrow.
    QStringList drawnCaptions() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Layout {
        QRect title;
        QRect plot;    // the bars' area; the value axis is at its left edge
        QRect legend;
        int top = 4;   // the axis's highest value
        int ticks = 5;
        QList<QRect> dayRooms;  // one per day, below the plot, where its caption goes
        QStringList captions;   // as drawn
    };
    Layout layout() const;

    QString title_;
    QString firstName_;
    QString secondName_;
    QList<ChartDay> days_;
};

}  // namespace journal
