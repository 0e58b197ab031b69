#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "renting/rent_intent.h"

// One rented number as the journal keeps it: its own record, independent of the list rows it mirrors.
namespace journal {

// Where a number was rented: the three receive channels, and the send panel.
inline constexpr int kSendPanel = renting::kSendPanel;

enum class RentalState {
    Watching,       // rented, waiting for its SMS
    CodeArrived,    // an SMS with a code arrived; the number is still held
    Released,       // given back
    Blacklisted,    // given back onto the blacklist
    TimedOut,       // the ten-minute limit ran out and the number was given back
    Submitted,      // send panel: the SMS to send was submitted, the result is awaited
    Sent,           // send panel: the platform reported the outcome
    ReleaseFailed,  // a give-back whose request failed in transport: the number may still be held
};

// Whether the number may still be held on the platform, so a crash would leave it rented.
bool isOpen(RentalState state);
// The state's name as stored ("watching", "code", …) and back; unknown names read as Watching, so an
// entry of a later version is treated as still held rather than forgotten.
QString stateName(RentalState state);
RentalState stateFromName(const QString& name);
// The names of the states for which isOpen holds.
QStringList openStateNames();

struct JournalEntry {
    QString key;  // stable across restarts; newRentalKey() makes one
    QString user;
    int channel = 1;
    QString project;  // project id, or channel 3's uid ("id-code")
    QString projectName;
    QString number;
    QString price;
    QDateTime rentedAt;
    RentalState state = RentalState::Watching;
    QString code;
    QString sms;
    QDateTime changedAt;

    bool operator==(const JournalEntry&) const = default;
};

// A rent request that never got its whole answer: the platform may have charged for a number the client
// never learned of.
struct UnansweredRent {
    int channel = 1;
    QString project;
    QString projectName;
    QDateTime sentAt;

    bool operator==(const UnansweredRent&) const = default;
};

QString newRentalKey();
// The bare project id: channel 3's uid "id-code" gives "id"; anything else is returned as it is.
QString bareProjectId(const QString& project);

}  // namespace journal
