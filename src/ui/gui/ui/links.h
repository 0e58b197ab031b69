#pragma once

#include <QString>
#include <functional>

namespace ui {

// Opens a link from a platform text in the default browser, only when it is an http or https URL.
// Returns whether it was handed on. GUI thread only.
bool openWebLink(const QString& url);

// The customer-service chat link, built only from a numeric contact ID.
bool openChatLink(const QString& contactId);

// Tests replace the system handler with a recorder.
void setLinkOpener(std::function<void(const QString&)> opener);

bool isWebLink(const QString& url);

}  // namespace ui
