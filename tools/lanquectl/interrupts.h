#pragma once

#include <QObject>

class QSocketNotifier;

namespace lanquectl {

// SIGINT and SIGTERM as a Qt signal on the main thread (the handler only writes a byte to a pipe).
class Interrupts : public QObject {
    Q_OBJECT
public:
    explicit Interrupts(QObject* parent = nullptr);

Q_SIGNALS:
    void interrupted();

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace lanquectl
