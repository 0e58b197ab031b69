#include "scripting/script_order.h"

#include <QRegularExpression>

#include "net/text_routines.h"

namespace scripting {
namespace {
const QString kChannel = QStringLiteral("channel");
const QString kOperator = QStringLiteral("operator");
const QString kRegion = QStringLiteral("region");
const QString kCard = QStringLiteral("card");

bool isWholeNumber(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar:
            return true;
        default:
            return false;
    }
}

// The text of a string option, or the problem with it.
std::optional<QString> stringOption(const QVariantMap& options, const QString& key, QString& problem) {
    const QVariant v = options.value(key);
    if (!v.isValid()) return QString();
    if (v.typeId() != QMetaType::QString) {
        problem = QStringLiteral("选项“%1”应为字符串。").arg(key);
        return std::nullopt;
    }
    const QString text = v.toString();
    if (net::holdsRequestSeparator(text)) {
        problem = QStringLiteral("选项“%1”含有不能发送的字符。").arg(key);
        return std::nullopt;
    }
    return text;
}
}  // namespace

OrderReading readScriptOrder(const QString& project, uint count, const QVariantMap& options) {
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        if (it.key() != kChannel && it.key() != kOperator && it.key() != kRegion && it.key() != kCard)
            return {std::nullopt, QStringLiteral("未知的选项“%1”（可用：channel、operator、region、card）。")
                                      .arg(it.key())};
    ScriptOrder order;
    if (const QVariant channel = options.value(kChannel); channel.isValid()) {
        if (!isWholeNumber(channel)) return {std::nullopt, QStringLiteral("选项“channel”应为整数1、2或3。")};
        const qlonglong c = channel.toLongLong();
        if (c < 1 || c > 3) return {std::nullopt, QStringLiteral("通道应为1、2或3，不是%1。").arg(c)};
        order.channel = static_cast<int>(c);
    }
    if (count < 1 || count > static_cast<uint>(kMostRentsPerCall))
        return {std::nullopt, QStringLiteral("取号数量应为1到%1。").arg(kMostRentsPerCall)};
    order.count = static_cast<int>(count);
    order.project = project.trimmed();
    if (order.project.isEmpty()) return {std::nullopt, QStringLiteral("请指定项目。")};
    if (net::holdsRequestSeparator(order.project))
        return {std::nullopt, QStringLiteral("项目“%1”含有不能发送的字符。").arg(order.project)};
    // Channel 1 rents by the project's id, as its favourites list names it: a number of at least 1000.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (order.channel == 1 && (!digits.match(order.project).hasMatch() || order.project.toInt() < 1000))
        return {std::nullopt, QStringLiteral("通道1的项目编号应为1000以上的数字，不是“%1”。").arg(order.project)};
    QString problem;
    const std::optional<QString> op = stringOption(options, kOperator, problem);
    const std::optional<QString> region = op ? stringOption(options, kRegion, problem) : std::nullopt;
    const std::optional<QString> card = region ? stringOption(options, kCard, problem) : std::nullopt;
    if (!card) return {std::nullopt, problem};
    order.operatorName = *op;
    order.region = *region;
    order.card = *card;
    return {order, {}};
}

FilterPick pickFilter(const QString& caption, const QString& wanted, const QStringList& items, int current) {
    if (wanted.isEmpty()) return {current, {}};
    const int at = static_cast<int>(items.indexOf(wanted));
    if (at >= 0) return {at, {}};
    return {-1, QStringLiteral("%1“%2”不在可选项中（可选：%3）。").arg(caption, wanted, items.join(QStringLiteral("、")))};
}

}  // namespace scripting
