#pragma once

#include "receive/channel23_panel.h"

namespace receive {

// The channel-3 receive panel: card merchants' offers of exclusive projects.
class Channel3Panel : public Channel23Panel {
    Q_OBJECT
public:
    explicit Channel3Panel(QWidget* parent = nullptr);

    QPushButton* loadOffersButton;  // 按钮_qudao_加载项目1
    QComboBox* offers;              // 组合框_选择专属_qudao1
    QPushButton* copyOfferButton;   // 按钮_qudao_复制专属1

    // The fourteen controls a search, an offer load, a rent or a list action disables, in their order.
    static const QStringList& actionControls();
};

}  // namespace receive
