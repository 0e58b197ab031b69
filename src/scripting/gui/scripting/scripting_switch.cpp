#include "scripting/scripting_switch.h"

#include <QAction>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QLabel>

#include "scripting/scripting_service.h"
#include "scripting/scripting_texts.h"
#include "kernel/client_settings.h"

namespace scripting {

ScriptingService* clientService() {
    static QPointer<ScriptingService> service;
    if (!service) {
        service = new ScriptingService(QDBusConnection::sessionBus(), QCoreApplication::instance());
        // Without a session bus, or with another client on it holding the name, scripts reach none here.
        if (!service->start()) qInfo("lanque: the scripting interface is not on the session bus");
    }
    return service;
}

ScriptingSwitch::ScriptingSwitch(ScriptingService* service, RentingBackend* backend, QAction* item, QLabel* status,
                                 kernel::ClientSettings* settings, QString user, QObject* parent)
    : QObject(parent), service_(service), backend_(backend), status_(status), settings_(settings),
      user_(std::move(user)) {
    const bool on = settings_ && readScriptingEnabled(*settings_, user_);
    service->setBackend(backend);
    service->setEnabled(on);
    item->setChecked(on);
    connect(item, &QAction::toggled, this, &ScriptingSwitch::switchTo);
    connect(service, &ScriptingService::rentedByScriptsChanged, this, &ScriptingSwitch::showRented);
    showRented(service->rentedByScripts());
}

ScriptingSwitch::~ScriptingSwitch() {
    if (!service_) return;
    service_->setBackend(nullptr);
    service_->setEnabled(false);
}

void ScriptingSwitch::switchTo(bool on) {
    if (service_) service_->setEnabled(on);
    if (settings_) writeScriptingEnabled(*settings_, user_, on);
}

void ScriptingSwitch::showRented(int count) {
    if (!status_) return;
    const QString text = automationStatusText(count);
    status_->setText(text);
    status_->setVisible(!text.isEmpty());
}

}  // namespace scripting
