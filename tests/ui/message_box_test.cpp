#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QAccessible>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <atomic>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>

#include "ui/ask.h"
#include "ui/message_box.h"

namespace {

// What the open box showed, read while it is on screen; then it is answered with `button`.
struct SeenBox {
    bool found = false;
    Qt::TextFormat format = Qt::AutoText;
    QString labelText;
    bool labelOpensLinks = true;
    QString description;  // what assistive technology reads as the box's description
};

void inspectThenAnswer(SeenBox& seen, QMessageBox::StandardButton button) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [&seen, button, poll] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible()) continue;
            seen.found = true;
            seen.format = box->textFormat();
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box))
                seen.description = iface->text(QAccessible::Description);
            for (auto* label : box->findChildren<QLabel*>()) {
                if (label->text() != box->text()) continue;
                seen.labelText = label->text();
                // A label that renders no markup shows no link, whatever its link setting.
                seen.labelOpensLinks = label->textFormat() != Qt::PlainText;
            }
            box->button(button)->click();
            poll->deleteLater();
            return;
        }
    });
    poll->start(10);
}

// Both parameters are taken by value so the coroutine frame owns them across the suspension at
// co_await.
kernel::Work<void> askAndKeep(QString text, std::shared_ptr<std::atomic<ui::MsgAnswer>> answer) {
    answer->store(co_await ui::ask(text, ui::MsgIcon::Question, ui::MsgButtons::YesNo));
}

const QString kMarkup = QStringLiteral("余额不足<a href=\"file:///etc/passwd\">点此</a><b>!</b>");

}  // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { ui::removeMessageRecorder(); }

    void platformTextIsShownAsPlainTextWithItsMarkupVisible() {
        SeenBox seen;
        inspectThenAnswer(seen, QMessageBox::Ok);
        QCOMPARE(ui::showMessage(kMarkup), ui::MsgAnswer::Ok);
        QVERIFY(seen.found);
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.labelText, kMarkup);
        QVERIFY(!seen.labelOpensLinks);
    }

    // A question names what it acts on for a screen reader, beside its short text.
    void aQuestionDescribesItsObject() {
        SeenBox seen;
        inspectThenAnswer(seen, QMessageBox::No);
        QCOMPARE(ui::showMessage(QStringLiteral("拉黑号码"), ui::MsgIcon::None, ui::MsgButtons::YesNo, {},
                                 QStringLiteral("号码 13800000001")),
                 ui::MsgAnswer::No);
        QVERIFY(seen.found);
        QCOMPARE(seen.description, QStringLiteral("号码 13800000001"));
    }

    void aWorkflowsQuestionResumesWithTheAnswerWithoutBlocking() {
        SeenBox seen;
        inspectThenAnswer(seen, QMessageBox::No);
        // Starts as Ok, so the wait for No below cannot succeed before the click's answer is
        // stored.
        auto answer = std::make_shared<std::atomic<ui::MsgAnswer>>(ui::MsgAnswer::Ok);
        boost::asio::co_spawn(net::io(), askAndKeep(kMarkup, answer), boost::asio::detached);
        QTRY_VERIFY_WITH_TIMEOUT(seen.found, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(answer->load(), ui::MsgAnswer::No, 5000);
        QCOMPARE(seen.format, Qt::PlainText);
    }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
