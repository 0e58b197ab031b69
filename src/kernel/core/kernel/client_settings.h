#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariant>

namespace kernel {

// The settings file of a store directory, and its one owner: the file is read once, when the owner is
// made; values are kept here and a change is written a moment after the last one (so a header dragged
// across the screen writes once), and whatever is still unwritten at the end is written then. Keys are
// paths ("group/sub/key"); a value that is per account lives under a group that names the account.
// GUI thread.
class ClientSettings : public QObject {
    Q_OBJECT
public:
    // How long after the last change the file is written.
    static constexpr int kWriteDelayMs = 400;

    explicit ClientSettings(const QString& storeDir, QObject* parent = nullptr);
    // Writes what is still unwritten.
    ~ClientSettings() override;

    QString filePath() const { return path_; }

    QVariant value(const QString& key, const QVariant& fallback = {}) const;
    // Keeps the value and writes it soon; the same value again writes nothing.
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);

    // Writes what is unwritten now (a choice whose saving the user waits for). False when the file
    // could not be written; the values stay unwritten and go out with the next write.
    bool writeNow();
    bool hasUnwritten() const { return !unwritten_.isEmpty(); }

private:
    void scheduleWrite();

    QString path_;
    QHash<QString, QVariant> values_;
    QSet<QString> unwritten_;  // changed or removed since the last write
    QTimer writeSoon_;
};

}  // namespace kernel
