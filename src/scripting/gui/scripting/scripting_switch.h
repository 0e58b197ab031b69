#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QLabel;

namespace kernel {
class ClientSettings;
}

namespace scripting {

class RentingBackend;
class ScriptingService;

// The client's one interface on the session bus, made (and its name claimed) on first use; it lives as
// long as the application.
ScriptingService* clientService();

// The interface for one login: hands the login's backend to the service while it lasts, keeps the menu
// item "本机自动化接口(G)" checked as the account's setting says (a change is kept for the account), and
// shows in the status bar what scripts rented in this login. GUI thread.
class ScriptingSwitch : public QObject {
    Q_OBJECT
public:
    ScriptingSwitch(ScriptingService* service, RentingBackend* backend, QAction* item, QLabel* status,
                    kernel::ClientSettings* settings, QString user, QObject* parent);
    ~ScriptingSwitch() override;

private:
    void switchTo(bool on);
    void showRented(int count);

    QPointer<ScriptingService> service_;
    RentingBackend* backend_;
    QPointer<QLabel> status_;
    QPointer<kernel::ClientSettings> settings_;
    const QString user_;
};

}  // namespace scripting
