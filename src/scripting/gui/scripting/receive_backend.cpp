#include "scripting/receive_backend.h"

#include <QComboBox>

#include "receive/acquisition.h"
#include "receive/channel1_controller.h"
#include "receive/channel1_setup.h"
#include "receive/channel23_acquisition.h"
#include "receive/channel23_controller.h"
#include "receive/list_actions.h"
#include "receive/rental_list.h"
#include "renting/order_report.h"
#include "renting/renting_run.h"
#include "scripting/scripting_texts.h"
#include "receive/channel1_panel.h"
#include "receive/channel23_panel.h"

namespace scripting {
namespace {
QStringList itemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items.append(combo->itemText(i));
    return items;
}

// The three filters of a panel with the script's choices in place of the panel's, by item text.
struct Filters {
    FilterPick op, region, card;
    QString problem() const {
        for (const FilterPick* p : {&op, &region, &card})
            if (!p->problem.isEmpty()) return p->problem;
        return {};
    }
};
Filters pickFilters(const ScriptOrder& order, const QComboBox* op, const QComboBox* region, const QComboBox* card) {
    return {pickFilter(QStringLiteral("运营商"), order.operatorName, itemsOf(op), op->currentIndex()),
            pickFilter(QStringLiteral("地区"), order.region, itemsOf(region), region->currentIndex()),
            pickFilter(QStringLiteral("卡型"), order.card, itemsOf(card), card->currentIndex())};
}

RentOutcome outcomeOf(int channel, const renting::OrderReport& report) {
    RentOutcome out;
    for (quint64 key : report.rows()) out.rented.append({channel, key});
    out.message = report.text();
    switch (report.end()) {
        case renting::OrderReport::End::Done: break;
        case renting::OrderReport::End::Refused: out.error = ScriptError::Refused; break;
        case renting::OrderReport::End::HeldBack: out.error = ScriptError::Guard; break;
        case renting::OrderReport::End::NoAnswer: out.error = ScriptError::NoAnswer; break;
    }
    return out;
}

RentOutcome refused(ScriptError error, const QString& text) {
    RentOutcome out;
    out.error = error;
    out.message = text;
    return out;
}

RentalView viewOf(int channel, const receive::Rental& r) {
    return {{channel, r.key}, r.number, r.projectId(), statusOf(r), r.code, r.sms};
}
}  // namespace

ReceiveBackend::ReceiveBackend(Channels channels, std::function<QString()> balance, QObject* parent)
    : RentingBackend(parent), one_(channels.one), two_(channels.two), three_(channels.three),
      balance_(std::move(balance)) {
    for (int channel = 1; channel <= 3; ++channel)
        if (receive::RentalList* list = listOf(channel)) follow(channel, list);
}

receive::ListActions* ReceiveBackend::actionsOf(int channel) const {
    switch (channel) {
        case 1: return one_ ? one_->listActions() : nullptr;
        case 2: return two_ ? two_->listActions() : nullptr;
        case 3: return three_ ? three_->listActions() : nullptr;
        default: return nullptr;
    }
}

receive::RentalList* ReceiveBackend::listOf(int channel) const {
    receive::ListActions* actions = actionsOf(channel);
    return actions ? actions->channel().rentals.data() : nullptr;
}

void ReceiveBackend::follow(int channel, receive::RentalList* list) {
    connect(list, &renting::RowListSignals::inserted, this,
            [this, channel, list](int row) { Q_EMIT rentalAdded({channel, list->at(row).key}); });
    connect(list, &renting::RowListSignals::changed, this,
            [this, channel, list](int row) { Q_EMIT rentalChanged({channel, list->at(row).key}); });
    connect(list, &receive::RentalList::givenBack, this,
            [this, channel](const receive::Rental& rental, bool blacklisted, bool answered) {
                if (answered) givenBack_.insert({channel, rental.key}, blacklisted);
            });
    connect(list, &renting::RowListSignals::aboutToRemove, this, [this, channel, list](int row) {
        const RentalRef ref{channel, list->at(row).key};
        Q_EMIT rentalEnded(ref, endedStatus(givenBack_.take(ref)));
    });
    connect(list, &renting::RowListSignals::aboutToReset, this, [this, channel, list] {
        for (const receive::Rental& r : list->records()) Q_EMIT rentalEnded({channel, r.key}, RentalStatus::GivenBack);
    });
}

