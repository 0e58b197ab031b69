#include "app/host_wire.h"

#include <QRegularExpression>

namespace app {
namespace {

// Anchored at both ends of the whole text: "$" alone would also match before a final line break, and let
// "host\n" through.
bool isHostName(const QString& host) {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?")));
    return pattern.match(host).hasMatch();
}

bool isPort(const QString& text) {
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,5}")));
    if (!digits.match(text).hasMatch()) return false;
    const int port = text.toInt();
    return port >= 1 && port <= 65535;
}

}  // namespace

QString webHostFromList(const QString& body) {
    const QString text = body.trimmed();
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0) return isHostName(text) ? text : QString();
    return isHostName(text.left(colon)) && isPort(text.mid(colon + 1)) ? text : QString();
}

QString apiHostFromFile(const QString& body) {
    const QString text = body.trimmed();
    return isHostName(text) ? text : QString();
}

}  // namespace app
