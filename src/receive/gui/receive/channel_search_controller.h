#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "kernel/platform_access.h"
#include "kernel/tasks.h"

namespace receive {

// The project searches of channels 2 and 3, the exclusive offers of channel 3, and logging or copying
// the chosen offer.
//
// Each request is a workflow run with its panel's controls disabled; it gets the keyword and the platform
// access as values and hands its result back to the GUI thread, where the combo is filled and the
// controls come back. A panel closed meanwhile is left alone.
class Channel2Panel;
class Channel3Panel;

class ChannelSearchController : public QObject {
    Q_OBJECT
public:
    // `access` is read on the GUI thread when an operation starts, so it sees the current credentials.
    ChannelSearchController(Channel2Panel* channel2, Channel3Panel* channel3,
                            std::function<kernel::PlatformAccess()> access, QObject* parent = nullptr);

    void channel2Search();
    void channel3Search();
    void loadExclusiveOffers();
    // Appends the chosen offer and CR LF to the channel-3 SMS log.
    void logOffer();
    // Puts the chosen offer on the clipboard, then logs it.
    void copyOffer();

private:
    QPointer<Channel2Panel> channel2_;
    QPointer<Channel3Panel> channel3_;
    std::function<kernel::PlatformAccess()> access_;
    kernel::Tasks tasks_{this};
};

}  // namespace receive
