#include "account/disk_identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace account {
namespace {
QString readSmall(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.read(256)).trimmed();
}

// The value goes into a request unencoded: only characters that cannot change the request stay.
QString plain(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('.') ||
            c == QLatin1Char('_') || c == QLatin1Char('-'))
            out.append(c);
    }
    return out;
}

// The first block device in name order that is backed by hardware and not removable.
QString firstFixedDisk(const QString& sysBlock) {
    const QStringList names =
        QDir(sysBlock).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QString dir = sysBlock + QLatin1Char('/') + name;
        if (!QFileInfo::exists(dir + QStringLiteral("/device"))) continue;  // loop, zram, dm, ram
        if (readSmall(dir + QStringLiteral("/removable")) == QLatin1String("1")) continue;
        return name;
    }
    return {};
}

// udev names a disk "bus-MODEL_SERIAL" under /dev/disk/by-id; the serial is the part after the last "_".
QString serialFromById(const QString& root, const QString& disk) {
    const QDir byId(root + QStringLiteral("dev/disk/by-id"));
    for (const QFileInfo& link : byId.entryInfoList(QDir::Files | QDir::System, QDir::Name)) {
        const QString name = link.fileName();
        if (name.startsWith(QLatin1String("wwn-")) || name.contains(QLatin1String("-part"))) continue;
        if (QFileInfo(link.symLinkTarget()).fileName() != disk) continue;
        const qsizetype cut = name.lastIndexOf(QLatin1Char('_'));
        if (cut >= 0) return name.mid(cut + 1);
    }
    return {};
}
}  // namespace

QString firstDiskSerial(const QString& rootPath) {
    const QString root = rootPath.endsWith(QLatin1Char('/')) ? rootPath : rootPath + QLatin1Char('/');
    const QString sysBlock = root + QStringLiteral("sys/block");
    const QString disk = firstFixedDisk(sysBlock);
    if (disk.isEmpty()) return {};
    const QString dir = sysBlock + QLatin1Char('/') + disk;
    for (const QString& file :
         {QStringLiteral("/device/serial"), QStringLiteral("/serial"), QStringLiteral("/device/wwid")}) {
        const QString value = plain(readSmall(dir + file));
        if (!value.isEmpty()) return value;
    }
    return plain(serialFromById(root, disk));
}

}  // namespace account
