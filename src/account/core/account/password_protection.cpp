#include "account/password_protection.h"

#include <sodium.h>

#include <QDir>
#include <QFile>
#include <mutex>

#include "store/field_file.h"

namespace account {
namespace {

const QString kKeyFileName = QStringLiteral(".login-key");

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Reads the key, creating it when the file is missing. Empty on failure.
QByteArray loadKey(const QString& keyDir) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    const QString path = QDir(keyDir).filePath(kKeyFileName);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray key = file.readAll();
        if (key.size() == crypto_secretbox_KEYBYTES) return key;
        file.close();
    }
    // A missing key, or one of the wrong size, is replaced by a new one: what the old one sealed can no
    // longer be opened, and the reader then asks for the password again.
    if (!store::fs::makeDirectoryPath(keyDir)) return {};
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(key.data(), static_cast<size_t>(key.size()));
    // A temporary of its own (0600), synced, then renamed over the key: never a half-written key, and
    // two clients starting at once do not share a temporary file.
    if (!store::fs::replaceAtomically(path, key)) return {};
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

bool forgetProtectionKey(const QString& keyDir) {
    const QString path = QDir(keyDir).filePath(kKeyFileName);
    return !QFile::exists(path) || QFile::remove(path);
}

bool looksProtected(const QString& text) {
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() >=
                          static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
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
