#include "net/cookie_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QHash>
#include <QMap>

#include <cstdio>
#include <mutex>

namespace net {
namespace {

struct Store {
    std::mutex mutex;
    QMap<QByteArray, QByteArray> byHost;
    QString file;
};

Store& store() {
    static Store instance;
    return instance;
}

QByteArray cookieName(const QByteArray& entry) {
    const qsizetype eq = entry.indexOf('=');
    return (eq >= 0 ? entry.left(eq) : entry).trimmed();
}

QByteArray serialize(const QMap<QByteArray, QByteArray>& byHost) {
    QByteArray text;
    for (auto it = byHost.cbegin(); it != byHost.cend(); ++it) {
        if (it.value().isEmpty()) continue;
        text += it.key() + '\t' + it.value() + '\n';
    }
    return text;
}

// Writes the file atomically with mode 0600: a temporary file beside it, then rename.
void writeFile(const QString& path, const QByteArray& text) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".tmp";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    ::fchmod(fd, 0600);
    qsizetype written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + written, static_cast<size_t>(text.size() - written));
        if (n <= 0) break;
        written += n;
    }
    const bool ok = written == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(temporary.constData(), target.constData()) != 0) ::unlink(temporary.constData());
}

QMap<QByteArray, QByteArray> readFile(const QString& path) {
    QMap<QByteArray, QByteArray> byHost;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return byHost;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0) continue;
        byHost.insert(line.left(tab), line.mid(tab + 1).trimmed());
    }
    return byHost;
}

}  // namespace

QByteArray mergeCookies(const QByteArray& base, const QByteArray& winning) {
    QList<QByteArray> entries;
    QHash<QByteArray, qsizetype> indexByName;
    auto add = [&](const QByteArray& text, bool replace) {
        for (const QByteArray& raw : text.split(';')) {
            const QByteArray entry = raw.trimmed();
            if (entry.isEmpty()) continue;
            const QByteArray name = cookieName(entry);
            if (const auto it = indexByName.constFind(name); it != indexByName.cend()) {
                if (replace) entries[*it] = entry;
            } else if (entries.size() < kMostCookiesPerHost) {
                indexByName.insert(name, entries.size());
                entries.append(entry);
            }
        }
    };
    add(base, false);
    add(winning, true);
    return entries.join("; ");
}

QByteArray receivedCookies(const QByteArray& headerBlock) {
    QList<QByteArray> cookies;
    for (const QByteArray& line : headerBlock.split('\n')) {
        if (!line.toLower().startsWith("set-cookie:")) continue;
        QByteArray value = line.mid(11);
        if (const qsizetype semicolon = value.indexOf(';'); semicolon >= 0) value.truncate(semicolon);
        value = value.trimmed();
        if (!value.isEmpty()) cookies.append(value);
    }
    return cookies.join("; ");
}

QByteArray storedCookies(const QByteArray& host) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.byHost.value(host.toLower());
}

void storeCookies(const QByteArray& host, const QByteArray& cookies) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    const QByteArray key = host.toLower();
    QByteArray clean = cookies;
    // One line per host in the file: line breaks and tabs have no place in a cookie text.
    for (const char c : {'\r', '\n', '\t'}) clean.replace(c, QByteArray());
    if (key.isEmpty() || s.byHost.value(key) == clean) return;
    s.byHost.insert(key, clean);
    if (!s.file.isEmpty()) writeFile(s.file, serialize(s.byHost));
}

void setCookieStoreFile(const QString& path) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.file = path;
    s.byHost = path.isEmpty() ? QMap<QByteArray, QByteArray>() : readFile(path);
}

}  // namespace net
