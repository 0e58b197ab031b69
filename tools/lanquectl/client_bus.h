#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QString>
#include <QVariant>

// The client's session-bus interface as lanquectl calls it (see org.lanque.Client1.Renting.xml).
namespace lanquectl {

inline const QString kService = QStringLiteral("org.lanque.Client1");
inline const QString kRootPath = QStringLiteral("/org/lanque/Client1");
inline const QString kRenting = QStringLiteral("org.lanque.Client1.Renting");
inline const QString kRental = QStringLiteral("org.lanque.Client1.Rental");
inline const QString kErrorPrefix = QStringLiteral("org.lanque.Client1.Error.");

// A rental's State.
enum RentalState : uint { kWaiting = 0, kCodeArrived = 1, kGivenBack = 2, kBlacklisted = 3, kGiveBackFailed = 4 };
QString stateWord(uint state);
// No code can come any more.
bool isFinalState(uint state);

// Writes a line to standard error.
void complain(const QString& text);
// The exit code an error answer means; its message goes to standard error.
int exitForError(const QDBusError& error);
// Standard error is told and 3 returned when the bus or the client is missing; 0 when it is there.
int checkClient(const QDBusConnection& bus);

QDBusMessage callOf(const QString& path, const QString& interface, const QString& method,
                    const QVariantList& arguments = {});
// A rental's property, read at once; invalid when it could not be read.
QVariant rentalProperty(const QDBusConnection& bus, const QString& path, const QString& name);

}  // namespace lanquectl
