#pragma once

#include <QString>
#include <optional>

namespace finance {

struct Balances {
    QString balance;
    QString inviteBalance;
};

// The balances answer "balance|inviteBalance"; nothing when it has fewer than two fields (a trailing
// "|" is no field), so the status bar keeps what it shows.
std::optional<Balances> parseBalances(const QString& answer);

}  // namespace finance
