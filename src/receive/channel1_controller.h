#pragma once

#include <QObject>
#include <memory>

#include "kernel/workers.h"

namespace ui {
class MainWindow;
}

namespace receive {

class CodeAlerts;
class ListActions;
class NumberPoller;

// Channel 1 of the receive page: renting, the SMS poller, the location filler and the list actions.
class Channel1Controller : public QObject {
    Q_OBJECT
public:
    explicit Channel1Controller(ui::MainWindow* window);
    ~Channel1Controller() override;

    void startPoller();
    void startLocationFiller();
    // Releases every listed number and empties the list; returns when done (events keep flowing).
    void releaseAllNow();
    // Ends the background loops (tests and orderly shutdown).
    void stopBackground();

    ListActions* listActions() const { return actions_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectPanel();
    void connectMenus();

    ui::MainWindow* window_;
    ListActions* actions_;
    CodeAlerts* alerts_;
    std::unique_ptr<NumberPoller> poller_;
    std::unique_ptr<kernel::LoopWorker> locationFiller_;
    bool stopping_ = false;
};

}  // namespace receive
