#pragma once

#include <QString>

// The names of the session-bus interface, as scripts and lanquectl see them. The interfaces themselves are
// described by the XML files beside the sources (installed into the system's D-Bus interfaces directory).
namespace scripting {

inline const QString kServiceName = QStringLiteral("org.lanque.Client1");
inline const QString kRootPath = QStringLiteral("/org/lanque/Client1");
inline const QString kRentingInterface = QStringLiteral("org.lanque.Client1.Renting");
inline const QString kRentalInterface = QStringLiteral("org.lanque.Client1.Rental");
// The rentals lie below the root: kRentalPathPrefix + their id.
inline const QString kRentalPathPrefix = QStringLiteral("/org/lanque/Client1/rental/");

// Why a call was refused; each is the D-Bus error "org.lanque.Client1.Error." + its name.
enum class ScriptError {
    Disabled,     // the user has not switched the interface on
    NotLoggedIn,  // no account is signed in
    Guard,        // a spending guard held the rent back
    Refused,      // the platform answered without a number
    NoAnswer,     // a rent request got no whole answer
    BadArgument,  // a value the call may not carry
    Busy,         // the channel's renting run is under way
    TimedOut,     // no code came within the seconds asked for
    GivenBack,    // the number is no longer rented: no code will come
};

QString errorName(ScriptError error);

}  // namespace scripting
