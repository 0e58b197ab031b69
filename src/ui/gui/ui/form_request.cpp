#include "ui/form_request.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPointer>
#include <memory>

#include "net/http_request.h"
#include "ui/control_group.h"

namespace ui {
namespace {
kernel::Work<void> exchangeInto(kernel::Work<QString> exchange,
                                std::shared_ptr<std::optional<QString>> answer) {
    *answer = co_await std::move(exchange);
}
// Lives as long as the application: its workflows end (cancelled) only when the application does.
class LastingForms : public QObject {
public:
    using QObject::QObject;
    kernel::Tasks tasks{this};
};
}  // namespace

kernel::Tasks& lastingTasks() {
    static QPointer<LastingForms> holder;
    if (!holder) holder = new LastingForms(QCoreApplication::instance());
    return holder->tasks;
}

kernel::Work<QString> fetchForUser(QString url) {
    co_return net::answerForUser(co_await net::getAnswer(url));
}

FormStep FormStep::fetch(const QString& url) {
    // The reply goes into a message box: a request without answer says why.
    return send(fetchForUser(url));
}

void exchangeOffGui(kernel::Tasks& tasks, QWidget* window, const QStringList& controls,
                    kernel::Work<QString> exchange, std::function<bool(const QString&)> done,
                    OnClose onClose) {
    setControlsEnabled(window, controls, false);
    auto answer = std::make_shared<std::optional<QString>>();
    tasks.start(exchangeInto(std::move(exchange), answer),
                [guard = QPointer<QWidget>(window), controls, answer, done = std::move(done), onClose] {
                    if (!guard && onClose == OnClose::Cancel) return;
                    // An exchange that was cut or failed has no answer to hand on; the controls come back.
                    if (!*answer || done(**answer)) {
                        if (guard) setControlsEnabled(guard, controls, true);
                    }
                });
}

void submitForm(kernel::Tasks& tasks, QAbstractButton* button, const std::function<FormStep()>& read,
                std::function<bool(const QString&)> done, OnClose onClose) {
    QPointer<QAbstractButton> guard(button);
    button->setEnabled(false);
    FormStep step = read();
    if (!step.exchange) {
        if (!step.refusal.isEmpty()) showMessage(step.refusal, step.refusalIcon);
        if (guard) guard->setEnabled(true);
        return;
    }
    exchangeOffGui(tasks, button->window(), {button->objectName()}, std::move(*step.exchange),
                   std::move(done), onClose);
}

}  // namespace ui
