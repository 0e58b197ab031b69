#include "ui/widgets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QIntValidator>
#include <QLayout>
#include <QMainWindow>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

namespace ui {
namespace {
// Refuses a number above the top while it is typed, where the plain validator lets "999" through as
// unfinished input for a top of 100.
class BoundedIntValidator : public QIntValidator {
public:
    using QIntValidator::QIntValidator;
    State validate(QString& input, int& pos) const override {
        const State state = QIntValidator::validate(input, pos);
        if (state == Intermediate && (input.toInt() > top() || input.startsWith(QLatin1Char('0'))))
            return Invalid;
        return state;
    }
};
}  // namespace

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QLineEdit* makeEdit(const QString& name, QWidget* parent, const QString& text) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    keepOnOneLine(e);
    return e;
}

void keepOnOneLine(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]"));
        if (!text.contains(lineBreak)) return;
        const int cursor = edit->cursorPosition();
        const int before = QString(text.left(cursor)).remove(lineBreak).size();
        edit->setText(QString(text).remove(lineBreak));
        edit->setCursorPosition(before);
    });
}

void orderTabsAsLaidOut(QWidget* root) {
    QList<QWidget*> order;
    std::function<void(QLayout*)> walk = [&](QLayout* layout) {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (QLayout* inner = item->layout()) {
                walk(inner);
            } else if (QWidget* w = item->widget()) {
                if (w->focusPolicy() & Qt::TabFocus)
                    order.append(w);
                else if (w->layout())
                    walk(w->layout());
            }
        }
    };
    if (root->layout()) walk(root->layout());
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

QComboBox* makeCombo(const QString& name, QWidget* parent, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    return c;
}

QCheckBox* makeCheck(const QString& name, const QString& caption, QWidget* parent) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

QLabel* makeLabel(const QString& name, const QString& caption, QWidget* parent, QWidget* buddy) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    if (buddy) {
        l->setBuddy(buddy);
        buddy->setAccessibleName(caption.trimmed());
    }
    return l;
}

QPlainTextEdit* makeLog(const QString& name, QWidget* parent) {
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

QListWidget* makeCheckList(const QString& name, const QStringList& items, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    for (const QString& text : items) {
        auto* item = new QListWidgetItem(text, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return list;
}

QString withMnemonic(const QString& caption) {
    // "刷新(Q)" reads the same with "&" before the letter, and the letter now selects the item.
    static const QRegularExpression letter(QStringLiteral("\\(([A-Z])\\)$"));
    QString text = caption;
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text.replace(letter, QStringLiteral("(&\\1)"));
}

const QStringList& excludableSegments() {
    static const QStringList segments = [] {
        QStringList out;
        for (int s :
             {162, 165, 167, 170, 171, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 145, 147, 149,
              150, 151, 152, 153, 155, 156, 157, 158, 159, 166, 172, 173, 174, 175, 176, 177, 178, 180,
              181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 196, 198, 199})
            out.append(QString::number(s));
        return out;
    }();
    return segments;
}

void acceptWholeNumbers(QLineEdit* edit, int min, int max) {
    edit->setValidator(new BoundedIntValidator(min, max, edit));
}

void acceptPhoneNumber(QLineEdit* edit) {
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,11}")), edit));
}

void clickOnEnter(QLineEdit* edit, QPushButton* button) {
    QObject::connect(edit, &QLineEdit::returnPressed, button, [button] {
        if (button->isEnabled()) button->click();
    });
}

void tellInStatusBar(QWidget* inside, const QString& text, int shownMs) {
    auto* window = inside ? qobject_cast<QMainWindow*>(inside->window()) : nullptr;
    QStatusBar* bar = window ? window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (bar) bar->showMessage(text, shownMs);
}

void copyOrTell(QWidget* inside, const QString& text, const QString& what) {
    if (text.isEmpty()) {
        tellInStatusBar(inside, QStringLiteral("没有可复制的%1，剪贴板未改动").arg(what));
        return;
    }
    QGuiApplication::clipboard()->setText(text);
}

void giveEveryItemALetter(QWidget* menuOrBar) {
    if (!menuOrBar) return;
    static const QRegularExpression letter(QStringLiteral("&([A-Za-z0-9])"));
    QSet<QChar> used;
    for (const QAction* a : menuOrBar->actions()) {
        const QRegularExpressionMatch m = letter.match(QString(a->text()).replace(QStringLiteral("&&"), QString()));
        if (m.hasMatch()) used.insert(m.captured(1).at(0).toUpper());
    }
    QChar next = QLatin1Char('A');
    for (QAction* a : menuOrBar->actions()) {
        // A hidden item (a row menu's entry in the menu bar, an item not offered) keeps its text.
        if (!a->isVisible() || a->isSeparator() || letter.match(QString(a->text()).replace(QStringLiteral("&&"), QString())).hasMatch())
            continue;
        while (next <= QLatin1Char('Z') && used.contains(next)) next = QChar(next.unicode() + 1);
        if (next > QLatin1Char('Z')) return;
        used.insert(next);
        a->setText(a->text() + QStringLiteral("(&") + next + QLatin1Char(')'));
    }
}

void focusFollowsTabs(QTabWidget* tabs) {
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [tabs](int) {
        QWidget* page = tabs->currentWidget();
        if (!page) return;
        // Focus already on the page, or on a control beside the strip, stays; on the strip's bar, on what
        // holds the strip (a scroll area) or on a page that went, it moves.
        const QWidget* focused = QApplication::focusWidget();
        if (focused && focused->isVisible() && focused->window() == tabs->window() &&
            (page->isAncestorOf(focused) ||
             (!tabs->isAncestorOf(focused) && !focused->isAncestorOf(tabs) && focused != tabs)))
            return;
        // The page's first control in the Tab order (a page showing another strip: that strip's page).
        for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
            if (!page->isAncestorOf(w)) break;
            if (w->isVisibleTo(page) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    });
}

}  // namespace ui
