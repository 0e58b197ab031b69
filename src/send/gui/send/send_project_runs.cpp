#include "send/send_project_runs.h"

#include <QComboBox>

#include "net/http_request.h"
#include "projects/project_wire.h"
#include "send/send_controller.h"
#include "send/send_projects.h"
#include "ui/send_panel.h"

namespace sending {
namespace {
constexpr int kFavouritesDelayMs = 300;
constexpr int kSearchDelayMs = 100;
}  // namespace

kernel::Work<void> reloadFavouritesRun(kernel::PlatformAccess access, QPointer<SendController> self,
                                       QPointer<ui::SendPanel> panel, QString chosen) {
    co_await kernel::pause(kFavouritesDelayMs);
    // No answer keeps the list shown, as on the receive page.
    const net::TextAnswer answer =
        co_await net::getAnswer(projects::favouritesUrl(access, projects::ProjectKind::Send));
    if (!answer.answered) co_return;
    kernel::postTo(panel, [](ui::SendPanel& p) { p.projects->clear(); });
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

}  // namespace sending
