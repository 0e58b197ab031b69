#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <vector>

#include "app/main_window_controller.h"
#include "app/session.h"
#include "client_session.h"
#include "scripting/scripting_texts.h"
#include "docking/docking_controller.h"
#include "finance/paged_record_list.h"
#include "finance/records_controller.h"
#include "journal/statistics_controller.h"
#include "receive/channel1_controller.h"
#include "receive/channel23_controller.h"
#include "receive/code_alerts.h"
#include "receive/list_actions.h"
#include "receive/rental_list.h"
#include "scripted_gui.h"
#include "window_at_rest.h"
#include "receive/channel1_panel.h"
#include "receive/channel2_panel.h"
#include "receive/channel3_panel.h"
#include "docking/docking_pages.h"
#include "ui/link_label.h"
#include "ui/links.h"
#include "app/main_window.h"
#include "ui/widgets.h"
#include "finance/record_pages.h"
#include "ui/record_view.h"
#include "ui/report_list.h"

// Every menu item, link label and tab of the running main window, each with what it does. A table row
// names the item's caption and the window member that holds it; an item or tab that is not in its table,
// that sits under another caption or in another place, or that does not do what its row says, fails.
namespace {

enum class Kind {
    Request,     // the platform receives a request whose target matches `detail` (on service port `port` when
                 // set)
    Dialog,      // a modal window of class `detail` opens
    Window,      // a non-modal window of class `detail` opens
    Link,        // an address ending in `detail` goes to the desktop's opener
    Clipboard,   // the clipboard holds `detail`
    Export,      // a CSV file of the list `list` is written (its header holds `detail`)
    Toggle,      // the code auto-copy choice flips
    Statistics,  // the statistics are read again from the rental journal
    Announcement,  // the announcement box shows the account's current announcement
    Nothing,       // deliberately nothing; `detail` says why
};

struct Effect {
    Kind kind;
    QString detail;
    int port = 0;
    ui::ReportView* list = nullptr;
};

// What one trigger did, as far as the test can see.
struct Observed {
    QStringList requests;
    QString modal;
    QString window;
    QStringList links;
    QString clipboard;
    QStringList exported;
    bool toggled = false;
    qsizetype statistics = 0;
    QString announcement;

    bool anything() const {
        return !requests.isEmpty() || !modal.isEmpty() || !window.isEmpty() || !links.isEmpty() ||
               !clipboard.isEmpty() || !exported.isEmpty() || toggled || statistics > 0 ||
               !announcement.isEmpty();
    }
    QString describe() const {
        return QStringLiteral(
                   "requests [%1], modal '%2', window '%3', links [%4], clipboard '%5', "
                   "exported %6 lines, toggled %7, statistics %8, announcement '%9'")
            .arg(requests.join(QLatin1Char(' ')), modal, window, links.join(QLatin1Char(' ')), clipboard)
            .arg(exported.size())
            .arg(toggled)
            .arg(statistics)
            .arg(announcement);
    }
};

const QString kClipboardBefore = QStringLiteral("剪贴板原有内容");
const QString kNewAnnouncement = QStringLiteral("新的公告");

QString dockingRecord(const char* status, const char* code, const char* name) {
    return QStringList{QString::fromUtf8(status), QString::fromUtf8(code), QString::fromUtf8(name),
                       QStringLiteral("0.80"),    QStringLiteral("x"),     QStringLiteral("12"),
                       QStringLiteral("a"),       QStringLiteral("b"),     QStringLiteral("c")}
        .join(QStringLiteral("#c-"));
}

// A running docking first, a paused one second.
QString dockingsBody() {
    return dockingRecord("正常", "ZS20260101A001", "演示项目") + QStringLiteral("#c+") +
           dockingRecord("暂停", "ZS20260101A002", "聊天甲");
}

QString usageBody(int rows) {
    QStringList out;
    for (int i = 1; i <= rows; ++i)
        out << QStringLiteral("100%1#c-项目%1#c-1380000000%1#c-0.50#c-验证码短信%1#c-2026-01-01 10:0%1")
                   .arg(i);
    return QString::number(rows) + QStringLiteral("|1.50|") + out.join(QStringLiteral("#c+"));
}

}  // namespace

class MainWindowWiringTest : public QObject {
    Q_OBJECT

