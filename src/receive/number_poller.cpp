#include "receive/number_poller.h"

#include <optional>

#include "kernel/api.h"
#include "kernel/clock.h"
#include "kernel/gui_thread.h"
#include "net/http_request.h"
#include "receive/extraction_rules.h"
#include "receive/number_row.h"
#include "receive/poll_steps.h"
#include "ui/channel1_panel.h"
#include "ui/report_list.h"

namespace receive {
namespace col = ui::numberColumn;
namespace {
constexpr int kPassPauseMs = 1500;
constexpr int kFetchPauseMs = 500;
constexpr int kUnwatchedRowMs = 100;
constexpr int kReuseAttempts = 20;

struct RowSnapshot {
    quint64 key = 0;
    QStringList cells;
};

RowSnapshot rowAt(const ui::ListAccess& access, int index) {
    return kernel::onGui([&] {
        RowSnapshot r;
        ui::ReportModel* m = access.model();
        if (!m || index >= m->rowCount()) return r;
        r.key = m->keyAt(index);
        for (int c = 0; c < kNumberColumns; ++c) r.cells.append(m->cell(index, c));
        return r;
    });
}

// A cell of the row with this key; nothing when the row is gone.
std::optional<QString> cellOf(const ui::ListAccess& access, quint64 key, int column) {
    return kernel::onGui([&]() -> std::optional<QString> {
        ui::ReportModel* m = access.model();
        const int row = m ? m->rowOfKey(key) : -1;
        if (row < 0) return std::nullopt;
        return m->cell(row, column);
    });
}

// Writes several cells of one row at once; false when the row is gone.
bool setCells(const ui::ListAccess& access, quint64 key, const QList<QPair<int, QString>>& cells) {
    return kernel::onGui([&] {
        ui::ReportModel* m = access.model();
        const int row = m ? m->rowOfKey(key) : -1;
        if (row < 0) return false;
        for (const auto& [column, text] : cells) m->setCell(row, column, text);
        return true;
    });
}

}  // namespace

NumberPoller::NumberPoller(PollerSetup setup)
    : setup_(std::move(setup)), worker_([this](kernel::LoopWorker& w) { pass(w); }) {}

bool NumberPoller::multipleReceive() const {
    return kernel::onGui([&] { return setup_.multipleReceive && setup_.multipleReceive->isChecked(); });
}

void NumberPoller::pass(kernel::LoopWorker& w) {
    const int count = setup_.channel.access().rowCount();
    for (int i = 0; i < count && !w.stopping(); ++i) pollRow(w, i);
    w.sleep(kPassPauseMs);
}

void NumberPoller::pollRow(kernel::LoopWorker& w, int index) {
    const RowSnapshot row = rowAt(setup_.channel.access(), index);
    if (row.key == 0) return;
    const QString projectId = row.cells[col::kProject];
    if (!isPolledProject(projectId)) return;
    const QString number = row.cells[col::kNumber];
    const QString status = row.cells[col::kStatus];
    const QString rentedAt = row.cells[col::kRentedAt];
    if (rentedAt.isEmpty()) {
        w.sleep(kUnwatchedRowMs);
        return;
    }
    if (status == kStatusArrived && multipleReceive()) {
        // A number rented again carries a fresh time: the old one must not stop it in this pass.
        if (rentAgain(w, row.key, number, projectId) || w.stopping()) return;
    }
    if (number.isEmpty()) return;
    if (status.contains(kStatusReading)) fetch(w, row.key, index + 1, number, projectId);
    stopWhenExpired(w, row.key, number, rentedAt);
}

bool NumberPoller::rentAgain(kernel::LoopWorker& w, quint64 key, const QString& number,
                             const QString& projectId) {
    const ReceiveChannel& ch = setup_.channel;
    if (!w.sleep(1000)) return false;
    ch.transport(ch.giveBackUrl(GiveBack::Release, projectId, number));
    ReRentReply last;
    for (int attempt = 0; attempt < kReuseAttempts; ++attempt) {
        if (!w.sleep(kFetchPauseMs)) return false;
        last = parseReRentReply(net::getText(
            numberRequestUrl(setup_.rentAddress(), QStringLiteral("/yh_qh/"), projectId, number)));
        if (!last.ok) continue;
        const bool kept = setCells(ch.access(), key,
                                   {{col::kNumber, last.number},
                                    {col::kCode, QString()},
                                    {col::kStatus, kStatusReading},
                                    {col::kSms, QString()},
                                    {col::kRentedAt, dateTimeText(kernel::clock().now())},
                                    {col::kProject, projectId}});
        // The row went away while the number was rented again: give it straight back.
        if (!kept) ch.transport(ch.giveBackUrl(GiveBack::Release, projectId, last.number));
        return true;
    }
    if (last.fieldCount < 2)
        setCells(ch.access(), key, {{col::kStatus, kStatusReuseFailed}, {col::kRentedAt, QString()}});
    return false;
}

void NumberPoller::fetch(kernel::LoopWorker& w, quint64 key, int rowNumber, const QString& number,
                         const QString& projectId) {
    const ui::ListAccess access = setup_.channel.access();
    const std::optional<QString> status = cellOf(access, key, col::kStatus);
    if (!status || !setCells(access, key, {{col::kStatus, nextAttemptStatus(*status)}})) return;
    if (!w.sleep(kFetchPauseMs)) return;
    const FetchReply reply = parseFetchReply(
        net::getText(numberRequestUrl(setup_.fetchAddress(), QStringLiteral("/yh_qm/"), projectId, number)));
    if (reply.hasLastCodeTime) setCells(access, key, {{col::kLastCodeTime, reply.lastCodeTime}});
    if (!reply.hasSms) return;
    if (!setCells(access, key, {{col::kStatus, kStatusArrived}, {col::kSms, reply.sms}})) return;
    const bool multiple = multipleReceive();
    const QString line = smsLogLine(multiple, rowNumber, number, reply.sms);
    kernel::onGui([&] {
        if (!setup_.smsLog) return;
        if (multiple) {
            setup_.smsLog->moveCursor(QTextCursor::End);
            setup_.smsLog->insertPlainText(line);
        } else {
            setup_.smsLog->setPlainText(line);
        }
    });
    const QString code = extractCode(reply.sms, readStoredRules());
    if (setCells(access, key, {{col::kCode, code}}) && !code.isEmpty() && setup_.codeArrived)
        kernel::onGui([&] { setup_.codeArrived(number, code); });
}

void NumberPoller::stopWhenExpired(kernel::LoopWorker& w, quint64 key, const QString& number,
                                   const QString& rentedAt) {
    if (elapsedSeconds(parseDateTimeText(rentedAt), kernel::clock().now()) <= kWatchLimitSeconds) return;
    const ReceiveChannel& ch = setup_.channel;
    const ui::ListAccess access = ch.access();
    const std::optional<QString> status = cellOf(access, key, col::kStatus);
    if (!status || *status == kStatusArrived) return;
    if (!setCells(access, key, {{col::kStatus, kStatusStopped}})) return;
    const QString projectId = cellOf(access, key, col::kProject).value_or(QString());
    if (!projectId.isEmpty()) ch.transport(ch.giveBackUrl(GiveBack::Release, projectId, number));
    setCells(access, key, {{col::kRentedAt, QString()}});
    w.sleep(kFetchPauseMs);
}

void fillLocations(const ReceiveChannel& channel) {
    const ui::ListAccess access = channel.access();
    kernel::onGui([&] {
        ui::ReportModel* m = access.model();
        if (!m) return;
        for (int r = 0; r < m->rowCount(); ++r)
            if (!m->cell(r, col::kNumber).isEmpty() && m->cell(r, col::kLocation).isEmpty())
                m->setCell(r, col::kLocation, QStringLiteral("未知"));
    });
}

}  // namespace receive
