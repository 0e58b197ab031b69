#include "renting/give_back_all_question.h"

#include "ui/message_box.h"

namespace renting {

bool confirmGiveBackAll(GiveBack kind, const ListedForGiveBack& listed, const QString& listName) {
    const QString question = giveBackAllQuestion(kind, listed);
    if (question.isEmpty()) return true;
    return ui::showMessage(question, ui::MsgIcon::Question, ui::MsgButtons::YesNo, {}, listName) ==
           ui::MsgAnswer::Yes;
}

}  // namespace renting
