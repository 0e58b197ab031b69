#pragma once

#include <QDateTime>
#include <QString>

namespace app {

// Whether the platform has gone quiet, from the outcome of every request: after kInARow requests in a
// row without an answer the status line says since when it has been silent; the next answer clears it.
class PlatformSilence {
public:
    static constexpr int kInARow = 3;

    // The status line after one request's outcome at `now`: "" while the platform answers.
    QString note(bool answered, const QDateTime& now);

private:
    int unanswered_ = 0;
    QDateTime since_;  // when the first request of the silent run ended
};

}  // namespace app