    testsupport::ClientSession client;
    app::MainWindowController* controller = nullptr;
    app::MainWindow* w = nullptr;
    QTemporaryDir exportDir;

    struct MenuItemCase {
        QString menu;
        QString caption;
        QAction* item;
        Effect effect;
        std::function<void()> prepare = {};
    };
    struct LinkCase {
        QString name;
        ui::LinkLabel* link;
        Effect effect;
    };
    struct TabCase {
        QString caption;
        QWidget* page;
        Effect effect;
    };

    static Effect effect(Kind kind, const char* detail = "", int port = 0, ui::ReportView* list = nullptr) {
        return {kind, QString::fromUtf8(detail), port, list};
    }
    static Effect request(const char* path, int port = 0) { return effect(Kind::Request, path, port); }
    static Effect dialog(const char* className) { return effect(Kind::Dialog, className); }
    static Effect nothing(const char* why) { return effect(Kind::Nothing, why); }
    static Effect exported(const char* title, ui::ReportView* list) {
        return effect(Kind::Export, title, 0, list);
    }

    void script(const char* path, const QString& body) {
        testsupport::scriptReply(*client.fixture, QString::fromUtf8(path), body);
    }
    void settle() {
        QVERIFY(testsupport::waitForWork());
        QTRY_VERIFY(!controller->records->loading() && !controller->docking->loading());
        QTRY_VERIFY(testsupport::windowAtRest(*client.window));
    }
    static void select(ui::ReportView* view, int row) { view->setCurrentIndex(view->model()->index(row, 0)); }
    void myDockingsWithRow(int row) {
        script("/yh_zs_lb/", dockingsBody());
        controller->docking->loadMine();
        settle();
        select(w->myDockings->list, row);
    }
    void publicDockingsWithRow() {
        script("/yh_zs_gk_lb/", dockingsBody());
        controller->docking->loadPublic();
        settle();
        select(w->publicDockings->list, 0);
    }
    void smsRecordsWithRow(int rows, int row) {
        script("/yh_mx/", usageBody(rows));
        controller->records->sms->run(finance::PageAction::Load);
        settle();
        select(w->smsRecords->list, row);
    }

    // One recharge listed and selected. Its fetch brings its page forward, which fetches as well: both get
    // the card.
    void rechargesWithRow() {
        for (int i = 0; i < 2; ++i) script("/cz_mx/", QStringLiteral("K1,10,隐藏,2026-01-01 08:00,充值成功"));
        controller->records->loadRecharges();
        settle();
        select(w->recharges->list, 0);
    }

