#include "ui/links.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>
#include <mutex>

namespace ui {
namespace {
std::mutex openerMutex;
std::function<void(const QString&)> opener;

void hand(const QString& url) {
    std::function<void(const QString&)> o;
    {
        std::lock_guard lock(openerMutex);
        o = opener;
    }
    if (o) {
        o(url);
        return;
    }
    QDesktopServices::openUrl(QUrl(url));
}
}  // namespace

bool isWebLink(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !parsed.host().isEmpty();
}

bool openWebLink(const QString& url) {
    if (!isWebLink(url)) return false;
    hand(url);
    return true;
}

bool openChatLink(const QString& contactId) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,20}$"));
    if (!digits.match(contactId).hasMatch()) return false;
    hand(QStringLiteral("tencent://message/?uin=") + contactId + QStringLiteral("&Site=&Menu=yes"));
    return true;
}

void setLinkOpener(std::function<void(const QString&)> replacement) {
    std::lock_guard lock(openerMutex);
    opener = std::move(replacement);
}

}  // namespace ui
