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
    // `content` lives on `page` of the page strip and on `channelPage` of the channel strip.
    void share(QWidget* content, QWidget* page, QWidget* channelPage);
    // The page of the page strip that shares its content with `channelPage`, if any.
    QWidget* pageShownOn(const QWidget* channelPage) const;

private:
    static void place(QWidget* content, QWidget* page);
    void pageChanged(int index);
    void channelChanged(int index);

    struct Entry {
        QWidget* content;
        QWidget* page;
        QWidget* channelPage;
    };
    QTabWidget* pages_;
    QTabWidget* channels_;
    QList<Entry> entries_;
};

}  // namespace ui
