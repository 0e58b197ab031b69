#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "ui/message_box.h"

class QAbstractButton;
class QWidget;

namespace ui {

// What a form gives when it is read on the GUI thread: the refusal of its first failing check, or the
// exchange with the platform to run on a worker (it returns the answer to hand back).
struct FormStep {
    QString refusal;
    MsgIcon refusalIcon = MsgIcon::Question;
    std::function<QString()> exchange;

    static FormStep refuse(const QString& message, MsgIcon icon = MsgIcon::Question) {
        return {message, icon, {}};
    }
    static FormStep send(std::function<QString()> exchange) {
        return {{}, MsgIcon::Question, std::move(exchange)};
    }
    // The exchange of most forms: one GET of `url`, its body as GBK text, or why no answer came.
    static FormStep fetch(const QString& url);
};

// Runs `exchange` on a one-off worker while the named controls of `window` are disabled, then
// `done(answer)` on the GUI thread. Nothing runs if the window was closed meanwhile. The controls come
// back after `done`, unless it returns false.
void exchangeOffGui(QWidget* window, const QStringList& controls, std::function<QString()> exchange,
                    std::function<bool(const QString& answer)> done);

// The form pattern of a submit button: the button is disabled at once; `read` reads and checks the form;
// a refusal is shown and the button comes back; otherwise the exchange runs off the GUI thread and
// `done` gets its answer, the button coming back afterwards unless `done` returns false.
void submitForm(QAbstractButton* button, const std::function<FormStep()>& read,
                std::function<bool(const QString& answer)> done);

}  // namespace ui
