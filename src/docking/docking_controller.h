#pragma once

#include <QObject>
#include <QPointer>

#include "kernel/platform_access.h"
#include "ui/latest_fetch.h"

namespace ui {
class MainWindow;
class MyDockingPage;
class PublicDockingPage;
}  // namespace ui

namespace docking {

enum class DockingRequest;

// The two docking pages: loading and searching the lists, joining, deleting, pausing and resuming a
// docking, copying its code and the lists' pop-up menus.
//
// List loads run on a worker and fill the list when their answer comes back; a later load of the same
// list supersedes an earlier one still in flight. The single requests (join, delete, pause, resume) run
// off the GUI thread while it keeps handling events, with the page's controls disabled; rows are found
// again by key after the wait.
class DockingController : public QObject {
    Q_OBJECT
public:
    DockingController(ui::MainWindow* window, kernel::PlatformAccess access);

    void loadMine();
    void searchMine();
    void loadPublic();
    void searchPublic();
    void showJoinBox();
    void cancelJoin();
    void confirmJoin();
    void joinPublic();
    void deleteDocking();
    void pauseDocking();
    void resumeDocking();
    void copyCode();

    // A list load has not answered yet (tests wait for it).
    bool loading() const { return mineFetch_.pending() || publicFetch_.pending(); }

private:
    void fillMine(const QString* filter);
    void fillPublic(const QString* filter);
    // The current row of the own list: its model row and the texts of the code and status columns.
    int currentMine(QString* code, QString* status = nullptr) const;
    QString send(DockingRequest request, const QString& code, QWidget* page, const QStringList& controls);
    void setMineStatus(quint64 key, const QString& status);
    // Pause and resume send the same request; the row's status decides what is asked and written.
    void switchDocking(bool pause);
    void myListMenu(int row, const QPoint& at);
    void publicListMenu(int row, const QPoint& at);
    void connectMenus();

    QPointer<ui::MainWindow> window_;
    QPointer<ui::MyDockingPage> mine_;
    QPointer<ui::PublicDockingPage> public_;
    kernel::PlatformAccess access_;
    ui::LatestFetch mineFetch_;
    ui::LatestFetch publicFetch_;
};

}  // namespace docking