    std::vector<MenuItemCase> menuCases() {
        const app::MainMenus& m = w->menus;
        auto running = [this] { myDockingsWithRow(0); };
        auto paused = [this] { myDockingsWithRow(1); };
        auto confirmed = [this](int row) {
            return [this, row] {
                myDockingsWithRow(row);
                ui::queueAnswer(ui::MsgAnswer::Yes);
            };
        };
        const char* hiddenItem = "a hidden item without an action of its own";
        return {
            {"[系统设置]", "短信提取格式(A)", m.settings.extractionRules,
             dialog("receive::ExtractionSettingsWindow")},
            {"[系统设置]", "修改密码(B)", m.settings.changePassword, dialog("account::ChangePasswordWindow")},
            {"[系统设置]", "修改个人信息(C)", m.settings.personalInfo, dialog("account::PersonalInfoWindow")},
            {"[系统设置]", "修改安全信息(D)", m.settings.securityInfo, dialog("account::SecuritySettingsWindow")},
            {"[系统设置]", "新验证码自动复制(E)", m.settings.autoCopy, effect(Kind::Toggle)},
            {"[系统设置]", "消费保护(F)", m.settings.spendingGuard, dialog("renting::SpendingGuardWindow")},
            {"[系统设置]", "本机自动化接口(G)", m.settings.automation, effect(Kind::Toggle)},
            {"[充值入口]", "充值入口(A)", m.recharge.recharge, dialog("finance::RechargeWindow")},
            {"[充值入口]", "转账充值(B)", m.recharge.transfer, nothing(hiddenItem)},
            {"[充值入口]", "充值记录(C)", m.recharge.records, nothing(hiddenItem)},
            {"[开发者/邀请提现]", "提现处理", m.withdrawal.withdraw, dialog("finance::WithdrawWindow")},
            {"[开发者/邀请提现]", "提现记录(A)", m.withdrawal.records, nothing(hiddenItem)},
            {"[邀请赚钱]", "邀请链接", m.invite.inviteLink, dialog("finance::InviteLinkWindow")},
            {"[网页版]", "网页版", m.web.webSite, effect(Kind::Link, "/index.html")},
            {"[开发者API]", "API文档", m.api.apiDoc, effect(Kind::Window, "app::ApiDocWindow")},
            {"[使用统计]", "短信记录(A)", m.usage.smsRecords,
             nothing("the menu is never shown and its item has no action")},
            {"暂停对接", "复制对接码(Y)", m.runningDocking.copyCode, effect(Kind::Clipboard, "ZS20260101A001"),
             running},
            {"暂停对接", "暂停对接(Z)", m.runningDocking.pauseOrResume, request("^/yh_zs_fhzt/"), running},
            {"暂停对接", "删除对接(T)", m.runningDocking.remove, request("^/yh_zs_sc/"), confirmed(0)},
            {"暂停对接", "刷新(R)", m.runningDocking.refresh, request("^/yh_zs_lb/")},
            {"恢复对接", "复制对接码(Y)", m.pausedDocking.copyCode, effect(Kind::Clipboard, "ZS20260101A002"),
             paused},
            {"恢复对接", "恢复对接(H)", m.pausedDocking.pauseOrResume, request("^/yh_zs_fhzt/"), paused},
            {"恢复对接", "删除对接(T)", m.pausedDocking.remove, request("^/yh_zs_sc/"), confirmed(1)},
            {"恢复对接", "刷新(R)", m.pausedDocking.refresh, request("^/yh_zs_lb/")},
            {"专属刷新", "刷新(R)", m.myDockings.refresh, request("^/yh_zs_lb/")},
            {"公开加入专属", "加入专属(J)", m.publicDocking.join, request("^/yh_zs_jr/"),
             [this] { publicDockingsWithRow(); }},
            {"公开加入专属", "刷新(R)", m.publicDocking.refresh, request("^/yh_zs_gk_lb/")},
            {"资金明细复制", "复制手机号码(E)", m.smsRecords.copyNumber,
             effect(Kind::Clipboard, "13800000002"), [this] { smsRecordsWithRow(3, 1); }},
            {"资金明细复制", "复制短信内容(W)", m.smsRecords.copySms, effect(Kind::Clipboard, "验证码短信3"),
             [this] { smsRecordsWithRow(3, 2); }},
            {"资金明细复制", ui::kExportCaption, m.smsRecords.exportRows,
             exported("手机号码", w->smsRecords->list), [this] { smsRecordsWithRow(3, 0); }},
            {"复制订单", "复制订单号(F)", m.recharges.copyCard, effect(Kind::Clipboard, "K1"),
             [this] { rechargesWithRow(); }},
            {"复制订单", "刷新(Y)", m.recharges.refresh, request("^/cz_mx/", 130)},
            {"复制订单", ui::kExportCaption, m.recharges.exportRows, exported("卡密", w->recharges->list)},
            {"提现刷新", "刷新(S)", m.withdrawals.refresh, request("^/tx_mx/", 288)},
            {"提现刷新", ui::kExportCaption, m.withdrawals.exportRows,
             exported("申请提现时间", w->withdrawals->list)},
            // The referral list gets a row count of its own, so an export of the other usage list shows.
            {"推荐明细导出", ui::kExportCaption, m.referrals.exportRows,
             exported("手机号码", w->referralRecords->list),
             [this] {
                 script("/yh_mx/", usageBody(3));
                 controller->records->sms->run(finance::PageAction::Load);
                 script("/tj_mx/", usageBody(1));
                 controller->records->referral->run(finance::PageAction::Load);
                 settle();
             }},
        };
    }

    std::vector<LinkCase> linkCases() {
        const Effect help = effect(Kind::Link, "/1/yhsm");
        const Effect apiDoc = effect(Kind::Window, "app::ApiDocWindow");
        return {
            {"透明标签8", w->receiveLinks.help, help},
            {"透明标签40", w->receiveLinks.channel1Api, apiDoc},
            {"透明标签50", w->receiveLinks.channel2Api, apiDoc},
            {"透明标签5", w->receiveLinks.projectApplication, dialog("projects::AddProjectWindow")},
            {"透明标签28", w->receiveLinks.recharge, dialog("finance::RechargeWindow")},
            {"透明标签29", w->sendLinks.help, help},
            {"透明标签3", w->sendLinks.recharge, dialog("finance::RechargeWindow")},
        };
    }

