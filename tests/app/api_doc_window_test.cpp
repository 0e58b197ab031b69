#include <QPlainTextEdit>
#include <QtTest>

#include "app/api_doc_window.h"

class ApiDocWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textsFollowTheChannel_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("channel 1") << 1 << QStringList{"/api/sign/",  "/api/yh_gx/", "/api/yh_qh/",
                                                       "/api/yh_qm/", "/api/yh_lh/", "/api/yh_sf/"};
        QTest::newRow("channel 2") << 2 << QStringList{"/api/sign/",    "/api/yh_gx/",   "/api/yh_qh_2/",
                                                       "/api/yh_qm_2/", "/api/yh_lh_2/", "/api/yh_sf_2/"};
    }
    void textsFollowTheChannel() {
        QFETCH(int, channel);
        QFETCH(QStringList, paths);
        const QString text = app::ApiDocWindow::documentText(channel, QStringLiteral("web.example:8080"));
        const QStringList lines = text.split(QLatin1Char('\n'));
        const QString warning = QStringLiteral("通道%1调用，其它通道无效！！！").arg(channel);
        QCOMPARE(lines.mid(0, 3), QStringList(3, warning));
        QVERIFY(lines.contains(QStringLiteral("接口编码：UTF-8")));
        QVERIFY(lines.contains(QStringLiteral("接口调用方式： GET")));
        QVERIFY(lines.contains(QStringLiteral("接口地址：http://web.example:8080")));
        for (const QString& path : paths)
            QVERIFY2(text.contains(QStringLiteral("GET http://web.example:8080") + path), qPrintable(path));
        QCOMPARE(text.count(QStringLiteral("成功返回：1|")), 6);
        QCOMPARE(text.count(QStringLiteral("失败返回：0|")), 6);
        QVERIFY(text.contains(QStringLiteral("operator：运营商，0=默认，1=移动，2=联通，3=电信")));
        QVERIFY(!text.contains(channel == 1 ? QStringLiteral("_2/") : QStringLiteral("/api/yh_qh/")));
    }

    void windowsAreReadOnlyAndNotModal() {
        app::ApiDocWindow first(1, QStringLiteral("h"));
        app::ApiDocWindow second(2, QStringLiteral("h"));
        QCOMPARE(first.windowTitle(), QStringLiteral("通道1开发者API说明"));
        QCOMPARE(second.windowTitle(), QStringLiteral("通道2开发者API说明"));
        QCOMPARE(second.objectName(), QStringLiteral("ApiDocWindow2"));
        first.show();
        second.show();
        QVERIFY(!first.isModal());
        QVERIFY(first.isVisible() && second.isVisible());
        QVERIFY(first.text->isReadOnly());
        QCOMPARE(first.text->objectName(), QStringLiteral("编辑框1"));
    }
};

QTEST_MAIN(ApiDocWindowTest)
#include "api_doc_window_test.moc"
