#pragma once

#include <QObject>
#include <QPointer>

#include "app/options.h"
#include "app/version_wire.h"
#include "kernel/tasks.h"

namespace account {
class LoginWindow;
}  // namespace account

namespace app {

// The product name, version and line texts of a login window (the session's fixed texts set).
void applyLoginWindowTexts(account::LoginWindow* window);

// Start-up of the login window: finds the web host, reads the contact, notice and API-host files,
// checks the version, prepares the store, derives the service addresses and prefills the remembered
// login. The requests run as one workflow; the window stays painted with its controls disabled.
class Bootstrap : public QObject {
    Q_OBJECT
public:
    // Unreachable: no server answered; the window offers "重试", which starts over.
    enum class Outcome { Ready, UpdateRequired, WindowClosed, Unreachable };
    Q_ENUM(Outcome)

    Bootstrap(account::LoginWindow* window, Options options);
    void start();

Q_SIGNALS:
    // Ready once the login window is usable; UpdateRequired once the updater has closed.
    void finished(app::Bootstrap::Outcome outcome);

private:
    // What the web host's files said, read by the workflow.
    struct HostFiles {
        QString contactId;
        QString notice;
        QString apiHost;
        QString versionFile;
    };
    static kernel::Work<void> run(QPointer<Bootstrap> self, Options options);

    void applyFixedTexts();
    void useWebHost(const QString& webHost);
    void startHousekeeping();
    void offerRetry();
    void finish(const HostFiles& files);
    void showUpdater();
    void prefillRememberedLogin();

    QPointer<account::LoginWindow> window_;
    Options options_;
    bool housekeeping_ = false;
    kernel::Tasks tasks_{this};
};

}  // namespace app
