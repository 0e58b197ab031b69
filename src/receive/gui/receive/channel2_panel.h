#pragma once

#include "receive/channel23_panel.h"

namespace receive {

// The channel-2 receive panel: projects of the channel's own catalogue.
class Channel2Panel : public Channel23Panel {
    Q_OBJECT
public:
    explicit Channel2Panel(QWidget* parent = nullptr);

    // The thirteen controls a search, a rent or a list action disables, in their order.
    static const QStringList& actionControls();
};

}  // namespace receive
