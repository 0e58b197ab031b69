#include <QtTest>
#include <QWidget>

#include "ui/first_paint.h"

// Work held back for a window's first paint runs once, after that paint; for a window never painted it
// runs after the wait; for a window gone first it never runs.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

class FirstPaintTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runsOnceRightAfterTheFirstPaint() {
        QWidget window;
        PaintCount count;
        window.installEventFilter(&count);
        int runs = 0;
        int paintsBefore = 0;
        ui::afterFirstPaint(&window, [&] {
            ++runs;
            paintsBefore = count.paints;
        });
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(QTest::qWaitFor([&] { return runs > 0; }, 5000));
        QVERIFY(paintsBefore >= 1);
        // A later paint, and the wait running out meanwhile, do not run it again.
        window.repaint();
        // Past the moment the wait would have run it (reason for this fixed wait: it is a real timer).
        QTest::qWait(ui::kFirstPaintWaitMs + 100);
        QCOMPARE(runs, 1);
    }

    void runsAfterTheWaitForAWindowNotPainted() {
        QWidget window;  // never shown
        int runs = 0;
        ui::afterFirstPaint(&window, [&] { ++runs; });
        // Before the wait runs out (reason for this fixed wait: the wait is a real timer, not the clock's).
        QTest::qWait(ui::kFirstPaintWaitMs / 2);
        QCOMPARE(runs, 0);
        QVERIFY(QTest::qWaitFor([&] { return runs == 1; }, ui::kFirstPaintWaitMs * 4));
    }

    void neverRunsOnceTheWindowIsGone() {
        int runs = 0;
        {
            QWidget window;
            ui::afterFirstPaint(&window, [&] { ++runs; });
            window.show();
        }
        // Past the moment the wait would have run it (reason for this fixed wait: it is a real timer).
        QTest::qWait(ui::kFirstPaintWaitMs + 200);
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(FirstPaintTest)
#include "first_paint_test.moc"
