#include "command_line.h"

namespace lanquectl {
namespace {
std::optional<uint> wholeNumber(const QString& text, uint least, uint most) {
    bool ok = false;
    const uint value = text.toUInt(&ok);
    if (!ok || value < least || value > most) return std::nullopt;
    return value;
}
}  // namespace

QString usageText() {
    return QStringLiteral(
        "用法: lanquectl <命令> [选项]\n"
        "通过正在运行的岚鹊用户端取号（需在客户端[系统设置]中开启“本机自动化接口”）。\n"
        "\n"
        "命令:\n"
        "  rent --project P [--count N] [--channel C] [--timeout S] [--format tsv|json]\n"
        "       [--operator X] [--region X] [--card X]\n"
        "                      取号并等待验证码，每收到一个输出一行（tsv：号码<TAB>验证码）；\n"
        "                      超时（默认120秒）未收到验证码的号码会被释放\n"
        "  list [--format tsv|json]   列出客户端列表中的号码\n"
        "  release NUMBER      释放号码\n"
        "  blacklist NUMBER    拉黑号码\n"
        "  balance             显示余额\n"
        "\n"
        "退出码: 0 全部收到验证码/完成, 1 有号码超时未收到验证码, 2 客户端拒绝,\n"
        "        3 客户端未运行或未登录, 64 命令行有误, 130 被中断（已释放等待中的号码）\n");
}

Parsed parseCommandLine(const QStringList& arguments) {
    if (arguments.isEmpty()) return {std::nullopt, QStringLiteral("缺少命令")};
    Command c;
    c.name = arguments.first();
    if (c.name == QStringLiteral("--help") || c.name == QStringLiteral("-h")) c.name = QStringLiteral("help");
    if (c.name == QStringLiteral("--version")) c.name = QStringLiteral("version");
    static const QStringList kCommands = {QStringLiteral("rent"),    QStringLiteral("list"),
                                          QStringLiteral("release"), QStringLiteral("blacklist"),
                                          QStringLiteral("balance"), QStringLiteral("help"),
                                          QStringLiteral("version")};
    if (!kCommands.contains(c.name)) return {std::nullopt, QStringLiteral("未知命令“%1”").arg(c.name)};
    const bool rent = c.name == QStringLiteral("rent");
    const bool takesNumber = c.name == QStringLiteral("release") || c.name == QStringLiteral("blacklist");
    const bool takesFormat = rent || c.name == QStringLiteral("list");
    bool projectGiven = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString option = arguments[i];
        QString value;
        const qsizetype eq = option.indexOf(QLatin1Char('='));
        const bool inlineValue = option.startsWith(QStringLiteral("--")) && eq > 0;
        if (inlineValue) {
            value = option.mid(eq + 1);
            option = option.left(eq);
        }
        if (!option.startsWith(QStringLiteral("--"))) {
            if (takesNumber && c.number.isEmpty()) {
                c.number = option;
                continue;
            }
            return {std::nullopt, QStringLiteral("多余的参数“%1”").arg(option)};
        }
        const auto takeValue = [&]() -> std::optional<QString> {
            if (inlineValue) return value;
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };
        const std::optional<QString> v = takeValue();
        if (!v) return {std::nullopt, QStringLiteral("选项 %1 缺少值").arg(option)};
        if (option == QStringLiteral("--format") && takesFormat) {
            if (*v == QStringLiteral("tsv"))
                c.format = Format::Tsv;
            else if (*v == QStringLiteral("json"))
                c.format = Format::Json;
            else
                return {std::nullopt, QStringLiteral("--format 应为 tsv 或 json")};
        } else if (option == QStringLiteral("--project") && rent) {
            c.project = *v;
            projectGiven = true;
        } else if (option == QStringLiteral("--count") && rent) {
            const std::optional<uint> n = wholeNumber(*v, 1, 100);
            if (!n) return {std::nullopt, QStringLiteral("--count 应为1到100的整数")};
            c.count = *n;
        } else if (option == QStringLiteral("--channel") && rent) {
            const std::optional<uint> n = wholeNumber(*v, 1, 3);
            if (!n) return {std::nullopt, QStringLiteral("--channel 应为1、2或3")};
            c.channel = *n;
        } else if (option == QStringLiteral("--timeout") && rent) {
            const std::optional<uint> n = wholeNumber(*v, 0, 3600);
            if (!n) return {std::nullopt, QStringLiteral("--timeout 应为0到3600的秒数")};
            c.timeoutSeconds = *n;
        } else if (option == QStringLiteral("--operator") && rent) {
            c.operatorName = *v;
        } else if (option == QStringLiteral("--region") && rent) {
            c.region = *v;
        } else if (option == QStringLiteral("--card") && rent) {
            c.card = *v;
        } else {
            return {std::nullopt, QStringLiteral("命令 %1 没有选项 %2").arg(c.name, option)};
        }
    }
    if (rent && (!projectGiven || c.project.isEmpty())) return {std::nullopt, QStringLiteral("rent 需要 --project")};
    if (takesNumber && c.number.isEmpty()) return {std::nullopt, QStringLiteral("%1 需要号码").arg(c.name)};
    return {c, {}};
}

}  // namespace lanquectl
