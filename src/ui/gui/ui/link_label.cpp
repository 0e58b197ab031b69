#include "ui/link_label.h"

#include <QAccessibleWidget>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {
namespace {

// A link as assistive technology knows it: the link role, named by the accessible name or the caption
// (a card-shop link named "购卡地址1" also gives its caption as its value), with a press action.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        const auto* link = static_cast<const LinkLabel*>(widget());
        const QString caption = link->text().trimmed();
        const QString name = link->accessibleName().trimmed();
        switch (t) {
            case QAccessible::Name:
                return name.isEmpty() ? caption : name;
            case QAccessible::Value:
                return name.isEmpty() || name == caption ? QString() : caption;
            default:
                return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction())
            static_cast<LinkLabel*>(widget())->activate();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* linkInterface(const QString& className, QObject* object) {
    if (className != QLatin1String(LinkLabel::staticMetaObject.className())) return nullptr;
    auto* link = qobject_cast<LinkLabel*>(object);
    return link ? new LinkAccessible(link) : nullptr;
}

void exposeLinksAsLinks() {
    static const bool installed = [] {
        QAccessible::installFactory(linkInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace

LinkLabel::LinkLabel(const QString& objectName, const QString& caption, QWidget* parent)
    : QLabel(caption, parent) {
    exposeLinksAsLinks();
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Drawn through the palette and the font rather than a style sheet: a style sheet gives the widget a
    // style of its own, which costs every window that shows a link a slower polish and paint.
    QPalette look = palette();
    look.setColor(QPalette::WindowText, QColor(0x1a, 0x5f, 0xb4));
    look.setColor(QPalette::Window, QColor(0xdb, 0xe7, 0xf7));  // the background while it has the focus
    setPalette(look);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

void LinkLabel::focusInEvent(QFocusEvent* event) {
    setAutoFillBackground(true);
    QLabel::focusInEvent(event);
}

void LinkLabel::focusOutEvent(QFocusEvent* event) {
    setAutoFillBackground(false);
    QLabel::focusOutEvent(event);
}

void LinkLabel::activate() {
    if (isEnabled()) Q_EMIT clicked();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) activate();
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        activate();
        return;
    }
    QLabel::keyPressEvent(event);
}

}  // namespace ui
