#include "receive/receive_channel.h"

#include <QLabel>

#include "kernel/api.h"
#include "kernel/gui_thread.h"
#include "kernel/waiting.h"
#include "receive/number_row.h"
#include "ui/channel1_panel.h"
#include "ui/report_list.h"

namespace receive {
namespace {
const QString kReleasing = QStringLiteral("正在释放当前列表手机号码中请稍候..");

void setProgress(const QPointer<QLabel>& label, const QString& text) {
    kernel::onGui([&] {
        if (label) label->setText(text);
    });
}

struct ListedNumber {
    quint64 key;
    QString number;
    QString column7;
};

// The rows as they stand now, read in one step so keys and cells belong together.
QList<ListedNumber> listedNumbers(const ui::ListAccess& access) {
    return kernel::onGui([&] {
        QList<ListedNumber> rows;
        if (ui::ReportModel* m = access.model()) {
            for (int r = 0; r < m->rowCount(); ++r)
                rows.append({m->keyAt(r), m->cell(r, ui::numberColumn::kNumber),
                             m->cell(r, ui::numberColumn::kProject)});
        }
        return rows;
    });
}
}  // namespace

QString ReceiveChannel::giveBackUrl(GiveBack kind, const QString& projectId, const QString& number) const {
    return numberRequestUrl(serviceAddress(), kind == GiveBack::Release ? releasePath : blacklistPath,
                            projectId, number);
}

ui::ListAccess ReceiveChannel::access() const {
    return ui::ListAccess(
        kernel::onGui([&]() -> ui::ReportModel* { return list ? list->reportModel() : nullptr; }));
}

void releaseAllListed(const ReceiveChannel& channel, GiveBack kind) {
    const ui::ListAccess access = channel.access();
    setProgress(channel.progressText, kReleasing);
    const QList<ListedNumber> rows = listedNumbers(access);
    for (const ListedNumber& row : rows) {
        const QString projectId = channel.projectIdOfRow(row.column7);
        if (!row.number.isEmpty() && !projectId.isEmpty())
            channel.transport(channel.giveBackUrl(kind, projectId, row.number));
        kernel::delayPumping(200);
    }
    for (const ListedNumber& row : rows) access.removeRowByKey(row.key);
    setProgress(channel.progressText, QString());
}

}  // namespace receive
