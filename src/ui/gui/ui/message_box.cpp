#include "ui/message_box.h"

#include "net/text_routines.h"
#include "ui/ask.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>
#include <mutex>

#include <memory>
#include <optional>

namespace ui {

namespace {
QMessageBox::Icon boxIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Warning:
            return QMessageBox::Warning;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace
namespace {
struct Recorder {
    std::mutex mutex;
    bool active = false;
    QQueue<MsgAnswer> answers;
    QList<ShownMessage> shown;
};
Recorder& recorder() {
    static Recorder r;
    return r;
}

MsgAnswer defaultAnswer(MsgButtons buttons) {
    return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
}

QMessageBox* newBox(const ShownMessage& m) {
    auto* box = new QMessageBox(boxIcon(m.icon), m.caption.isEmpty() ? kBoxCaption : m.caption, QString(),
                                QMessageBox::NoButton, QApplication::activeWindow());
    // Texts of the platform are shown as they are: markup in them is not rendered and links do not act.
    box->setTextFormat(Qt::PlainText);
    box->setText(net::shownText(m.text));
    box->setAccessibleDescription(m.about);
    switch (m.buttons) {
        case MsgButtons::Ok:
            box->setStandardButtons(QMessageBox::Ok);
            break;
        case MsgButtons::OkCancel:
            box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MsgButtons::YesNo:
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            if (!m.yesText.isEmpty()) box->button(QMessageBox::Yes)->setText(m.yesText);
            if (!m.noText.isEmpty()) box->button(QMessageBox::No)->setText(m.noText);
            break;
    }
    return box;
}

MsgAnswer answerOf(int button) {
    switch (button) {
        case QMessageBox::Ok:
            return MsgAnswer::Ok;
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        default:
            return MsgAnswer::Cancel;
    }
}

// The recorder's answer while tests run, else nothing.
std::optional<MsgAnswer> recordedAnswer(const ShownMessage& message) {
    Recorder& r = recorder();
    std::lock_guard lock(r.mutex);
    if (!r.active) return std::nullopt;
    r.shown.append(message);
    return r.answers.isEmpty() ? defaultAnswer(message.buttons) : r.answers.dequeue();
}

// Shows the box without waiting and hands the answer to `answered` when it closes.
void openBox(const ShownMessage& message, std::function<void(MsgAnswer)> answered) {
    if (const auto recorded = recordedAnswer(message)) {
        answered(*recorded);
        return;
    }
    QMessageBox* box = newBox(message);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, box,
                     [answered = std::move(answered)](int button) { answered(answerOf(button)); });
    box->open();
}
}  // namespace

MsgAnswer showMessage(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& caption,
                      const QString& about) {
    const ShownMessage message{text, caption, icon, buttons, about, {}, {}};
    if (const auto recorded = recordedAnswer(message)) return *recorded;
    const std::unique_ptr<QMessageBox> box(newBox(message));
    return answerOf(box->exec());
}

ReplyText readReply(const QString& reply) {
    const qsizetype bar = reply.indexOf(QLatin1Char('|'));
    if (bar < 0) return {reply, MsgIcon::Question};
    const QStringView status = QStringView(reply).left(bar);
    if (status == QLatin1String("1")) return {reply.mid(bar + 1), MsgIcon::Information};
    if (status == QLatin1String("0")) return {reply.mid(bar + 1), MsgIcon::Warning};
    return {reply, MsgIcon::Question};
}

bool showRefusal(const std::optional<QString>& refusal) {
    if (refusal) showMessage(*refusal, MsgIcon::Question);
    return refusal.has_value();
}

MsgAnswer showReply(const QString& reply) {
    const ReplyText shown = readReply(reply);
    return showMessage(shown.text, shown.icon);
}

kernel::Work<MsgAnswer> ask(QString text, MsgIcon icon, MsgButtons buttons, QString caption, QString about) {
    // Named first: GCC 12 destroys a temporary argument inside a co_await expression twice.
    ShownMessage message{text, caption, icon, buttons, about, {}, {}};
    const MsgAnswer answer = co_await ask(std::move(message));
    co_return answer;
}

kernel::Work<MsgAnswer> ask(ShownMessage message) {
    auto initiate = [message](auto handler) {
        auto shared = std::make_shared<decltype(handler)>(std::move(handler));
        auto resume = [shared](MsgAnswer answer) {
            boost::asio::post(net::io(), [shared, answer] { (*shared)(answer); });
        };
        kernel::detail::sendToGui([message, resume](bool onGuiThread) {
            if (!onGuiThread) {
                resume(MsgAnswer::Cancel);
                return;
            }
            openBox(message, resume);
        });
    };
    co_return co_await boost::asio::async_initiate<decltype(boost::asio::use_awaitable), void(MsgAnswer)>(
        std::move(initiate), boost::asio::use_awaitable);
}

kernel::Work<MsgAnswer> askReply(QString reply) {
    const ReplyText shown = readReply(reply);
    co_return co_await ask(shown.text, shown.icon);
}

void installMessageRecorder() {
    std::lock_guard lock(recorder().mutex);
    recorder().active = true;
    recorder().answers.clear();
    recorder().shown.clear();
}

void removeMessageRecorder() {
    std::lock_guard lock(recorder().mutex);
    recorder().active = false;
}

void queueAnswer(MsgAnswer answer) {
    std::lock_guard lock(recorder().mutex);
    recorder().answers.enqueue(answer);
}

QList<ShownMessage> shownMessages() {
    std::lock_guard lock(recorder().mutex);
    return recorder().shown;
}

void clearShownMessages() {
    std::lock_guard lock(recorder().mutex);
    recorder().shown.clear();
}

}  // namespace ui
