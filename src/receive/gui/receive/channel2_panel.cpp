#include "receive/channel2_panel.h"

namespace receive {

const QStringList& Channel2Panel::actionControls() {
    static const QStringList names{
        QStringLiteral("按钮_qudao_搜索项目"),       QStringLiteral("按钮_获取收短信号码_qudao"),
        QStringLiteral("按钮_取号_全部加黑_qudao"),  QStringLiteral("按钮_取号全部释放_qudao"),
        QStringLiteral("按钮_取号_指定_qudao"),      QStringLiteral("编辑框_搜索项目_qudao"),
        QStringLiteral("组合框_搜索项目_qudao"),     QStringLiteral("编辑框_取号_指定_qudao"),
        QStringLiteral("组合框_运营商_qudao"),       QStringLiteral("组合框_地区_qudao"),
        QStringLiteral("组合框_卡型_qudao"),         QStringLiteral("选择框_多次接收_qudao"),
        QStringLiteral("编辑框_取号_获取数量_qudao")};
    return names;
}

Channel2Panel::Channel2Panel(QWidget* parent)
    : Channel23Panel(
          {QStringLiteral("通道2面板"), QStringLiteral("_qudao"), QStringLiteral("按钮_qudao_搜索项目"),
           QStringLiteral("搜索"),
           QStringLiteral("注意：通道2的项目ID和其它通道的项目ID不通用，请不要混淆！")},
          parent) {
    arrange();
}

}  // namespace receive
