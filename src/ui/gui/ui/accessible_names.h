#pragma once

namespace ui {

// Names without the padding of their captions: several captions are laid out with spaces ("  通道1  ",
// " 刷新") or end in a line break, and assistive technology would read those first. From the call on,
// every button, label and tab strip that is about to show gets, where its caption is padded and it has
// no name of its own, its caption trimmed as its accessible name. Idempotent; needs the application.
void trimPaddedNames();

}  // namespace ui