    std::vector<TabCase> pageCases() {
        const app::PageStripTabs& t = w->pageTab;
        return {
            {"接收短信", t.receive, request("^/xiangmu_ysc/username=demo01&password=demo123$", 83)},
            {"发送短信", t.send, request("^/xiangmu_ysc/.*&l=1$", 83)},
            {"项目列表", t.projects, nothing("the catalogue loads at start-up and on request only")},
            {"公开专属", t.publicDockings, request("^/yh_zs_gk_lb/")},
            {"专属对接", t.myDockings, request("^/yh_zs_lb/")},
            {"短信明细", t.smsRecords, request("^/yh_mx/", 130)},
            {"统计明细", t.statistics, effect(Kind::Statistics)},
            {"提现记录", t.withdrawals, request("^/tx_mx/", 288)},
            {"充值记录", t.recharges, request("^/cz_mx/", 130)},
            {"推荐明细", t.referrals, request("^/tj_mx/", 130)},
            {"公告", t.announcement, effect(Kind::Announcement)},
        };
    }

    std::vector<TabCase> channelCases() {
        const app::ChannelStripTabs& t = w->channelTab;
        const char* channel = "a channel's lists are filled by its buttons and pollers, not by showing it";
        const char* placeholder = "a page without content yet";
        return {
            {"通道1", t.channel1, nothing(channel)},
            {"通道2", t.channel2, nothing(channel)},
            {"通道3", t.channel3, nothing(channel)},
            {"通道4", t.channel4, nothing(placeholder)},
            {"通道5", t.channel5, nothing(placeholder)},
            {"短信明细", t.smsRecords, request("^/yh_mx/", 130)},
            {"提现记录", t.withdrawals, request("^/tx_mx/", 288)},
            {"充值记录", t.recharges, request("^/cz_mx/", 130)},
            {"推荐明细", t.referrals, request("^/tj_mx/", 130)},
            {"平台公告", t.announcement, nothing(placeholder)},
        };
    }

    bool requested(const Effect& e) {
        const QRegularExpression target(e.detail);
        for (const sim::RecordedRequest& r : client.fixture->platform().requests())
            if ((e.port == 0 || r.servicePort == e.port) &&
                target.match(QString::fromStdString(r.target)).hasMatch())
                return true;
        return false;
    }

    // Runs `act` and gathers what it did; a modal window it opens is noted and closed.
    Observed observe(const std::function<void()>& act, const Effect& expected) {
        Observed seen;
        settle();
        client.fixture->platform().clearRequests();
        QGuiApplication::clipboard()->setText(kClipboardBefore);
        const bool autoCopy = controller->channel1->codeAlerts()->autoCopyEnabled();
        const bool scripting = scripting::readScriptingEnabled(*controller->settings, app::session().userName);
        const QString announcement = w->announcement->toPlainText();
        QSignalSpy statistics(controller->statistics, &journal::StatisticsController::shown);
        const QString exportPath = exportDir.filePath(QStringLiteral("导出.csv"));
        QFile::remove(exportPath);
        ui::setExportPathChooser([exportPath](QWidget*) { return exportPath; });
        ui::setLinkOpener([&seen](const QString& url) { seen.links.append(url); });
        const QWidgetList before = QApplication::topLevelWidgets();
        QTimer modalWatch;
        modalWatch.setInterval(5);
        connect(&modalWatch, &QTimer::timeout, this, [&seen] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                seen.modal = QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        modalWatch.start();

        act();

        modalWatch.stop();
        if (expected.kind == Kind::Request) (void)QTest::qWaitFor([&] { return requested(expected); }, 5000);
        if (expected.kind == Kind::Statistics) (void)statistics.wait(5000);
        settle();
        // A click may start its request from a queued call after the others have ended: 50 ms is 2.5 s
        // of the client's own waits (the test clock divides them by 50), more than any click waits
        // before its request (reason for this fixed wait).
        QTest::qWait(50);
        for (const sim::RecordedRequest& r : client.fixture->platform().requests())
            seen.requests.append(QString::fromStdString(r.target) + QLatin1Char('@') +
                                 QString::number(r.servicePort));
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (before.contains(top) || !top->isVisible() || qobject_cast<QMenu*>(top)) continue;
            seen.window = QString::fromLatin1(top->metaObject()->className());
            top->close();
        }
        if (QGuiApplication::clipboard()->text() != kClipboardBefore)
            seen.clipboard = QGuiApplication::clipboard()->text();
        if (QFile file(exportPath); file.open(QIODevice::ReadOnly))
            seen.exported =
                QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        seen.toggled = controller->channel1->codeAlerts()->autoCopyEnabled() != autoCopy ||
                       scripting::readScriptingEnabled(*controller->settings, app::session().userName) != scripting;
        seen.statistics = statistics.size();
        if (w->announcement->toPlainText() != announcement)
            seen.announcement = w->announcement->toPlainText();
        ui::setLinkOpener({});
        return seen;
    }

