#pragma once

#include <QString>

#include "renting/give_back_texts.h"

namespace renting {

// Asks the question of giveBackAllQuestion (Yes/No, the list named in its description) and tells whether
// the button may act: yes when there was nothing to ask or the answer was Yes. GUI thread.
bool confirmGiveBackAll(GiveBack kind, const ListedForGiveBack& listed, const QString& listName);

}  // namespace renting
