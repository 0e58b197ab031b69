#pragma once

#include <QObject>
#include <QPointer>

#include "app/options.h"
#include "app/version_rule.h"

namespace ui {
class LoginWindow;
}

namespace app {

// The product name, version and line texts of a login window (the session's fixed texts set).
void applyLoginWindowTexts(ui::LoginWindow* window);

// Start-up of the login window: finds the web host, reads the contact, notice and API-host files,
// checks the version, prepares the store, derives the service addresses and prefills the remembered
// login. Every request runs off the GUI thread; the window stays painted with its controls disabled.
class Bootstrap : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Ready, UpdateRequired, WindowClosed };

    Bootstrap(ui::LoginWindow* window, Options options);
    Outcome run();

private:
    void applyFixedTexts();
    void findWebHost();
    void startHousekeeping();
    void readHostFiles();
    bool versionMatches();
    void showUpdater();
    void deriveServiceAddresses();
    void prefillRememberedLogin();

    QPointer<ui::LoginWindow> window_;
    Options options_;
};

}  // namespace app
