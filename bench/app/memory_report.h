#pragma once
// What a measured child process of bench_logged_in_memory reports on stdout before it ends: its peak and
// current resident memory, the share of each mapping (smaps) and its smaps_rollup.
#include <sys/resource.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSize>
#include <cstdio>
#include <map>

namespace benchmem {

inline long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A field of /proc/self/status in KiB ("VmRSS", "RssAnon", "RssFile").
inline long statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

// A field of a smaps block ("Rss", "Pss") in KiB, from its line "Rss:   123 kB".
inline long smapsFieldKb(const QByteArray& line, const QByteArray& key) {
    if (!line.startsWith(key) || line.size() <= key.size() || line[key.size()] != ':') return -1;
    return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLong();
}

// The name a mapping is counted under: the file's name, "[heap]", "[stack]", or "[anonymous]".
inline QByteArray mappingName(const QByteArray& header) {
    // "start-end perms offset dev inode   path": the path is what follows the fifth field.
    const QList<QByteArray> fields = header.simplified().split(' ');
    if (fields.size() < 6) return QByteArrayLiteral("[anonymous]");
    const QByteArray path = fields.mid(5).join(' ');
    if (path.startsWith('[')) return path.startsWith("[stack") ? QByteArrayLiteral("[stack]") : path;
    const qsizetype slash = path.lastIndexOf('/');
    return slash >= 0 ? path.mid(slash + 1) : path;
}

// "rollup RSS PSS" of this process (smaps_rollup), read first so that reading the rest adds nothing to it.
inline void printRollup() {
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    long rss = 0, pss = 0;
    char line[256];
    if (rollup.open(QIODevice::ReadOnly))
        while (rollup.readLine(line, sizeof line) > 0) {
            if (const long v = smapsFieldKb(line, "Rss"); v >= 0) rss = v;
            if (const long v = smapsFieldKb(line, "Pss"); v >= 0) pss = v;
        }
    std::printf("rollup %ld %ld\n", rss, pss);
}

// "map NAME RSS PSS" for every mapping name of this process with resident pages, read line by line.
inline void printSmaps() {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    std::map<QByteArray, std::pair<long, long>> byName;
    char buffer[4096];
    if (smaps.open(QIODevice::ReadOnly)) {
        QByteArray name;
        for (qint64 got; (got = smaps.readLine(buffer, sizeof buffer)) > 0;) {
            const QByteArray line = QByteArray::fromRawData(buffer, got).trimmed();
            if (line.isEmpty()) continue;
            const char first = line[0];
            const bool header = (first >= '0' && first <= '9') || (first >= 'a' && first <= 'f');
            if (header && line.contains('-') && !line.contains(": ")) {
                name = mappingName(line);
                continue;
            }
            if (const long rss = smapsFieldKb(line, "Rss"); rss >= 0) byName[name].first += rss;
            if (const long pss = smapsFieldKb(line, "Pss"); pss >= 0) byName[name].second += pss;
        }
    }
    for (const auto& [name, kb] : byName)
        if (kb.first > 0) std::printf("map %s %ld %ld\n", name.constData(), kb.first, kb.second);
}

// Reports and ends at once: the closing path (give-backs) is not what is measured. `window`: the size of
// the window shown. The totals come first, before reading smaps allocates anything.
[[noreturn]] inline void reportAndEnd(QSize window) {
    const long peak = peakRssKb(), rss = statusKb("VmRSS"), anon = statusKb("RssAnon"), file = statusKb("RssFile");
    printRollup();
    printSmaps();
    std::printf("ready %ld %ld %ld %ld %dx%d\n", peak, rss, anon, file, window.width(), window.height());
    std::fflush(stdout);
    _exit(0);
}

}  // namespace benchmem