    // Empty when `seen` shows `expected`; else what is wrong.
    QString mismatch(const Effect& e, const Observed& seen) {
        bool shown = false;
        switch (e.kind) {
            case Kind::Request:
                shown = requested(e);
                break;
            case Kind::Dialog:
                shown = seen.modal == e.detail;
                break;
            case Kind::Window:
                shown = seen.window == e.detail;
                break;
            case Kind::Link:
                shown = seen.links.size() == 1 && seen.links[0].endsWith(e.detail) &&
                        seen.links[0].contains(app::session().webHost);
                break;
            case Kind::Clipboard:
                shown = seen.clipboard == e.detail;
                break;
            case Kind::Export:
                shown = !seen.exported.isEmpty() && seen.exported[0].contains(e.detail) &&
                        seen.exported.size() == e.list->model()->rowCount() + 1;
                break;
            case Kind::Toggle:
                shown = seen.toggled;
                break;
            case Kind::Statistics:
                shown = seen.statistics > 0;
                break;
            case Kind::Announcement:
                shown = seen.announcement == kNewAnnouncement;
                break;
            case Kind::Nothing:
                shown = !seen.anything();
                break;
        }
        static const char* const kinds[] = {"a request",        "a modal window", "a window", "a link",
                                            "the clipboard",    "an export",      "a toggle", "statistics",
                                            "the announcement", "nothing"};
        return shown ? QString()
                     : QStringLiteral("expected %1 '%2'; saw %3")
                           .arg(QString::fromLatin1(kinds[int(e.kind)]), e.detail, seen.describe());
    }

    // Every tab of `strip` is in `cases`, in the strip's order, under its caption; selecting each shows its
    // effect. Before each, the strip is on a tab that asks the platform nothing.
    void checkStrip(QTabWidget* strip, const std::vector<TabCase>& cases) {
        QCOMPARE(strip->count(), qsizetype(cases.size()));
        for (int i = 0; i < strip->count(); ++i) {
            QCOMPARE(strip->widget(i), cases[i].page);
            QCOMPARE(strip->tabText(i).trimmed(), cases[i].caption);
        }
        for (const TabCase& c : cases) {
            // A tab that asks the platform nothing, and reads nothing from the journal either: a read
            // started by showing it would be answered while `c` is observed.
            QWidget* quiet = nullptr;
            for (const TabCase& other : cases)
                if (!quiet && other.page != c.page && other.effect.kind != Kind::Request &&
                    other.effect.kind != Kind::Statistics)
                    quiet = other.page;
            QVERIFY(quiet);
            if (strip == w->channels) w->pages->setCurrentWidget(w->pageTab.receive);
            strip->setCurrentWidget(quiet);
            if (c.effect.kind == Kind::Announcement) {
                kernel::AccountFigures figures = app::accountDisplay().figures();
                figures.announcement = kNewAnnouncement;
                app::accountDisplay().setFigures(figures);
            }
            const Observed seen = observe([&] { strip->setCurrentWidget(c.page); }, c.effect);
            const QString wrong = mismatch(c.effect, seen);
            QVERIFY2(wrong.isEmpty(), qPrintable(c.caption + QStringLiteral(": ") + wrong));
        }
    }

private Q_SLOTS:
    void init() {
        QVERIFY(client.start());
        controller = client.open();
        w = client.window;
        // The pollers and the version watch would talk to the platform beside the item under test.
        controller->stopBackground();
        settle();
    }
    void cleanup() {
        ui::setExportPathChooser({});
        client.stop();
    }

