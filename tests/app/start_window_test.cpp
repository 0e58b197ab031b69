#include <QCheckBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/client.h"
#include "app/session.h"
#include "app/start_window_actions.h"
#include "kernel/clock.h"
#include "screenshots.h"
#include "test_clock.h"
#include "account/agreement_window.h"
#include "ui/link_label.h"
#include "ui/links.h"
#include "account/login_window.h"

class StartWindowTest : public QObject {
    Q_OBJECT

    // Acts on the agreement window once it is open.
    static void whenAgreementOpens(std::function<void(account::AgreementWindow*)> act) {
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* a = qobject_cast<account::AgreementWindow*>(top); a && a->isVisible()) {
                    timer->stop();
                    timer->deleteLater();
                    act(a);
                    return;
                }
        });
        timer->start(10);
    }

private Q_SLOTS:
    void init() { kernel::setClock(std::make_unique<kernel::TestClock>(50)); }

    void acceptingTheAgreementTicksTheBox() {
        account::LoginWindow w;
        app::connectStartWindowActions(&w);
        QString text;
        whenAgreementOpens([&](account::AgreementWindow* a) {
            text = a->text->toPlainText();
            a->acceptButton->click();
        });
        Q_EMIT w.agreementLink->clicked();
        QVERIFY(w.agreementBox->isChecked());
        QCOMPARE(text.split(QStringLiteral("\n\n")).size(), 7);
        QVERIFY(text.startsWith(QStringLiteral("1、使用前")));
        QVERIFY(text.endsWith(QStringLiteral("7、在您使用本软件时即代表以上条款您已同意。")));
    }

    void closingTheAgreementOtherwiseLeavesTheBox() {
        account::LoginWindow w;
        app::connectStartWindowActions(&w);
        whenAgreementOpens([](account::AgreementWindow* a) { a->reject(); });
        Q_EMIT w.agreementLink->clicked();
        QVERIFY(!w.agreementBox->isChecked());
    }

    void webVersionOpensTheIndexPage() {
        app::session().webHost = QStringLiteral("127.0.0.1:18080");
        QStringList opened;
        ui::setLinkOpener([&](const QString& url) { opened.append(url); });
        account::LoginWindow w;
        app::connectStartWindowActions(&w);
        Q_EMIT w.webVersionLink->clicked();
        QCOMPARE(opened, QStringList{QStringLiteral("http://127.0.0.1:18080/index.html")});
        ui::setLinkOpener({});
    }

    void onlyWebLinksAreOpened_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << QStringLiteral("http://shop.example/buy") << true;
        // Schemes do not depend on case, so capitals must not get a web link refused.
        QTest::newRow("https upper case") << QStringLiteral("HTTPS://shop.example/") << true;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("no host") << QStringLiteral("http://") << false;
        QTest::newRow("command") << QStringLiteral("xdg-open /bin/sh") << false;
    }
    void onlyWebLinksAreOpened() {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        QStringList seen;
        ui::setLinkOpener([&](const QString& u) { seen.append(u); });
        QCOMPARE(ui::openWebLink(url), opened);
        // A refusal has to show twice: in the return value and in the opener not being called.
        QCOMPARE(seen.size(), opened ? 1 : 0);
        ui::setLinkOpener({});
    }

    void standardButtonsSpeakChinese() {
        // The translations go in before the boxes are built, so that the buttons get their
        // captions from them.
        QVERIFY(app::installChineseTranslations());
        QMessageBox box(QMessageBox::Question, QString(), QStringLiteral("退出"),
                        QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
        // Comparing the beginning leaves room for a mnemonic such as (&Y) after the word.
        QVERIFY(box.button(QMessageBox::Yes)->text().startsWith(QStringLiteral("是")));
        QVERIFY(box.button(QMessageBox::No)->text().startsWith(QStringLiteral("否")));
        QMessageBox closing(QMessageBox::NoIcon, QString(), QStringLiteral("退出"),
                            QMessageBox::Ok | QMessageBox::Cancel);
        QVERIFY(testsupport::saveScreenshot(&closing, QStringLiteral("screenshot-message-box.png")));
    }

    void chatLinkNeedsANumericContact() {
        QStringList seen;
        ui::setLinkOpener([&](const QString& u) { seen.append(u); });
        QVERIFY(ui::openChatLink(QStringLiteral("123456789")));
        // Put into the address unchecked, this contact would give uin=1&Menu=no and so bring in a
        // parameter of its own.
        QVERIFY(!ui::openChatLink(QStringLiteral("1&Menu=no")));
        QVERIFY(!ui::openChatLink(QString()));
        // The single entry also proves that neither refused contact reached the opener.
        QCOMPARE(seen, QStringList{QStringLiteral("tencent://message/?uin=123456789&Site=&Menu=yes")});
        ui::setLinkOpener({});
    }
};

QTEST_MAIN(StartWindowTest)
#include "start_window_test.moc"
