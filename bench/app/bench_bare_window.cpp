// The bare Qt window bench_logged_in_memory compares the client with: a process that links only Qt
// Widgets, so it maps none of the client's libraries. An empty 360×240 window; with a size "WxH", a
// window of that size with one line of the client's Chinese text. Reports after `seconds` and ends.
//
//   bench_bare_window seconds [WxH]
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "memory_report.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const QList<QByteArray> wh = QByteArray(argc > 2 ? argv[2] : "").split('x');
    const QSize size(wh.value(0).toInt(), wh.value(1).toInt());
    QWidget w;
    if (size.isValid()) {
        auto* text = new QLabel(QStringLiteral("接收短信 号码 状态 验证码"), &w);
        text->move(20, 20);
        w.resize(size);
    } else {
        w.resize(360, 240);
    }
    w.show();
    QTimer::singleShot(seconds * 1000, &app, [&w] { benchmem::reportAndEnd(w.size()); });
    return QApplication::exec();
}
