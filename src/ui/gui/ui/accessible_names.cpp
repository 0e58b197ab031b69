#include "ui/accessible_names.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTabBar>

namespace ui {
namespace {

bool padded(const QString& text) {
    return text != text.trimmed();
}

void nameByTrimmedCaption(QWidget* w, const QString& caption) {
    if (w->accessibleName().isEmpty() && padded(caption))
        w->setAccessibleName(QString(caption).remove(QLatin1Char('&')).trimmed());
}

void trimNamesOf(QObject* object) {
    if (auto* tabs = qobject_cast<QTabBar*>(object)) {
        for (int i = 0; i < tabs->count(); ++i)
            if (padded(tabs->tabText(i)) && tabs->accessibleTabName(i).isEmpty())
                tabs->setAccessibleTabName(i, QString(tabs->tabText(i)).remove(QLatin1Char('&')).trimmed());
    } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        nameByTrimmedCaption(button, button->text());
    } else if (auto* label = qobject_cast<QLabel*>(object); label && label->textFormat() != Qt::RichText) {
        nameByTrimmedCaption(label, label->text());
    }
}

// Polish comes once per widget, before it first shows, when its caption is set.
class PaddedNames : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish || event->type() == QEvent::Show) trimNamesOf(watched);
        return false;
    }
};

}  // namespace

void trimPaddedNames() {
    static QObject* filter = nullptr;
    if (filter || !qApp) return;
    filter = new PaddedNames(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace ui
