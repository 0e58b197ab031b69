#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "renting/give_back_texts.h"
#include "renting/spending_guard.h"

namespace receive {

enum class RentalState {
    Reading,      // rented, watched for its SMS
    Arrived,      // the SMS came; code and text are set
    Stopped,      // ten minutes without SMS: given back, no longer watched
    ReuseFailed,  // renting the number again after its SMS failed
    // Its give-back got no answer (no connection, time-out, cut body): the number may still be rented,
    // so the record stays until a later give-back is answered. Not watched.
    ReleaseFailed,
};

// One rented number of a receive channel. The list views show it through RentalTableModel; workers
// get copies and report changes back by key.
struct Rental {
    quint64 key = 0;  // set by the list; stable for the record's life
    int channel = 1;  // 1, 2 or 3
    int ordinal = 0;  // the list's size + 1 when it was added
    QString number;
    QString location;
    // What the platform calls the project on this channel: its id (channels 1 and 2), or the offer's uid
    // "id-code" (channel 3).
    QString projectRef;
    QString projectName;  // channels 2 and 3: sent back when renting again
    QString price;
    QString line;        // channel 1: "通道1" or "通道3" when the rent reply names one
    QDateTime rentedAt;  // invalid once the number is no longer watched
    int fetchCount = 0;
    RentalState state = RentalState::Reading;
    QString sms;
    QString code;
    QString lastCodeTime;
    QString journalKey;  // the rental's entry in the rental journal; "" until it is recorded
    QString giveBackFailure;  // ReleaseFailed: why its give-back got no answer ("连接超时，服务器未应答", …)
    bool failedWhileWaiting = false;  // ReleaseFailed: it still waited for its SMS when it was given back
    QString reuseFailure;     // ReuseFailed: what stopped renting it again, when more is known than that it failed
    // How often a number was rented again onto this record (multiple receive); the number may be the
    // same, the rental is not.
    int renewals = 0;

    bool watched() const { return rentedAt.isValid(); }
    // The status cell: "读取中", "N:次读取中", "短信已达到", …; a give-back without an answer says why
    // ("释放失败：连接超时，服务器未应答"), and so does a re-use a spending guard stopped.
    QString statusText() const;
    // The bare project id of requests: channel 3 takes the part of the uid before "-" (only when the uid
    // has exactly two parts, else ""); the other channels use the id as it is.
    QString projectId() const;
};

// What the one row list and the one give-back settling need of a rental row: its number in the list, whether
// it still holds the rental given back (the poller may have rented a number, even the same one, onto it
// meanwhile: `renewals` tells the rentals apart), and how a give-back without an answer marks it.
void numberRow(Rental& rental, int ordinal);
bool holdsSameRental(const Rental& now, const Rental& givenBack);
void markGiveBackFailed(Rental& rental, const QString& why);

// A paid number still waiting for its SMS: watched and none arrived yet, or kept after a give-back
// without an answer that was made while it waited.
bool waitsForSms(const Rental& rental);
// What release-all or blacklist-all would give back of these rows: all of them, and those still waiting
// for their SMS.
renting::ListedForGiveBack listedForGiveBack(const QList<Rental>& rows);

// What a rental tells the spending guards: its journal entry (a row not yet recorded: its place and
// renewal), and whether its SMS came.
inline renting::GuardedRental guardedRental(const Rental& r) {
    const QString id = !r.journalKey.isEmpty() ? r.journalKey
                                               : QStringLiteral("%1/%2/%3").arg(r.channel).arg(r.key).arg(r.renewals);
    return {id, r.state == RentalState::Arrived || !r.sms.isEmpty(), true};
}

}  // namespace receive
