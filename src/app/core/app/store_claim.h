#pragma once

#include <QString>

namespace app {

// One running client per store directory. The first start holds a lock on a file of the store for the
// life of its process (the kernel lets go when the process ends, however it ends) and answers on the
// session bus under a name drawn from the store directory, or, where there is no session bus, on a local
// socket beside the lock; a later start with the same store finds the lock held, asks the running client
// to bring its window to the front and ends, before it opens anything of the store.
class StoreClaim {
public:
    enum class State {
        Held,           // this process has the store
        HeldElsewhere,  // another running client has it
        Unavailable,    // no lock could be made (the store cannot be written): start as without one
    };

    // Takes the store under `storeDir`, creating the directory (mode 0700) when it is missing.
    explicit StoreClaim(const QString& storeDir);
    ~StoreClaim();
    StoreClaim(const StoreClaim&) = delete;
    StoreClaim& operator=(const StoreClaim&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

// The session-bus name under which the running client of `storeDir` answers: one per store directory,
// however its path is written, so that clients of other stores run beside it.
QString handOverBusName(const QString& storeDir);
// Its object and interface; the method "Show" answers "shown" or "closing" (kShownAnswer without "\n").
inline constexpr char kHandOverPath[] = "/org/lanque/HandOver";
inline constexpr char kHandOverInterface[] = "org.lanque.Client1.HandOver";

// The socket on which the running client of `storeDir` listens where there is no session bus: in the
// store directory, or, where that path is too long for a local socket, in the user's runtime directory
// under a name drawn from it.
QString handOverSocketPath(const QString& storeDir);

// The line a later start sends, and the running client's answers: its window is in front, or it has no
// window to show because it is closing (giving the numbers back).
inline constexpr char kShowRequest[] = "show\n";
inline constexpr char kShownAnswer[] = "shown\n";
inline constexpr char kClosingAnswer[] = "closing\n";

enum class HandOver { Shown, Closing, NoAnswer };

// A later start: asks the running client of `storeDir` to bring its window to the front, over the
// session bus and else the socket, waiting at most `waitMs` (the running client may still be starting).
// Needs a QCoreApplication (no display: a later start makes one of its own).
HandOver askRunningClientToShow(const QString& storeDir, int waitMs);

// What a later start says on stderr before it ends, and its exit code.
QString handOverReport(const QString& storeDir, HandOver outcome);
int handOverExitCode(HandOver outcome);

}  // namespace app
