#include "receive/channel1_controller.h"

#include "ui/main_window.h"

namespace receive {

// Filled in by the channel-1 work; until then the main window's slots do nothing.
Channel1Controller::Channel1Controller(ui::MainWindow* window) : QObject(window), window_(window) {}
Channel1Controller::~Channel1Controller() = default;
void Channel1Controller::startPoller() {}
void Channel1Controller::startLocationFiller() {}
void Channel1Controller::releaseAllNow() {}
void Channel1Controller::stopBackground() {}

}  // namespace receive
