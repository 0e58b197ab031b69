#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/main_window_controller.h"
#include "receive/channel1_controller.h"
#include "receive/channel23_controller.h"
#include "receive/rental_list.h"
#include "send/send_list.h"
#include "client_session.h"
#include "receive/channel_search_controller.h"
#include "send/send_controller.h"
#include "receive/channel1_panel.h"
#include "receive/channel2_panel.h"
#include "receive/channel3_panel.h"
#include "app/main_window.h"
#include "send/send_panel.h"
#include "wait_for_work.h"

// The four panels that rent (channels 1 to 3 and the send panel) as the whole-window tests drive them.
namespace testsupport {

enum class Panel { One, Two, Three, Send };

struct PanelUnderTest {
    QPushButton* rent = nullptr;
    QLineEdit* count = nullptr;
    QPushButton* reload = nullptr;  // reloads or searches the panel's projects
    QList<QWidget*> held;           // must stay disabled while the run goes on
    const char* rentPath = "/yh_qh/";
    QString caption;
};

// The panel's number as the rent intents name it (the send panel's is 0).
inline int panelNumber(Panel which) {
    return which == Panel::Send ? 0 : static_cast<int>(which) + 1;
}

// The panel's typed-number box ("指定号码").
inline QLineEdit* typedNumberBox(const app::MainWindow* w, Panel which) {
    return which == Panel::One     ? w->channel1->specifiedNumber
           : which == Panel::Two   ? w->channel2->specifiedNumber
           : which == Panel::Three ? w->channel3->specifiedNumber
                                   : w->sendPanel->givenNumber;
}

// How many rows the panel's list holds.
inline int listedRows(const app::MainWindowController* c, Panel which) {
    switch (which) {
        case Panel::One: return c->channel1->rentals()->count();
        case Panel::Two: return c->channel2->rentals()->count();
        case Panel::Three: return c->channel3->rentals()->count();
        case Panel::Send: return c->send->list()->count();
    }
    return -1;
}

// Opens the main window of `client` and chooses a project the panel can rent for; the platform's
// requests are cleared once the panel is ready. Check QTest::currentTestFailed() after it.
inline app::MainWindowController* preparePanel(ClientSession& client, Panel which, PanelUnderTest& p) {
    app::MainWindowController* c = client.open();
    app::MainWindow* w = client.window;
    switch (which) {
    case Panel::One:
        p = {w->channel1->acquireButton,
             w->channel1->count,
             w->channel1->refreshButton,
             {w->channel1->specifiedButton, w->channel1->releaseAll, w->channel1->blacklistAll},
             "/yh_qh/",
             QStringLiteral("获取手机号码")};
        [&] { QTRY_VERIFY(w->channel1->favourites->currentText().startsWith(QStringLiteral("[1"))); }();
        break;
    case Panel::Two:
    case Panel::Three: {
        receive::Channel23Panel* panel = which == Panel::Two ? static_cast<receive::Channel23Panel*>(w->channel2) : w->channel3;
        p = {panel->acquireButton,
             panel->count,
             panel->searchButton,
             {panel->specifiedButton, panel->releaseAll, panel->blacklistAll},
             which == Panel::Two ? "/yh_qh/" : "/yh_zsqh/",
             QStringLiteral("获取手机号码")};
        panel->searchBox->setText(QStringLiteral("游戏"));
        if (which == Panel::Two) {
            c->channelSearch->channel2Search();
            [&] { QVERIFY(waitForWork()); }();
        } else {
            c->channelSearch->channel3Search();
            [&] { QVERIFY(waitForWork()); }();
            c->channelSearch->loadExclusiveOffers();
            [&] { QVERIFY(waitForWork()); }();
            QComboBox* offers = w->channel3->offers;
            const int offer = offers->findText(QStringLiteral("50012-A7K2P9"), Qt::MatchStartsWith);
            [&] { QVERIFY(offer >= 0); }();
            offers->setCurrentIndex(offer);
        }
        break;
    }
    case Panel::Send:
        p = {w->sendPanel->takeButton,
             w->sendPanel->count,
             w->sendPanel->refreshButton,
             {w->sendPanel->givenButton, w->sendPanel->releaseAll, w->sendPanel->blacklistAll},
             "/yh_qh/",
             QStringLiteral("取手机号")};
        c->send->reloadFavourites();
        [&] { QVERIFY(waitForWork()); }();
        [&] { QTRY_VERIFY(w->sendPanel->projects->currentText().startsWith(QStringLiteral("["))); }();
        break;
    }
    // A reload or search that the opening started holds the panel's controls until it ends.
    [&] { QVERIFY(waitForWork()); }();
    [&] { QTRY_VERIFY_WITH_TIMEOUT(p.rent->isEnabled(), 10000); }();
    client.fixture->platform().clearRequests();
    return c;
}

}  // namespace testsupport

Q_DECLARE_METATYPE(testsupport::Panel)
