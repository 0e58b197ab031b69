#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "kernel/platform_access.h"

namespace finance {

// A message for the user and whether it carries the question icon.
struct Notice {
    QString text;
    bool question = true;
    bool fromPlatform = false;  // the platform's reply as it came: shown as ui::showReply shows replies
};

// The captions of the three shop links from the shop file: three entries, or two when the third link
// keeps its caption.
QStringList shopLinkCaptions(const QString& shopFile);
// The web address a shop caption leads to: the caption from its first "http://" or "https://" on; "" when
// it holds none.
QString shopLinkTarget(const QString& caption);

// The pasted code without leading and trailing spaces, then without tabs.
QString cleanCardCode(const QString& text);
// The characters a card code may hold: ASCII letters, digits, ".", "-" and "_".
bool isCardCodeText(const QString& code);
// The refusal of a cleaned code (all shown without an icon), or nothing when it may be sent. A code
// holding any character outside the card-code alphabet is refused first, dashed or not.
std::optional<QString> checkCardCode(const QString& code);
// A code without a face-value marker gets every "1", "." and "0" removed and "1.0" in front.
QString repairFaceValue(const QString& code);
// The code the request carries: a code with "-" unchanged, any other repaired.
QString cardCodeToSend(const QString& code);
// The recharge request, or nothing when the code holds a character outside the card-code alphabet
// (whatever its source, so no code can add a pair to the request).
std::optional<QString> rechargeUrl(const kernel::PlatformAccess& access, const QString& code);
// What the user reads for the platform's answer to a code sent with or without "-".
Notice rechargeNotice(const QString& answer, bool dashedCode);

}  // namespace finance
