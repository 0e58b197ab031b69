#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "kernel/tasks.h"
#include "ui/message_box.h"

class QAbstractButton;
class QWidget;

namespace ui {

// What a form gives when it is read on the GUI thread: the refusal of its first failing check, or the
// exchange with the platform to run as a workflow (it returns the answer to hand back). The exchange is
// made from values only: it runs after the form's widgets were read.
struct FormStep {
    QString refusal;
    MsgIcon refusalIcon = MsgIcon::Question;
    std::optional<kernel::Work<QString>> exchange;

    static FormStep refuse(const QString& message, MsgIcon icon = MsgIcon::Question) {
        return {message, icon, std::nullopt};
    }
    // Nothing is sent and nothing more is shown (the user already answered a question about it).
    static FormStep drop() { return {}; }
    static FormStep send(kernel::Work<QString> exchange) {
        return {{}, MsgIcon::Question, std::move(exchange)};
    }
    // The exchange of most forms: one GET of `url`, its body as GBK text, or why no answer came.
    static FormStep fetch(const QString& url);
};

// One GET of `url`: the platform's text as it came, or why no answer came ("请求失败：…").
kernel::Work<QString> fetchForUser(QString url);

// What closing a form's window does to its exchange.
enum class OnClose {
    Cancel,       // the exchange ends with the window; nothing is shown
    RunToAnswer,  // the exchange runs to its answer and `done` still gets it (money and registration
                  // requests: the platform may carry them out, so their outcome must reach the user)
};

// The workflows of forms whose requests outlive their windows, owned by the application.
kernel::Tasks& lastingTasks();

// Disables the named controls of `window`, runs `exchange` as a workflow of `tasks`, then
// `done(answer)` on the GUI thread. With OnClose::Cancel nothing runs if the window was closed
// meanwhile; with OnClose::RunToAnswer `done` runs all the same and must not assume the window exists.
// The controls come back after `done`, unless it returns false. GUI thread only.
void exchangeOffGui(kernel::Tasks& tasks, QWidget* window, const QStringList& controls,
                    kernel::Work<QString> exchange, std::function<bool(const QString& answer)> done,
                    OnClose onClose = OnClose::Cancel);

// The form pattern of a submit button: the button is disabled at once; `read` reads and checks the form;
// a refusal is shown (a dropped step shows nothing) and the button comes back; otherwise the exchange runs as
// a workflow of `tasks` and `done` gets its answer, the button coming back afterwards unless `done` returns
// false. GUI thread only.
void submitForm(kernel::Tasks& tasks, QAbstractButton* button, const std::function<FormStep()>& read,
                std::function<bool(const QString& answer)> done, OnClose onClose = OnClose::Cancel);

}  // namespace ui
