#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace lanquectl {

// The exit codes, as the manual page lists them.
enum Exit : int {
    kAllCodes = 0,       // rent: every code came; other commands: done
    kSomeTimedOut = 1,   // rent: a code did not come within the time-out (that number was given back)
    kRefused = 2,        // the client refused: interface off, spending guard, the platform's refusal, …
    kNoClient = 3,       // no client runs on this desktop, or nobody is logged in
    kInterrupted = 130,  // SIGINT or SIGTERM: the numbers still waiting were given back first
    kUsage = 64,         // the command line is wrong
};

enum class Format { Tsv, Json };

struct Command {
    QString name;  // rent, list, release, blacklist, balance, help, version
    QString project;
    uint count = 1;
    uint channel = 0;  // 0: not given (the client's default, channel 1)
    uint timeoutSeconds = 120;
    QString operatorName;
    QString region;
    QString card;
    QString number;  // release, blacklist
    Format format = Format::Tsv;
};

// The command, or the message that says what is wrong with the arguments (after the program name).
struct Parsed {
    std::optional<Command> command;
    QString problem;
};
Parsed parseCommandLine(const QStringList& arguments);

QString usageText();

}  // namespace lanquectl
