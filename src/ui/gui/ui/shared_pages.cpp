#include "ui/shared_pages.h"

#include <QLayout>
#include <QTabWidget>

namespace ui {

SharedPages::SharedPages(QTabWidget* pages, QTabWidget* channels)
    : QObject(pages), pages_(pages), channels_(channels) {
    connect(pages_, &QTabWidget::currentChanged, this, &SharedPages::pageChanged);
    connect(channels_, &QTabWidget::currentChanged, this, &SharedPages::channelChanged);
}

void SharedPages::share(QWidget* content, int pageIndex, int channelIndex) {
    entries_.append({content, pageIndex, channelIndex});
    place(content, pages_, pageIndex);
}

void SharedPages::place(QWidget* content, QTabWidget* strip, int index) {
    QWidget* page = strip->widget(index);
    if (!page || content->parentWidget() == page) return;
    page->layout()->addWidget(content);
    content->show();
}

void SharedPages::pageChanged(int index) {
    for (const Entry& e : entries_) {
        if (e.pageIndex == index) place(e.content, pages_, index);
        // Back on the page that holds the channel strip: its current page gets its content again.
        if (index == 0 && e.channelIndex == channels_->currentIndex())
            place(e.content, channels_, e.channelIndex);
    }
}

void SharedPages::channelChanged(int index) {
    for (const Entry& e : entries_)
        if (e.channelIndex == index) place(e.content, channels_, index);
}

}  // namespace ui
