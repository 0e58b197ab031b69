#pragma once

#include <QObject>

namespace ui {
class MainWindow;
}

namespace receive {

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

private:
    ui::MainWindow* window_;
};

}  // namespace receive
