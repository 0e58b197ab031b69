#pragma once

#include <QObject>

#include "kernel/platform_access.h"
#include "kernel/tasks.h"

class QWidget;

namespace projects {
class AddProjectWindow;
}  // namespace projects

namespace projects {

// AddProjectWindow's behaviour: the radio buttons choose the form; the receive form checks, cleans the
// blank lines, asks whether the name exists and only then applies; the send form applies as typed.
class ProjectApplication : public QObject {
    Q_OBJECT
public:
    ProjectApplication(projects::AddProjectWindow* window, kernel::PlatformAccess access);

    void applyReceiveProject();
    void applySendProject();

private:
    projects::AddProjectWindow* window_;
    kernel::PlatformAccess access_;
    kernel::Tasks tasks_{this};
};

// Opens AddProjectWindow modally and returns when it is closed.
void openAddProject(QWidget* parent, const kernel::PlatformAccess& access);

}  // namespace projects
