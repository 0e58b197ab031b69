#pragma once

#include <QString>

namespace projects {

// For a project search box: true, after telling the user, when the keyword would not reach the platform
// as typed (projects::searchTextRefusal); the box keeps its text. GUI thread.
bool refusedSearch(const QString& keyword);

}  // namespace projects
