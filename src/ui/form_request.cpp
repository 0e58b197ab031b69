#include "net/blocking.h"
#include "ui/form_request.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPointer>

#include "kernel/workers.h"
#include "net/http_request.h"
#include "ui/control_group.h"

namespace ui {

FormStep FormStep::fetch(const QString& url) {
    // The reply goes into a message box: a request without answer says why.
    return send([url] { return net::answerForUser(net::blocking::getAnswer(url)); });
}

void exchangeOffGui(QWidget* window, const QStringList& controls, std::function<QString()> exchange,
                    std::function<bool(const QString&)> done) {
    setControlsEnabled(window, controls, false);
    QPointer<QWidget> guard(window);
    kernel::startWorker([guard, controls, exchange = std::move(exchange), done = std::move(done)] {
        const QString answer = exchange();
        // The worker touches no widget: the answer goes back to the GUI thread, where the guard is read.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, controls, done, answer] {
                if (!guard) return;
                if (done(answer) && guard) setControlsEnabled(guard, controls, true);
            },
            Qt::QueuedConnection);
    });
}

void submitForm(QAbstractButton* button, const std::function<FormStep()>& read,
                std::function<bool(const QString&)> done) {
    QPointer<QAbstractButton> guard(button);
    button->setEnabled(false);
    const FormStep step = read();
    if (!step.exchange) {
        showMessage(step.refusal, step.refusalIcon);
        if (guard) guard->setEnabled(true);
        return;
    }
    exchangeOffGui(button->window(), {button->objectName()}, step.exchange, std::move(done));
}

}  // namespace ui
