#include <QApplication>
#include <QTabBar>
#include <QScrollBar>
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <memory>

#include "app/client.h"
#include "client_session.h"
#include "demo_rows.h"
#include "every_dialog.h"
#include "receive/channel1_controller.h"
#include "receive/extraction_settings.h"
#include "store/client_store.h"
#include "receive/channel1_panel.h"
#include "screenshots.h"
#include "receive/extraction_settings_window.h"
#include "ui/report_list.h"
#include "account/login_window.h"
#include "app/main_window.h"
#include "ui/screen_fit.h"

// Every window fits a small laptop screen with the client's own look, at the default font and at a
// 144-dpi font: its smallest size is within 1366×768, less a title bar and a panel, and what does not fit
// scrolls. On a 1920×1080 screen at a 144-dpi font nothing scrolls. The build runs this test once per
// screen and font; the login window opens centred on each.
namespace {

#ifdef LANQUE_FIT_FONT_DPI
constexpr bool kBigFont = true;
#else
constexpr bool kBigFont = false;
#endif

// The screen: 1366×768 pixels unless the build says another. At a 144-dpi font everything is drawn half as
// large again, so a window has 1366×768 / 1.5 of its own units; a title bar takes some of the height.
#ifdef LANQUE_FIT_SCREEN_WIDTH
constexpr QSize kScreen{LANQUE_FIT_SCREEN_WIDTH, LANQUE_FIT_SCREEN_HEIGHT};
#else
constexpr QSize kScreen{1366, 768};
#endif
// The laptop's screen at a 144-dpi font is the one where the main window's pages scroll (in height only);
// on every other screen and font they fit the window as it opens.
constexpr bool kPagesScroll = kBigFont && kScreen.height() < 1080;
// At the default font the main window leaves room beside it.
constexpr QSize kMainAtDefaultFont{1100, 700};

QSize room() {
    return QGuiApplication::primaryScreen()->availableGeometry().size() - QSize(0, ui::kTitleBarRoom);
}

// The smallest size the window can be given: its own minimum or its layout's, whichever is larger.
QSize smallest(QWidget* w) {
    if (w->layout()) w->layout()->activate();
    return w->minimumSize().expandedTo(w->minimumSizeHint());
}

QString sizeText(QSize s) {
    return QStringLiteral("%1×%2").arg(s.width()).arg(s.height());
}

// The shown buttons of `window` too narrow for their caption (tab buttons are the tab bar's).
QStringList cutButtons(QWidget* window) {
    QStringList cut;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || qobject_cast<QTabBar*>(b->parentWidget())) continue;
        if (b->width() < b->minimumSizeHint().width()) cut << b->objectName();
    }
    return cut;
}

}  // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

    testsupport::ClientSession client;

