#include "receive/channel3_panel.h"

#include <QHBoxLayout>

#include "ui/widgets.h"

namespace receive {

const QStringList& Channel3Panel::actionControls() {
    static const QStringList names{
        QStringLiteral("编辑框_搜索项目_qudao1"),    QStringLiteral("按钮_qudao_搜索项目1"),
        QStringLiteral("组合框_搜索项目_qudao1"),    QStringLiteral("按钮_qudao_加载项目1"),
        QStringLiteral("组合框_选择专属_qudao1"),    QStringLiteral("组合框_运营商_qudao1"),
        QStringLiteral("组合框_地区_qudao1"),        QStringLiteral("组合框_卡型_qudao1"),
        QStringLiteral("选择框_多次接收_qudao1"),    QStringLiteral("按钮_获取收短信号码_qudao1"),
        QStringLiteral("按钮_取号_全部加黑_qudao1"), QStringLiteral("按钮_取号全部释放_qudao1"),
        QStringLiteral("编辑框_取号_指定_qudao1"),   QStringLiteral("按钮_取号_指定_qudao1")};
    return names;
}

Channel3Panel::Channel3Panel(QWidget* parent)
    : Channel23Panel(
          {QStringLiteral("通道3面板"), QStringLiteral("_qudao1"), QStringLiteral("按钮_qudao_搜索项目1"),
           QStringLiteral("搜索项目"),
           QStringLiteral("注意：号码属于第三方提供，是否首次平台也不清楚，请慎重！")},
          parent) {
    loadOffersButton = ui::makeButton(QStringLiteral("按钮_qudao_加载项目1"), QStringLiteral("加载项目"), this);
    offers = ui::makeCombo(QStringLiteral("组合框_选择专属_qudao1"), this);
    offers->setMinimumWidth(480);
    copyOfferButton = ui::makeButton(QStringLiteral("按钮_qudao_复制专属1"), QStringLiteral("复制专属"), this);

    auto* offerRow = new QHBoxLayout;
    offerRow->addWidget(label(QStringLiteral("选择专属"), QStringLiteral("专属："), offers));
    offerRow->addWidget(offers, 1);
    offerRow->addWidget(copyOfferButton);
    arrange({loadOffersButton}, offerRow);
}

}  // namespace receive
