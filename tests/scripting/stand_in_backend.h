#pragma once

#include <QHash>
#include <QList>
#include <QTimer>
#include <optional>

#include "scripting/renting_backend.h"

// A renting backend of the test's own: Rent lists the numbers the test gives it (or fails as told), and
// the test makes codes arrive and give-backs settle.
class StandInBackend : public scripting::RentingBackend {
    Q_OBJECT
public:
    using RentingBackend::RentingBackend;

    // What the next Rent does: list `count` new numbers (fewer than asked when set), or fail.
    std::optional<scripting::ScriptError> failWith;
    QString failText;
    int shortBy = 0;
    // Give-backs settle at once as answered, unless the test holds them.
    bool giveBacksAnswer = true;
    int rentDelayMs = 0;

    QList<scripting::ScriptOrder> orders;
    QList<QPair<scripting::RentalRef, bool>> givenBack;  // (rental, blacklisted)
    QString balanceText = QStringLiteral("12.50");

    void rent(const scripting::ScriptOrder& order, std::function<void(scripting::RentOutcome)> done) override {
        orders.append(order);
        QTimer::singleShot(rentDelayMs, this, [this, order, done = std::move(done)] {
            scripting::RentOutcome outcome;
            if (failWith && shortBy == 0) {
                outcome.error = failWith;
                outcome.message = failText;
                done(outcome);
                return;
            }
            for (int i = 0; i < order.count - shortBy; ++i)
                outcome.rented.append(list(QStringLiteral("1700000%1").arg(nextNumber_++, 4, 10, QLatin1Char('0')),
                                           order.project, order.channel));
            if (shortBy > 0) {
                outcome.error = failWith;
                outcome.message = failText;
            }
            done(outcome);
        });
    }
    QList<scripting::RentalView> rentals() const override { return rows_; }
    std::optional<scripting::RentalView> rental(const scripting::RentalRef& ref) const override {
        for (const scripting::RentalView& v : rows_)
            if (v.ref == ref) return v;
        return std::nullopt;
    }
    QString balance() const override { return balanceText; }
    bool giveBack(const scripting::RentalRef& ref, bool blacklist) override {
        if (!rental(ref)) return false;
        givenBack.append({ref, blacklist});
        if (giveBacksAnswer) QTimer::singleShot(0, this, [this, ref, blacklist] { end(ref, blacklist); });
        else QTimer::singleShot(0, this, [this, ref] { update(ref, [](scripting::RentalView& v) { v.status = scripting::RentalStatus::GiveBackFailed; }); });
        return true;
    }

    // A number listed as if at the panel.
    scripting::RentalRef list(const QString& number, const QString& project = QStringLiteral("1001"), int channel = 1) {
        scripting::RentalView v;
        v.ref = {channel, nextKey_++};
        v.number = number;
        v.project = project;
        rows_.append(v);
        Q_EMIT rentalAdded(v.ref);
        return v.ref;
    }
    void arrive(const scripting::RentalRef& ref, const QString& code, const QString& sms) {
        update(ref, [&](scripting::RentalView& v) {
            v.status = scripting::RentalStatus::CodeArrived;
            v.code = code;
            v.sms = sms;
        });
    }
    void end(const scripting::RentalRef& ref, bool blacklisted = false) {
        for (qsizetype i = 0; i < rows_.size(); ++i)
            if (rows_[i].ref == ref) {
                rows_.removeAt(i);
                Q_EMIT rentalEnded(ref, scripting::endedStatus(blacklisted));
                return;
            }
    }
    QString numberOf(const scripting::RentalRef& ref) const { return rental(ref) ? rental(ref)->number : QString(); }
    scripting::RentalRef refOf(const QString& number) const {
        for (const scripting::RentalView& v : rows_)
            if (v.number == number) return v.ref;
        return {};
    }

private:
    void update(const scripting::RentalRef& ref, const std::function<void(scripting::RentalView&)>& change) {
        for (scripting::RentalView& v : rows_)
            if (v.ref == ref) {
                change(v);
                Q_EMIT rentalChanged(ref);
                return;
            }
    }

    QList<scripting::RentalView> rows_;
    quint64 nextKey_ = 1;
    int nextNumber_ = 1;
};
