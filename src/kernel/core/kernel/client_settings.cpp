#include "kernel/client_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

namespace kernel {

ClientSettings::ClientSettings(const QString& storeDir, QObject* parent)
    : QObject(parent), path_(QDir(storeDir).filePath(QStringLiteral("client.ini"))) {
    const QSettings file(path_, QSettings::IniFormat);
    for (const QString& key : file.allKeys()) values_.insert(key, file.value(key));
    writeSoon_.setSingleShot(true);
    writeSoon_.setInterval(kWriteDelayMs);
    connect(&writeSoon_, &QTimer::timeout, this, &ClientSettings::writeNow);
    // A process that ends through the event loop may never destroy its owner of the settings.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &ClientSettings::writeNow);
}

ClientSettings::~ClientSettings() {
    writeNow();
}

QVariant ClientSettings::value(const QString& key, const QVariant& fallback) const {
    return values_.value(key, fallback);
}

void ClientSettings::setValue(const QString& key, const QVariant& value) {
    const auto at = values_.constFind(key);
    if (at != values_.constEnd() && *at == value) return;
    values_.insert(key, value);
    unwritten_.insert(key);
    scheduleWrite();
}

void ClientSettings::remove(const QString& key) {
    if (values_.remove(key) == 0) return;
    unwritten_.insert(key);
    scheduleWrite();
}

void ClientSettings::scheduleWrite() {
    writeSoon_.start();
}

bool ClientSettings::writeNow() {
    writeSoon_.stop();
    if (unwritten_.isEmpty()) return true;
    {
        // Only the changed keys: the rest of the file stays as it is.
        QSettings file(path_, QSettings::IniFormat);
        for (const QString& key : std::as_const(unwritten_)) {
            const auto at = values_.constFind(key);
            if (at == values_.constEnd())
                file.remove(key);
            else
                file.setValue(key, *at);
        }
        file.sync();
        if (file.status() != QSettings::NoError) return false;
    }
    unwritten_.clear();
    // Like every file of the store: the user's alone.
    return QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace kernel
