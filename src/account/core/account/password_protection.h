#pragma once

#include <QString>
#include <optional>

namespace account {

// Protects the remembered password with a secret key of this user, kept in a file of mode 0600 under
// `keyDir` and created on first use. The result is Base64 text.
QString protectPassword(const QString& password, const QString& keyDir);

// The password back, or nothing when the text was not protected with this user's key.
std::optional<QString> unprotectPassword(const QString& text, const QString& keyDir);

// Removes this user's key: what it sealed can no longer be opened. False when it stays.
bool forgetProtectionKey(const QString& keyDir);

// Whether `text` has the form protectPassword gives (Base64 of at least nonce and tag), as against an
// older record that kept the password in the clear.
bool looksProtected(const QString& text);

}  // namespace account
