#include "send/send_project_runs.h"

#include <QComboBox>
#include <QLineEdit>

#include "net/http_request.h"
#include "net/text_routines.h"
#include "projects/project_items.h"
#include "projects/project_wire.h"
#include "send/send_controller.h"
#include "send/send_projects.h"
#include "ui/message_box.h"
#include "send/send_panel.h"

namespace sending {
namespace {
constexpr int kFavouritesDelayMs = 300;
constexpr int kSearchDelayMs = 100;
}  // namespace

kernel::Work<void> reloadFavouritesRun(kernel::PlatformAccess access, QPointer<SendController> self,
                                       QPointer<sending::SendPanel> panel, QString chosen) {
    co_await kernel::pause(kFavouritesDelayMs);
    // No answer keeps the list shown, as on the receive page.
    const net::TextAnswer answer =
        co_await net::getAnswer(projects::favouritesUrl(access, projects::ProjectKind::Send));
    if (!answer.answered) co_return;
    kernel::postTo(panel, [](sending::SendPanel& p) { p.projects->clear(); });
    const SendProjectFill fill = sendFavouritesFill(answer.text);
    kernel::postTo(self, [fill, chosen](SendController& c) { c.applyFill(fill, chosen); });
}

kernel::Work<void> searchRun(kernel::PlatformAccess access, QString keyword, QPointer<SendController> self) {
    co_await kernel::pause(kSearchDelayMs);
    const QString body = co_await net::getText(projects::catalogueUrl(access, keyword));
    // Named, never a temporary inside the co_await expression: the compiler would destroy its captures
    // twice there.
    const auto fill = [body](SendController& c) { c.applyFill(sendSearchFill(body)); };
    co_await kernel::onGui(self, fill);
}

// The panel's project side: favourites, search, the combo fill and the send numbers of the chosen project.

void SendController::reloadFavourites() {
    directory_.clear();
    tasks_.start(reloadFavouritesRun(access_, QPointer<SendController>(this), panel_,
                                     panel_->projects->currentText()));
}

void SendController::searchProjects() {
    const QString keyword = net::removeSpaces(panel_->projectSearch->text());
    if (keyword.isEmpty()) {
        ui::showMessage(QStringLiteral("请输入项目ID或关键字"), ui::MsgIcon::Question);
        return;
    }
    if (ui::showRefusal(projects::searchTextRefusal(keyword))) return;
    directory_.clear();
    panel_->projects->clear();
    runWithListControlsDisabled(searchRun(access_, keyword, QPointer<SendController>(this)));
}

void SendController::applyFill(const SendProjectFill& fill, const QString& chosen) {
    if (!panel_) return;
    directory_ = fill.directory;
    panel_->projects->clear();
    panel_->projects->addItems(fill.projectItems);
    if (fill.found) {
        panel_->sendNumbers->clear();
        panel_->sendNumbers->addItems(sendNumbersFor(directory_));
    }
    panel_->sendNumbers->setCurrentIndex(0);
    const int kept = projects::itemKeepingChoice(fill.projectItems, chosen);
    panel_->projects->setCurrentIndex(kept);
    // The user's choice survives the reload with the send numbers it had narrowed to.
    if (!projects::projectIdOfItem(chosen).isEmpty() &&
        projects::projectIdOfItem(fill.projectItems.value(kept)) == projects::projectIdOfItem(chosen))
        selectProject();
}

void SendController::selectProject() {
    const QString displayName = displayNameOfItem(panel_->projects->currentText());
    if (displayName.isEmpty()) return;
    panel_->sendNumbers->clear();
    panel_->sendNumbers->addItems(sendNumbersFor(directory_, displayName));
    panel_->sendNumbers->setCurrentIndex(0);
}

QStringList SendController::projectItems() const {
    QStringList items;
    for (int i = 0; i < panel_->projects->count(); ++i) items << panel_->projects->itemText(i);
    return items;
}

QStringList SendController::chosenProjectSendNumbers() const {
    return sendNumbersOfProject(projectItems(), directory_,
                                projects::projectIdOfItem(panel_->projects->currentText()));
}

}  // namespace sending
