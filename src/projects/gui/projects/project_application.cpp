#include "projects/project_application.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "net/http_request.h"
#include "projects/application_wire.h"
#include "projects/add_project_window.h"
#include "ui/form_request.h"
#include "ui/message_box.h"
#include "ui/modal.h"

namespace projects {
namespace {
// The boxes hold lines the platform knows as CR LF.
QString boxText(const QPlainTextEdit* box) {
    return box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void setBoxText(QPlainTextEdit* box, QString text) {
    box->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Applies only when the name check finds no such project; the answer of the step that ended it.
kernel::Work<QString> applyReceive(QString checkUrl, QString applyUrl) {
    const QString checked = co_await net::getText(checkUrl);
    if (projectExists(checked)) co_return checked;
    co_return receiveApplicationMessage(co_await net::getText(applyUrl));
}

bool showAnswer(const QString& answer) {
    ui::showReply(answer);
    return true;
}
}  // namespace

ProjectApplication::ProjectApplication(projects::AddProjectWindow* window, kernel::PlatformAccess access)
    : QObject(window), window_(window), access_(std::move(access)) {
    connect(window_->receiveChoice, &QRadioButton::clicked, this,
            [this] { window_->forms->setCurrentIndex(0); });
    connect(window_->sendChoice, &QRadioButton::clicked, this,
            [this] { window_->forms->setCurrentIndex(1); });
    connect(window_->receiveApply, &QPushButton::clicked, this, &ProjectApplication::applyReceiveProject);
    connect(window_->sendApply, &QPushButton::clicked, this, &ProjectApplication::applySendProject);
    window_->receiveChoice->setChecked(true);
    window_->forms->setCurrentIndex(0);
}

void ProjectApplication::applyReceiveProject() {
    projects::AddProjectWindow* w = window_;
    ui::submitForm(
        tasks_, w->receiveApply,
        [&] {
            if (const auto refusal =
                    checkReceiveApplication(boxText(w->receiveName), boxText(w->receiveTemplate)))
                return ui::FormStep::refuse(*refusal);
            setBoxText(w->receiveName, removeBlankLines(boxText(w->receiveName)));
            setBoxText(w->receiveTemplate, removeBlankLines(boxText(w->receiveTemplate)));
            const QString name = boxText(w->receiveName);
            const QString smsTemplate = boxText(w->receiveTemplate);
            return ui::FormStep::send(applyReceive(nameCheckUrl(access_, name, smsTemplate),
                                                   receiveApplicationUrl(access_, name, smsTemplate)));
        },
        showAnswer);
}

void ProjectApplication::applySendProject() {
    projects::AddProjectWindow* w = window_;
    ui::submitForm(
        tasks_, w->sendApply,
        [&] {
            const QString name = w->sendName->text();
            const QString numbers = w->sendNumbers->text();
            if (const auto refusal = checkSendApplication(name, numbers))
                return ui::FormStep::refuse(*refusal);
            return ui::FormStep::fetch(sendApplicationUrl(access_, name, numbers));
        },
        showAnswer);
}

void openAddProject(QWidget* parent, const kernel::PlatformAccess& access) {
    ui::openModal<projects::AddProjectWindow, ProjectApplication>(parent, access);
}

}  // namespace projects
