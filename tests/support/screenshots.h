#pragma once

#include <QDir>
#include <QWidget>

namespace testsupport {

// Saves a picture of the window into the directory named by LANQUE_SCREENSHOT_DIR, when it is set.
// Returns false only when saving was asked for and failed.
inline bool saveScreenshot(QWidget* window, const QString& fileName) {
    const QString dir = qEnvironmentVariable("LANQUE_SCREENSHOT_DIR");
    if (dir.isEmpty()) return true;
    window->adjustSize();
    window->show();
    return window->grab().save(QDir(dir).filePath(fileName), "PNG");
}

// The same at the window's present size.
inline bool saveScreenshotAsIs(QWidget* window, const QString& fileName) {
    const QString dir = qEnvironmentVariable("LANQUE_SCREENSHOT_DIR");
    if (dir.isEmpty()) return true;
    return window->grab().save(QDir(dir).filePath(fileName), "PNG");
}

}  // namespace testsupport