void ReceiveBackend::rent(const ScriptOrder& order, std::function<void(RentOutcome)> done) {
    receive::ListActions* actions = actionsOf(order.channel);
    if (!actions || !actions->rentingRun()) {
        done(refused(ScriptError::NotLoggedIn, kNotLoggedInText));
        return;
    }
    if (actions->rentingRun()->running()) {
        done(refused(ScriptError::Busy, busyText(order.channel)));
        return;
    }
    if (order.channel == 1)
        rentOnChannel1(order, std::move(done));
    else
        rentOnChannel23(order, std::move(done));
}

void ReceiveBackend::rentOnChannel1(const ScriptOrder& order, std::function<void(RentOutcome)> done) {
    receive::ListActions* actions = actionsOf(1);
    receive::Channel1Panel* panel = one_->panel();
    const Filters picked = pickFilters(order, panel->operatorCombo, panel->regionCombo, panel->cardCombo);
    if (!picked.problem().isEmpty()) {
        done(refused(ScriptError::BadArgument, picked.problem()));
        return;
    }
    receive::RentOrder o = receive::rentOrder(panel, actions->channel());
    o.projectId = order.project;
    o.count = order.count;
    // The panel's numbers are the user's: a script's order gives none of them back.
    o.listed.clear();
    o.filters.operatorIndex = picked.op.index;
    o.filters.operatorText = panel->operatorCombo->itemText(picked.op.index);
    o.filters.regionText = panel->regionCombo->itemText(picked.region.index);
    o.filters.cardIndex = picked.card.index;
    o.filters.cardText = panel->cardCombo->itemText(picked.card.index);
    auto report = std::make_shared<renting::OrderReport>();
    o.report = report;
    actions->rentingRun()->startOrder(receive::acquireNumbers(actions->channel(), o), report,
                                      [report, done = std::move(done)] { done(outcomeOf(1, *report)); });
}

void ReceiveBackend::rentOnChannel23(const ScriptOrder& order, std::function<void(RentOutcome)> done) {
    receive::Channel23Controller* controller = order.channel == 2 ? two_ : three_;
    receive::ListActions* actions = actionsOf(order.channel);
    receive::Channel23Panel* panel = controller->panel();
    receive::Channel23RentOrder o = controller->rentOrder();
    // These channels rent what their panel found: the project (channel 2) or the offer (channel 3) chosen
    // there, so the script names it to be sure it is the one it means.
    if (!o.target.ok || (o.target.id != order.project && receive::bareProjectId(o.target.id) != order.project)) {
        done(refused(ScriptError::BadArgument,
                     QStringLiteral("通道%1当前选择的项目不是“%2”：请先在客户端的通道%1中搜索并选择该项目。")
                         .arg(order.channel)
                         .arg(order.project)));
        return;
    }
    const Filters picked = pickFilters(order, panel->operatorCombo, panel->regionCombo, panel->cardCombo);
    if (!picked.problem().isEmpty()) {
        done(refused(ScriptError::BadArgument, picked.problem()));
        return;
    }
    o.filters = receive::channel23Filters({panel->operatorCombo->itemText(picked.op.index),
                                           panel->regionCombo->itemText(picked.region.index),
                                           panel->cardCombo->itemText(picked.card.index), panel->tickedSegments()});
    o.count = order.count;
    o.listed.clear();
    auto report = std::make_shared<renting::OrderReport>();
    o.report = report;
    actions->rentingRun()->startOrder(receive::rentChannel23Numbers(actions->channel(), o), report,
                                      [report, channel = order.channel, done = std::move(done)] {
                                          done(outcomeOf(channel, *report));
                                      });
}

QList<RentalView> ReceiveBackend::rentals() const {
    QList<RentalView> out;
    for (int channel = 1; channel <= 3; ++channel)
        if (receive::RentalList* list = listOf(channel))
            for (const receive::Rental& r : list->records()) out.append(viewOf(channel, r));
    return out;
}

std::optional<RentalView> ReceiveBackend::rental(const RentalRef& ref) const {
    receive::RentalList* list = listOf(ref.channel);
    const std::optional<receive::Rental> r = list ? list->find(ref.key) : std::nullopt;
    if (!r) return std::nullopt;
    return viewOf(ref.channel, *r);
}

QString ReceiveBackend::balance() const {
    return balance_ ? balance_() : QString();
}

bool ReceiveBackend::giveBack(const RentalRef& ref, bool blacklist) {
    receive::ListActions* actions = actionsOf(ref.channel);
    return actions && actions->giveBackRow(blacklist ? renting::GiveBack::Blacklist : renting::GiveBack::Release, ref.key);
}

}  // namespace scripting