private Q_SLOTS:
    void initTestCase() {
        app::applyClientLook();
        QScreen* screen = QGuiApplication::primaryScreen();
        // In pixels, give or take the rounding of 1366 / 1.5.
        const QSize pixels = screen->geometry().size() * screen->devicePixelRatio();
        QVERIFY(std::abs(pixels.width() - kScreen.width()) <= 1 && pixels.height() == kScreen.height());
        if (kBigFont) QCOMPARE(screen->devicePixelRatio(), 1.5);
    }

    void everyDialogFits_data() { testsupport::addEveryDialogRow(); }
    void everyDialogFits() {
        QFETCH(testsupport::WindowFactory, make);
        const std::unique_ptr<QWidget> window(make());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QSize least = smallest(window.get());
        qInfo("%s: smallest %s, shown %s", QTest::currentDataTag(), qPrintable(sizeText(least)),
              qPrintable(sizeText(window->size())));
        QVERIFY2(least.width() <= room().width() && least.height() <= room().height(), qPrintable(sizeText(least)));
        // Opened, it is not larger than the screen either.
        QVERIFY2(window->width() <= room().width() && window->height() <= room().height(),
                 qPrintable(sizeText(window->size())));
    }

    // The extraction settings with rules, a test and the latest SMS, as a picture for the docs.
    void theExtractionSettingsShowEverything() {
        QTemporaryDir store;
        store::prepareClientStore(store.path());
        receive::ExtractionSettingsWindow window;
        auto* settings = new receive::ExtractionSettings(&window, store.path());
        for (const auto& [front, back] : {std::pair{"码为", "，请"}, std::pair{"动态码是", "，"}}) {
            window.front->setText(QString::fromUtf8(front));
            window.back->setText(QString::fromUtf8(back));
            window.addButton->click();
        }
        window.sample->setText(QStringLiteral("您的动态码是 567890 ，请勿泄露"));
        window.testButton->click();
        settings->showRecentSms({QStringLiteral("【购物甲】您的验证码为482913，请在10分钟内使用。"),
                                 QStringLiteral("【外卖甲】您的动态码是 7731 ，如非本人操作请忽略本短信。"),
                                 QStringLiteral("【出行丙】登录口令 5520，5分钟内有效。")});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.recentSms->reportModel()->rowCount(), 3);
        QVERIFY(window.width() <= room().width() && window.height() <= room().height());
        if (kScreen.width() == 1366)
            QVERIFY(testsupport::saveScreenshotAsIs(&window, kBigFont ? QStringLiteral("screenshot-extraction-144dpi.png")
                                                                      : QStringLiteral("screenshot-extraction.png")));
    }

    // The login window, the first a user sees, opens in the middle of the screen's free area (a title bar
    // above it included), wholly inside it, every control whole.
    void theLoginWindowOpensCentred() {
        account::LoginWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect free = window.screen()->availableGeometry();
        // The frame as the window system will draw it: at least a title bar on top of the window.
        const QSize frame = (window.frameGeometry().size() - window.size()).expandedTo(QSize(0, ui::kTitleBarRoom));
        const QRect placed(window.frameGeometry().topLeft(), window.size() + frame);
        qInfo("login: at %d,%d, %s on %s", placed.x(), placed.y(), qPrintable(sizeText(placed.size())),
              qPrintable(sizeText(free.size())));
        QVERIFY2(free.contains(placed), qPrintable(sizeText(placed.size())));
        QVERIFY2(std::abs(placed.center().x() - free.center().x()) <= 1 &&
                     std::abs(placed.center().y() - free.center().y()) <= 1,
                 qPrintable(QStringLiteral("centre %1,%2, the screen's %3,%4")
                                .arg(placed.center().x()).arg(placed.center().y())
                                .arg(free.center().x()).arg(free.center().y())));
        const QStringList cut = cutButtons(&window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char(' '))));
        for (QWidget* control : window.findChildren<QWidget*>()) {
            if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus) continue;
            const QRect at(control->mapTo(&window, QPoint(0, 0)), control->size());
            QVERIFY2(window.rect().contains(at) && control->height() >= control->minimumSizeHint().height(),
                     qPrintable(control->objectName() + QStringLiteral(" is cut")));
        }
    }

    // The main window as after a login, with its lists and combo boxes filled, on every page.
    void theMainWindowFitsOnEveryPage() {
        QVERIFY(client.start());
        client.open();
        app::MainWindow* window = client.window;
        QVERIFY(testsupport::waitForWork());
        const QSize limit = kMainAtDefaultFont.boundedTo(room());
        for (QTabWidget* strip : {window->pages, window->channels}) {
            for (int i = 0; i < strip->count(); ++i) {
                strip->setCurrentIndex(i);
                QCoreApplication::processEvents();
                const QSize least = smallest(window);
                qInfo("%s: smallest %s", qPrintable(strip->tabText(i).trimmed()), qPrintable(sizeText(least)));
                QVERIFY2(least.width() <= limit.width() && least.height() <= limit.height(),
                         qPrintable(strip->tabText(i).trimmed() + QStringLiteral(": ") + sizeText(least)));
            }
        }
        window->pages->setCurrentWidget(window->pageTab.receive);
        window->channels->setCurrentWidget(window->channelTab.channel1);
        testsupport::listDemoRows(app::mainWindowController()->channel1->rentals());
        window->resize(room());
        QCoreApplication::processEvents();
        // What is taller than the window scrolls: every control of the panel can be brought into view.
        auto* scroll = window->findChild<QScrollArea*>(QStringLiteral("页面滚动区"));
        QVERIFY(scroll);
        for (QWidget* control : {static_cast<QWidget*>(window->channel1->favourites),
                                 static_cast<QWidget*>(window->channel1->releaseAll),
                                 static_cast<QWidget*>(window->channel1->blacklistAll)}) {
            scroll->ensureWidgetVisible(control, 0, 0);
            QCoreApplication::processEvents();
            const QRect shown(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
            QVERIFY2(scroll->viewport()->rect().contains(shown), qPrintable(control->objectName()));
        }
        // Nothing is cut at the side: the pages need no sideways scrolling, and every button and tab shows
        // its whole caption (a large font on a small screen reflows, it does not squeeze "搜索" to "搜").
        for (QTabWidget* strip : {window->pages, window->channels}) {
            for (int i = 0; i < strip->count(); ++i) {
                strip->setCurrentIndex(i);
                QCoreApplication::processEvents();
                const QString page = strip->tabText(i).trimmed();
                QVERIFY2(scroll->horizontalScrollBar()->maximum() == 0,
                         qPrintable(page + QStringLiteral(": pages need ") +
                                    QString::number(window->pages->minimumSizeHint().width()) +
                                    QStringLiteral(" wide, shown ") + QString::number(scroll->viewport()->width())));
                const QStringList cut = cutButtons(window);
                QVERIFY2(cut.isEmpty(), qPrintable(page + QStringLiteral(": cut ") + cut.join(QLatin1Char(' '))));
                // Where the pages fit, the window needs no scroll bar at all.
                if (!kPagesScroll)
                    QVERIFY2(scroll->verticalScrollBar()->maximum() == 0,
                             qPrintable(page + QStringLiteral(": pages need ") +
                                        QString::number(scroll->widget()->minimumSizeHint().height()) +
                                        QStringLiteral(" high, shown ") + QString::number(scroll->viewport()->height())));
                for (QTabBar* bar : window->findChildren<QTabBar*>()) {
                    if (!bar->isVisible()) continue;
                    for (int t = 0; t < bar->count(); ++t)
                        QVERIFY2(bar->tabRect(t).width() > bar->fontMetrics().horizontalAdvance(bar->tabText(t)) &&
                                     bar->tabRect(t).right() <= bar->width(),
                                 qPrintable(page + QStringLiteral(": tab ") + bar->tabText(t).trimmed() +
                                            QStringLiteral(" is cut")));
                }
            }
        }
        window->pages->setCurrentWidget(window->pageTab.receive);
        window->channels->setCurrentWidget(window->channelTab.channel1);
        QCoreApplication::processEvents();
        scroll->ensureWidgetVisible(window->channel1->favourites, 0, 0);
        QVERIFY(testsupport::saveScreenshotAsIs(window, QStringLiteral("screenshot-main%1-%2.png")
                                                            .arg(kBigFont ? QStringLiteral("-144dpi") : QString())
                                                            .arg(kScreen.width())));
        client.stop();
    }
};

int main(int argc, char** argv) {
    // An offscreen screen of the laptop's size.
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screen.json")));
    if (!config.open(QIODevice::WriteOnly)) return 1;
    config.write(QStringLiteral(R"({"screens":[{"name":"laptop","x":0,"y":0,"width":%1,"height":%2}]})")
                     .arg(kScreen.width())
                     .arg(kScreen.height())
                     .toUtf8());
    config.close();
    // LANQUE_FIT_ON_DISPLAY=1 runs it on the display given (an X server of 1366×768, such as
    // xvfb-run -a -s '-screen 0 1366x768x24'), for pictures as a desktop draws them.
    if (qEnvironmentVariableIsEmpty("LANQUE_FIT_ON_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
#ifdef LANQUE_FIT_FONT_DPI
    qputenv("QT_FONT_DPI", QByteArray::number(LANQUE_FIT_FONT_DPI));
#endif
    QApplication app(argc, argv);
    WindowFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_fit_test.moc"
