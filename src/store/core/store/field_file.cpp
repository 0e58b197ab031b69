#include "store/field_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

namespace store::fs {
namespace {

constexpr mode_t kDirectoryMode = 0700;

bool statPath(const QString& path, struct stat& info) {
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

bool writeFully(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

bool exists(const QString& path) {
    struct stat info;
    return statPath(path, info);
}

bool isDirectory(const QString& path) {
    struct stat info;
    return statPath(path, info) && S_ISDIR(info.st_mode);
}

bool makeDirectory(const QString& path) {
    return ::mkdir(QFile::encodeName(path).constData(), kDirectoryMode) == 0;
}

bool makePrivateDirectoryPath(const QString& path) {
    if (!makeDirectoryPath(path)) return false;
    const QByteArray native = QFile::encodeName(path);
    if (::chmod(native.constData(), kDirectoryMode) != 0) return false;
    struct stat info;
    return statPath(path, info) && (info.st_mode & 0777) == kDirectoryMode;
}

bool makeDirectoryPath(const QString& path) {
    if (path.isEmpty()) return false;
    if (isDirectory(path)) return true;
    for (qsizetype slash = path.indexOf(u'/', 1); slash > 0; slash = path.indexOf(u'/', slash + 1)) {
        const QString parent = path.left(slash);
        if (!isDirectory(parent)) makeDirectory(parent);
    }
    return makeDirectory(path) || isDirectory(path);
}

QByteArray readAll(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    QByteArray content;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            content.clear();
            break;
        }
        if (got == 0) break;
        content.append(buffer, got);
    }
    ::close(fd);
    return content;
}

bool replaceAtomically(const QString& path, const QByteArray& bytes) {
    // The temporary name starts with "." and never ends in a field file's suffix, so it is never taken
    // for a field; it sits beside the target so that the rename stays within one file system.
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString directory = path.left(slash + 1);
    const QString name = path.mid(slash + 1);
    QByteArray temporary = QFile::encodeName(directory + u'.' + name + u'.') + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // created 0600
    if (fd < 0) return false;
    bool ok = writeFully(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok) ::unlink(temporary.constData());
    return ok;
}

bool removeFile(const QString& path) {
    return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
}

}  // namespace store::fs
