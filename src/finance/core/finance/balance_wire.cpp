#include "finance/balance_wire.h"

#include "net/text_routines.h"

namespace finance {

std::optional<Balances> parseBalances(const QString& answer) {
    const QStringList parts = net::splitFields(answer, QStringLiteral("|"));
    if (parts.size() < 2) return std::nullopt;
    return Balances{parts[0], parts[1]};
}

}  // namespace finance
