#include "docking/docking_wire.h"

#include "net/gbk.h"
#include "net/text_routines.h"
#include "net/typed_text.h"

namespace docking {
namespace {
const QString kSendMarker = QStringLiteral("(发送");
constexpr int kMinFields = 9;
constexpr qsizetype kShortestRefusedCode = 12;
}  // namespace

QString DockingRecord::displayName() const {
    const qsizetype at = name.indexOf(kSendMarker);
    return at < 0 ? name : name.left(at);
}

bool DockingRecord::isSend() const {
    return name.contains(kSendMarker);
}

bool DockingRecord::matches(const QString& text) const {
    // An empty text matches every record that has a code or a name.
    return (!code.isEmpty() && code.contains(text)) || (!name.isEmpty() && name.contains(text));
}

QList<DockingRecord> parseDockings(const QString& body) {
    QList<DockingRecord> out;
    for (const QString& record : net::splitFields(body, QStringLiteral("#c+"))) {
        const QStringList f = net::splitFields(record, QStringLiteral("#c-"));
        if (f.size() < kMinFields) continue;
        out.append(DockingRecord{f[0], f[1], f[2], f[3], f[5]});
    }
    return out;
}

const QList<kernel::ListColumn>& dockingColumns(DockingList list) {
    const auto columns = [](const QString& nameTitle, const QString& statusTitle, int statusWidth,
                            int supplyWidth) {
        return QList<kernel::ListColumn>{
            {QStringLiteral("对接码"), 100, Qt::AlignLeft, false, true},
            {nameTitle, 290, Qt::AlignLeft, true},
            {QStringLiteral("价格"), 80},
            {QStringLiteral("类型"), 70},
            {statusTitle, statusWidth, Qt::AlignLeft, false, false, QStringLiteral("状态")},
            {QStringLiteral("供卡数量"), supplyWidth}};
    };
    static const QList<kernel::ListColumn> mine =
        columns(QStringLiteral("名称"), QStringLiteral("状态"), 70, 178);
    static const QList<kernel::ListColumn> open = columns(QStringLiteral("项目名称"), QString(), 0, 248);
    return list == DockingList::Mine ? mine : open;
}

QString dockingCell(const DockingRecord& r, int column) {
    switch (column) {
        case dockingColumn::kCode:
            return r.code;
        case dockingColumn::kName:
            return r.displayName();
        case dockingColumn::kPrice:
            return r.price;
        case dockingColumn::kType:
            return r.isSend() ? QStringLiteral("发短信") : QStringLiteral("收短信");
        case dockingColumn::kStatus:
            return r.status;
        case dockingColumn::kSupply:
            return r.supply;
        default:
            return {};
    }
}

bool isUsableCode(const QString& code) {
    return net::gbkLength(code) > kShortestRefusedCode;
}

bool isSuccess(const QString& body) {
    return body.contains(QStringLiteral("成功"));
}

std::optional<QString> dockingCodeRefusal(const QString& code) {
    return net::typedTextRefusal({{QStringLiteral("对接码"), code, net::TypedKind::Value}});
}

QString dockingUrl(const kernel::PlatformAccess& access, DockingRequest request, const QString& code) {
    const bool withCode = request == DockingRequest::Join || request == DockingRequest::Delete ||
                          request == DockingRequest::PauseOrResume;
    if (withCode && dockingCodeRefusal(code)) return {};
    switch (request) {
        case DockingRequest::MyList:
            return access.url(net::Api::MyDockings);
        case DockingRequest::PublicList:
            return access.url(net::Api::PublicDockings);
        case DockingRequest::Join:
            return access.url(net::Api::JoinDocking, {{QStringLiteral("d"), code}});
        case DockingRequest::Delete:
            return access.url(net::Api::DeleteDocking, {{QStringLiteral("d"), code}});
        case DockingRequest::PauseOrResume:
            return access.url(net::Api::ToggleDocking, {{QStringLiteral("d"), code}});
    }
    return {};
}

}  // namespace docking
