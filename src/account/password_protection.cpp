#include "account/password_protection.h"

#include <sodium.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QMutex>

namespace account {
namespace {

const QString kKeyFileName = QStringLiteral(".login-key");

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Reads the key, creating it when the file is missing. Empty on failure.
QByteArray loadKey(const QString& keyDir) {
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    const QString path = QDir(keyDir).filePath(kKeyFileName);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray key = file.readAll();
        if (key.size() == crypto_secretbox_KEYBYTES) return key;
        file.close();
    }
    if (!QDir().mkpath(keyDir)) return {};
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(key.data(), static_cast<size_t>(key.size()));
    const QString temp = path + QStringLiteral(".tmp");
    QFile out(temp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    ::chmod(QFile::encodeName(temp).constData(), 0600);
    if (out.write(key) != key.size() || !out.flush()) return {};
    out.close();
    QFile::remove(path);
    if (!QFile::rename(temp, path)) return {};
    return key;
}

}  // namespace

QString protectPassword(const QString& password, const QString& keyDir) {
    if (!sodiumReady()) return {};
    const QByteArray key = loadKey(keyDir);
    if (key.isEmpty()) return {};
    const QByteArray plain = password.toUtf8();
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()), nonce,
                          reinterpret_cast<const unsigned char*>(key.constData()));
    return QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> unprotectPassword(const QString& text, const QString& keyDir) {
    if (!sodiumReady()) return std::nullopt;
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() <
                        static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const QByteArray key = loadKey(keyDir);
    if (key.isEmpty()) return std::nullopt;
    const QByteArray& sealed = decoded.decoded;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    const qsizetype cipherSize = sealed.size() - crypto_secretbox_NONCEBYTES;
    QByteArray plain(cipherSize - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(cipherSize), nonce,
                                   reinterpret_cast<const unsigned char*>(key.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

}  // namespace account
