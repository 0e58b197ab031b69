#pragma once

#include <QString>

namespace receive {

// The "&loop=" value of every rent request: "1" skips numbers this user already used, "2" allows them.
QString receiveLoopMode();
void setReceiveLoopMode(const QString& mode);

}  // namespace receive