    void everyMenuItemIsInTheTableUnderItsCaption() {
        const std::vector<MenuItemCase> cases = menuCases();
        QList<QAction*> listed;
        for (const MenuItemCase& c : cases) {
            QVERIFY2(c.item, qPrintable(c.caption));
            QCOMPARE(c.item->objectName(), c.caption);
            // The caption as it stands, with its letter; an item that had none was given one ("(&B)").
            QVERIFY2(c.item->text().startsWith(ui::withMnemonic(c.caption)), qPrintable(c.item->text()));
            auto* menu = qobject_cast<QMenu*>(c.item->parent());
            QVERIFY2(menu && menu->actions().contains(c.item), qPrintable(c.caption));
            QCOMPARE(menu->objectName(), c.menu);
            QVERIFY2(!listed.contains(c.item), qPrintable(c.caption));
            listed.append(c.item);
        }
        int walked = 0;
        for (QMenu* menu : w->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
            for (QAction* a : menu->actions()) {
                ++walked;
                QVERIFY2(listed.contains(a),
                         qPrintable(menu->title() + QStringLiteral(" → ") + a->objectName()));
            }
        }
        QCOMPARE(walked, qsizetype(cases.size()));
    }

    void everyMenuItemActs() {
        for (const MenuItemCase& c : menuCases()) {
            if (c.prepare) c.prepare();
            const Observed seen = observe([&] { c.item->trigger(); }, c.effect);
            const QString wrong = mismatch(c.effect, seen);
            QVERIFY2(wrong.isEmpty(),
                     qPrintable(c.menu + QStringLiteral(" → ") + c.caption + QStringLiteral(": ") + wrong));
            // An item that does nothing is never offered: hidden itself, or in a menu the bar does not show.
            // (A pop-up menu's hidden entry in the bar, there for assistive technology, shows nothing.)
            const QAction* title = qobject_cast<QMenu*>(c.item->parent())->menuAction();
            const bool inBar = w->menuBar()->actions().contains(title) && title->isVisible();
            if (c.effect.kind == Kind::Nothing)
                QVERIFY2(!c.item->isVisible() || !inBar, qPrintable(c.caption));
            if (c.effect.kind == Kind::Toggle) c.item->trigger();  // back to the choice before
        }
    }

