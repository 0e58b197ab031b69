#include "store/record_path.h"

#include "net/gbk.h"

namespace store {

QStringList recordLevels(const QString& key) {
    const QByteArray bytes = net::toGbk(key);
    QStringList levels;
    levels.reserve((bytes.size() + 1) / 2);
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        QString level = QString::number(static_cast<quint8>(bytes[i]));
        if (i + 1 < bytes.size()) level += QString::number(static_cast<quint8>(bytes[i + 1]));
        levels.append(level);
    }
    return levels;
}

QString joinPath(const QStringList& parts) {
    QString path = parts.join(u'/');
    QString collapsed;
    collapsed.reserve(path.size());
    for (const QChar c : path) {
        if (c == u'/' && collapsed.endsWith(u'/')) continue;
        collapsed.append(c);
    }
    return collapsed;
}

QString fieldFileName(const QString& field) {
    return field + QStringLiteral(".数据");
}

}  // namespace store
