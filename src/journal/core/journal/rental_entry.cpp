#include "journal/rental_entry.h"

#include <QUuid>
#include <array>
#include <utility>

namespace journal {
namespace {
constexpr std::array<std::pair<RentalState, const char*>, 8> kNames{{
    {RentalState::Watching, "watching"},
    {RentalState::CodeArrived, "code"},
    {RentalState::Released, "released"},
    {RentalState::Blacklisted, "blacklisted"},
    {RentalState::TimedOut, "timed-out"},
    {RentalState::Submitted, "submitted"},
    {RentalState::Sent, "sent"},
    {RentalState::ReleaseFailed, "release-failed"},
}};
}  // namespace

bool isOpen(RentalState state) {
    switch (state) {
        case RentalState::Watching:
        case RentalState::CodeArrived:
        case RentalState::Submitted:
        case RentalState::ReleaseFailed:
            return true;
        case RentalState::Released:
        case RentalState::Blacklisted:
        case RentalState::TimedOut:
        case RentalState::Sent:
            return false;
    }
    return true;
}

QString stateName(RentalState state) {
    for (const auto& [s, name] : kNames)
        if (s == state) return QString::fromLatin1(name);
    return QStringLiteral("watching");
}

RentalState stateFromName(const QString& name) {
    for (const auto& [s, n] : kNames)
        if (name == QLatin1String(n)) return s;
    return RentalState::Watching;
}

QStringList openStateNames() {
    QStringList names;
    for (const auto& [s, name] : kNames)
        if (isOpen(s)) names.append(QString::fromLatin1(name));
    return names;
}

QString newRentalKey() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString bareProjectId(const QString& project) {
    const QStringList parts = project.split(QLatin1Char('-'));
    return parts.size() == 2 ? parts[0] : project;
}

}  // namespace journal