    void everyLinkActs() {
        const std::vector<LinkCase> cases = linkCases();
        const QList<ui::LinkLabel*> links = w->findChildren<ui::LinkLabel*>();
        QCOMPARE(links.size(), qsizetype(cases.size()));
        for (const LinkCase& c : cases) {
            QVERIFY2(links.contains(c.link), qPrintable(c.name));
            QCOMPARE(c.link->objectName(), c.name);
            // A screen reader reads it as a link and can press it; the keyboard presses it with Enter.
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.link);
            QVERIFY(iface);
            QCOMPARE(iface->role(), QAccessible::Link);
            QCOMPARE(iface->text(QAccessible::Name), c.link->text());
            QAccessibleActionInterface* actions = iface->actionInterface();
            QVERIFY2(actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
                     qPrintable(c.name));
            const QList<std::pair<const char*, std::function<void()>>> ways{
                {"click", [&] { QTest::mouseClick(c.link, Qt::LeftButton); }},
                {"Enter", [&] { QTest::keyClick(c.link, Qt::Key_Return); }},
                {"accessible press", [&] { actions->doAction(QAccessibleActionInterface::pressAction()); }}};
            for (const auto& [way, act] : ways) {
                const Observed seen = observe(act, c.effect);
                const QString wrong = mismatch(c.effect, seen);
                QVERIFY2(wrong.isEmpty(),
                         qPrintable(c.name + QStringLiteral(" by ") + QString::fromUtf8(way) +
                                    QStringLiteral(": ") + wrong));
            }
        }
    }

    // Every list's pop-up opens from the keyboard (the Menu key and Shift+F10) at its current row, and
    // Ctrl+C copies the current row's number from the number lists.
    void everyListsMenuOpensFromTheKeyboardAtTheCurrentRow_data() {
        QTest::addColumn<int>("list");
        const char* names[] = {"通道1", "通道2", "通道3", "专属对接（正常）", "专属对接（暂停）", "公开专属",
                               "短信明细", "充值记录", "提现记录", "推荐明细"};
        for (int i = 0; i < int(std::size(names)); ++i) QTest::newRow(names[i]) << i;
    }
    void everyListsMenuOpensFromTheKeyboardAtTheCurrentRow() {
        QFETCH(int, list);
        struct ListCase {
            ui::ReportView* view;
            QMenu* menu;
            std::function<void()> prepare;
            QString number = {};  // what Ctrl+C copies; "" for a list that copies its shown row
        };
        auto rented = [](receive::RentalList* rentals, int channel, const char* number) {
            return [rentals, channel, number] {
                for (const char* n : {"13900000001", number}) {
                    receive::Rental r;
                    r.channel = channel;
                    r.number = QString::fromUtf8(n);
                    r.projectRef = QStringLiteral("1001");
                    rentals->add(r);
                }
            };
        };
        auto rentalsRow = [](ui::ReportView* view) { view->setCurrentIndex(view->model()->index(1, 0)); };
        const app::MainMenus& m = w->menus;
        const std::vector<ListCase> cases{
            {w->channel1->numbers, controller->channel1->listActions()->menu(),
             rented(controller->channel1->rentals(), 1, "13900000011"), QStringLiteral("13900000011")},
            {w->channel2->numbers, controller->channel2->listActions()->menu(),
             rented(controller->channel2->rentals(), 2, "13900000022"), QStringLiteral("13900000022")},
            {w->channel3->numbers, controller->channel3->listActions()->menu(),
             rented(controller->channel3->rentals(), 3, "13900000033"), QStringLiteral("13900000033")},
            {w->myDockings->list, m.runningDocking.menu, [this] { myDockingsWithRow(0); }},
            {w->myDockings->list, m.pausedDocking.menu, [this] { myDockingsWithRow(1); }},
            {w->publicDockings->list, m.publicDocking.menu, [this] { publicDockingsWithRow(); }},
            {w->smsRecords->list, m.smsRecords.menu, [this] { smsRecordsWithRow(3, 1); }},
            {w->recharges->list, m.recharges.menu, [this] { rechargesWithRow(); }},
            {w->withdrawals->list, m.withdrawals.menu, [] {}},
            {w->referralRecords->list, m.referrals.menu,
             [this] {
                 script("/tj_mx/", usageBody(1));
                 controller->records->referral->run(finance::PageAction::Load);
                 settle();
                 select(w->referralRecords->list, 0);
             }},
        };
        const ListCase& c = cases[size_t(list)];
        // The list must show for its menu to open at its row; showing a page loads its list, so first.
        for (QWidget* p = c.view; p; p = p->parentWidget()) {
            QWidget* stack = p->parentWidget();
            if (auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr))
                tabs->setCurrentWidget(p);
        }
        QTRY_VERIFY(c.view->isVisible());
        settle();
        c.prepare();
        if (!c.number.isEmpty()) rentalsRow(c.view);
        const QModelIndex current = c.view->currentIndex();
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                                              std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
            c.view->setFocus();
            QTest::keyClick(c.view, key, modifiers);
            QTRY_VERIFY2(c.menu->isVisible(), qPrintable(c.menu->title()));
            if (current.isValid()) {
                const QRect row = c.view->visualRect(current);
                const QPoint rowTop = c.view->viewport()->mapToGlobal(row.topLeft());
                QVERIFY2(std::abs(c.menu->pos().y() - (rowTop.y() + row.height() / 2)) <= row.height(),
                         qPrintable(c.menu->title()));
            }
            c.menu->hide();
        }
        if (!c.number.isEmpty()) {
            QGuiApplication::clipboard()->setText(kClipboardBefore);
            QTest::keyClick(c.view, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QGuiApplication::clipboard()->text(), c.number);
        }
    }

    void everyTabOfThePageStripActs() { checkStrip(w->pages, pageCases()); }
    void everyTabOfTheChannelStripActs() { checkStrip(w->channels, channelCases()); }
};

QTEST_MAIN(MainWindowWiringTest)
#include "main_window_wiring_test.moc"
