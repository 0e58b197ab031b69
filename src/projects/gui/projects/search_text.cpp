#include "projects/search_text.h"

#include "projects/project_wire.h"
#include "ui/message_box.h"

namespace projects {

bool refusedSearch(const QString& keyword) {
    const std::optional<QString> refusal = searchTextRefusal(keyword);
    if (refusal) ui::showMessage(*refusal, ui::MsgIcon::Question);
    return refusal.has_value();
}

}  // namespace projects
