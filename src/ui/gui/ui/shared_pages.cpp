#include "ui/shared_pages.h"

#include <QLayout>
#include <QTabWidget>

namespace ui {

SharedPages::SharedPages(QTabWidget* pages, QTabWidget* channels)
    : QObject(pages), pages_(pages), channels_(channels) {
    connect(pages_, &QTabWidget::currentChanged, this, &SharedPages::pageChanged);
    connect(channels_, &QTabWidget::currentChanged, this, &SharedPages::channelChanged);
}

void SharedPages::share(QWidget* content, QWidget* page, QWidget* channelPage) {
    entries_.append({content, page, channelPage});
    place(content, page);
}

QWidget* SharedPages::pageShownOn(const QWidget* channelPage) const {
    for (const Entry& e : entries_)
        if (channelPage && e.channelPage == channelPage) return e.page;
    return nullptr;
}

void SharedPages::place(QWidget* content, QWidget* page) {
    if (!page || content->parentWidget() == page) return;
    page->layout()->addWidget(content);
    content->show();
}

void SharedPages::pageChanged(int index) {
    QWidget* shown = pages_->widget(index);
    // Back on the page that holds the channel strip: its current page gets its content again.
    const bool holdsChannels = shown && shown->isAncestorOf(channels_);
    for (const Entry& e : entries_) {
        if (e.page == shown) place(e.content, e.page);
        if (holdsChannels && e.channelPage == channels_->currentWidget()) place(e.content, e.channelPage);
    }
}

void SharedPages::channelChanged(int index) {
    QWidget* shown = channels_->widget(index);
    for (const Entry& e : entries_)
        if (e.channelPage == shown) place(e.content, e.channelPage);
}

}  // namespace ui
