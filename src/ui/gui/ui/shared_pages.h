#pragma once

#include <QList>
#include <QObject>

class QTabWidget;
class QWidget;

namespace ui {

// Pages shown on two tab strips: the page strip and the channel strip, which sits on the page strip's
// first page. The content moves into whichever strip shows its page, so one set of controls serves both.
class SharedPages : public QObject {
    Q_OBJECT
public:
    SharedPages(QTabWidget* pages, QTabWidget* channels);
    // `content` lives on page `pageIndex` of the page strip and `channelIndex` of the channel strip.
    void share(QWidget* content, int pageIndex, int channelIndex);

private:
    void place(QWidget* content, QTabWidget* strip, int index);
    void pageChanged(int index);
    void channelChanged(int index);

    struct Entry {
        QWidget* content;
        int pageIndex;
        int channelIndex;
    };
    QTabWidget* pages_;
    QTabWidget* channels_;
    QList<Entry> entries_;
};

}  // namespace ui
