#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtTest>

#include "platform_fixture.h"
#include "ui/message_box.h"

namespace testsupport {

// The platform's next answer to `path`, given as text (sent as GBK), optionally late.
inline void scriptReply(PlatformFixture& fixture, const QString& path, const QString& body, int delayMs = 0) {
    fixture.platform().scriptNextReply(path.toStdString(),
                                       {sim::utf8ToGbk(body.toStdString()), 200, delayMs});
}

// The texts of the message boxes shown since the recorder was cleared.
inline QStringList messageTexts() {
    QStringList out;
    for (const ui::ShownMessage& m : ui::shownMessages()) out << m.text;
    return out;
}

// Every named control under `root` exists and is enabled.
inline bool allEnabled(const QWidget* root, const QStringList& names) {
    for (const QString& name : names) {
        auto* w = root->findChild<QWidget*>(name);
        if (!w || !w->isEnabled()) {
            qWarning("not enabled: %s", qPrintable(name));
            return false;
        }
    }
    return true;
}

}  // namespace testsupport
