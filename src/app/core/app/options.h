#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace app {

// Where the client finds the platform and keeps its files. Defaults come from the build settings.
struct Options {
    QString serverListUrl;
    QString backupServerListUrl;
    QString fallbackWebHost;
    QString fallbackApiHost;
    QString storeDir;
    int portOffset = 0;

    static Options defaults();
};

struct ParsedOptions {
    Options options;
    // Set when the process should end right away: text to print and the exit code.
    std::optional<int> exitCode;
    QString output;
};

ParsedOptions parseOptions(const QStringList& arguments);

Options& options();

}  // namespace app
