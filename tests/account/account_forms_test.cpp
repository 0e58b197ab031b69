#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "account/disk_identity.h"
#include "account/maintenance_wire.h"
#include "account/registration_wire.h"
#include "check_chain.h"
#include "net/text_routines.h"

using testsupport::refusalOrRequest;
using testsupport::shortAccess;

namespace {

// Parent folders are made first because QFile::open does not create them. A failed QVERIFY here
// records the failure but returns only from this helper, so the calling test carries on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}  // namespace

class AccountFormsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void registrationChain_data() {
        QTest::addColumn<QStringList>(
            "fields");  // user, password, confirmation, answer, qq, name, alipay, referrer
        QTest::addColumn<QString>("expected");
        const QString base = QStringLiteral("http://h:82/ZC/username=");
        const QString question = net::percentEncode(QStringLiteral("你喜欢的颜色？"));
        auto row = [](std::initializer_list<const char*> f) {
            QStringList out;
            for (const char* s : f) out.append(QString::fromUtf8(s));
            return out;
        };
        QTest::newRow("chinese in name")
            << row({"用户abc", "pass12", "pass12", "红色", "12345", "张三", "a@b.c", ""})
            << QStringLiteral("注册不支持中文或字符");
        QTest::newRow("underscore in name")
            << row({"abc_def", "pass12", "pass12", "红色", "12345", "张三", "a@b.c", ""})
            << QStringLiteral("注册不支持中文或字符");
        QTest::newRow("name 5 bytes")
            << row({"abcde", "pass12", "pass12", "红色", "12345", "张三", "a@b.c", ""})
            << QStringLiteral("用户名长度必须大于6位。");
        QTest::newRow("password 5") << row({"abc@d.e", "pass1", "pass12", "红色", "12345", "张三", "a@b.c",
                                            ""})
                                    << QStringLiteral("密码长度必须大于6位。");
        QTest::newRow("confirmation 5")
            << row({"abcdef", "pass12", "pass1", "红色", "12345", "张三", "a@b.c", ""})
            << QStringLiteral("确认密码长度必须大于6位。");
        QTest::newRow("differ") << row({"abcdef", "pass12", "pass13", "红色", "12345", "张三", "a@b.c", ""})
                                << QStringLiteral("密码与确认密码不一致。");
        QTest::newRow("answer 2 bytes")
            << row({"abcdef", "pass12", "pass12", "ab", "12345", "张三", "a@b.c", ""})
            << QStringLiteral("安全答案必须大于3位。");
        QTest::newRow("name 17") << row({"abcdefghijklmnopq", "pass12", "pass12", "红色", "12345", "张三",
                                         "a@b.c", ""})
                                 << QStringLiteral("用户名长度不能超过16位。");
        QTest::newRow("password 17 (both)")
            << row({"abcdef", "passwordpassword1", "passwordpassword1", "红色", "12345", "张三", "a@b.c", ""})
            << QStringLiteral("密码长度不能超过16位。");
        QTest::newRow("qq 4") << row({"abcdef", "pass12", "pass12", "红色", "1234", "张三", "a@b.c", ""})
                              << QStringLiteral("QQ号位数不能少于5位");
        QTest::newRow("qq adding a pair")
            << row({"abcdef", "pass12", "pass12", "红色", "12345&type=2", "张三", "a@b.c", ""})
            << QStringLiteral("QQ号只能填写数字");
        QTest::newRow("qq with letters")
            << row({"abcdef", "pass12", "pass12", "红色", "qq12345", "张三", "a@b.c", ""})
            << QStringLiteral("QQ号只能填写数字");
        QTest::newRow("no name") << row({"abcdef", "pass12", "pass12", "红色", "12345", "", "a@b.c", ""})
                                 << QStringLiteral("请输入支付宝姓名[用于开发者提现]");
        QTest::newRow("no alipay") << row({"abcdef", "pass12", "pass12", "红色", "12345", "张三", "", ""})
                                   << QStringLiteral("请输入支付宝账号[用于开发者提现]");
        // Two Chinese characters are 4 GBK bytes and pass; the encoded name carries six UTF-8 escapes.
        QTest::newRow("sent, 16 bytes, referrer")
            << row({"ABCdef@x.cn12345", "p!ss$1", "p!ss$1", "红色", "12345", "张三", "a@b.c", "77"})
            << base +
                   QStringLiteral(
                       "ABCdef@x.cn12345&password=p!ss$1&password1=p!ss$1&QQ=12345&Fullname=%E5%BC%A0"
                       "%E4%B8%89&account=a@b.c&Referee=77&problem=") +
                   question + QStringLiteral("&Answer=%E7%BA%A2%E8%89%B2&type=1&ypm=SER-1");
        // Checked last: the password as a new password, the Alipay account and the referrer as values.
        QTest::newRow("password with & and #")
            << row({"abcdef", "p&ss#1", "p&ss#1", "红色", "12345", "张三", "a@b.c", ""})
            << QStringLiteral("密码不能包含“&”：平台会在“&”处截断这一项");
        QTest::newRow("Chinese password, / ? = # % in the unencoded boxes: sent as typed")
            << row({"abcdef", "密码p/?=#%", "密码p/?=#%", "红色", "12345", "张三", "a/b?c#d", "7=8%"})
            << base +
                   QStringLiteral(
                       "abcdef&password=密码p/?=#%&password1=密码p/?=#%&QQ=12345&Fullname=%E5%BC%A0"
                       "%E4%B8%89&account=a/b?c#d&Referee=7=8%&problem=") +
                   question + QStringLiteral("&Answer=%E7%BA%A2%E8%89%B2&type=1&ypm=SER-1");
        QTest::newRow("alipay with &")
            << row({"abcdef", "pass12", "pass12", "红色", "12345", "张三", "a&b@c.cn", ""})
            << QStringLiteral("支付宝不能包含“&”：平台会在“&”处截断这一项");
        QTest::newRow("referrer with &")
            << row({"abcdef", "pass12", "pass12", "红色", "12345", "张三", "a@b.c", "7&8"})
            << QStringLiteral("推荐人不能包含“&”：平台会在“&”处截断这一项");
        QTest::newRow("name and answer are encoded: anything goes")
            << row({"abcdef", "pass12", "pass12", "红&#=%", "12345", "张&三", "a@b.c", ""})
            << base +
                   QStringLiteral("abcdef&password=pass12&password1=pass12&QQ=12345&Fullname=") +
                   net::percentEncode(QStringLiteral("张&三")) + QStringLiteral("&account=a@b.c&Referee=&problem=") +
                   question + QStringLiteral("&Answer=") + net::percentEncode(QStringLiteral("红&#=%")) +
                   QStringLiteral("&type=1&ypm=SER-1");
    }
    void registrationChain() {
        QFETCH(QStringList, fields);
        QFETCH(QString, expected);
        const account::RegistrationForm form{
            fields[0], fields[1], fields[2], QStringLiteral("你喜欢的颜色？"), fields[3], fields[4],
            fields[5], fields[6], fields[7]};
        QCOMPARE(
            refusalOrRequest(account::checkRegistration(form),
                             account::registrationUrl(QStringLiteral("h:82"), form, QStringLiteral("SER-1"))
                                 .value_or(QStringLiteral("(no request)"))),
            expected);
    }

    // Spaces go from inside the values as well as from their ends, and the full-width U+3000
    // counts as one. The user name has both kinds and must come out as six letters, just enough to
    // pass the final check.
    void registrationRemovesEverySpaceButKeepsTheQuestion() {
        account::RegistrationForm form{QStringLiteral(" ab cd\u3000ef "),
                                       QStringLiteral("pass 12"),
                                       QStringLiteral("pass12 "),
                                       QStringLiteral("你的梦想是什么？"),
                                       QStringLiteral(" 红 色"),
                                       QStringLiteral("123 45"),
                                       QStringLiteral("张 三"),
                                       QStringLiteral(" a@b.c"),
                                       QStringLiteral(" 7 ")};
        form = account::withoutSpaces(form);
        QCOMPARE(form.userName, QStringLiteral("abcdef"));
        QCOMPARE(form.password, form.confirmation);  // a space typed inside no longer makes them differ
        QCOMPARE(form.answer, QStringLiteral("红色"));
        QCOMPARE(form.qq, QStringLiteral("12345"));
        QCOMPARE(form.realName, QStringLiteral("张三"));
        QCOMPARE(form.alipayAccount, QStringLiteral("a@b.c"));
        QCOMPARE(form.referrer, QStringLiteral("7"));
        QCOMPARE(form.question, QStringLiteral("你的梦想是什么？"));
        QVERIFY(!account::checkRegistration(form));
    }

    // The builders refuse a QQ that is not a number, whatever checked it before.
    void qqBuildersRefuseAnythingButDigits() {
        // Everything except the QQ is valid in both forms, so a refusal inside the loop comes from
        // the QQ.
        account::RegistrationForm reg{
            QStringLiteral("abcdef"),         QStringLiteral("pass12"), QStringLiteral("pass12"),
            QStringLiteral("你喜欢的颜色？"), QStringLiteral("红色"),   {},
            QStringLiteral("张三"),           QStringLiteral("a@b.c"),  {}};
        account::PersonalInfoChange info{
            QStringLiteral("红"), {}, QStringLiteral("张三"), QStringLiteral("a@b")};
        // An & starts another pair, a # starts a fragment and cuts off the rest of the request,
        // and empty text is refused too. The last entry is made of full-width digits, which
        // QChar::isDigit accepts, so the builders must test for ASCII 0 to 9.
        for (const char* qq : {"", "12345&type=2", "12345#", "12345=", "1234 5", "１２３４５"}) {
            reg.qq = info.qq = QString::fromUtf8(qq);
            QVERIFY2(!account::registrationUrl(QStringLiteral("h:82"), reg, QStringLiteral("SER-1")), qq);
            QVERIFY2(!account::personalInfoChangeUrl(shortAccess(), info), qq);
        }
        // The counterpart to the loop: with a plain number the same two forms do produce a
        // request. Six digits satisfy both forms, whose minimums differ.
        reg.qq = info.qq = QStringLiteral("123456");
        QVERIFY(account::registrationUrl(QStringLiteral("h:82"), reg, QStringLiteral("SER-1")));
        QVERIFY(account::personalInfoChangeUrl(shortAccess(), info));
    }

    // Success is an exact match with nothing trimmed: a trailing line break, a status prefix or no
    // text at all counts as failure.
    void onlyTheExactAnswerIsSuccess() {
        QVERIFY(account::registrationSucceeded(QStringLiteral("注册成功")));
        QVERIFY(!account::registrationSucceeded(QStringLiteral("注册成功\r\n")));
        QVERIFY(!account::registrationSucceeded(QStringLiteral("0|注册成功")));
        QVERIFY(!account::registrationSucceeded(QString()));
    }

    void passwordChangeChain_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no answer") << ""
                                   << "abcdef"
                                   << "abcdef" << QStringLiteral("请输入安全答案");
        QTest::newRow("new 5") << "红"
                               << "abcde"
                               << "abcde" << QStringLiteral("新密码长度不够或新密码长度过长");
        QTest::newRow("new 16 refused")
            << "红"
            << "abcdefghijklmnop"
            << "abcdefghijklmnop" << QStringLiteral("新密码长度不够或新密码长度过长");
        QTest::newRow("confirmation 5") << "红"
                                        << "abcdef"
                                        << "abcde" << QStringLiteral("确认码长度不够");
        QTest::newRow("differ") << "红"
                                << "abcdef"
                                << "abcdeg" << QStringLiteral("输入的新密码与确认码不一致");
        QTest::newRow("15 sent")
            << "红 a"
            << "abcdefghijklmno"
            << "abcdefghijklmno"
            << QStringLiteral("http://h:82/xg_mm/username=demo01&password=demo123&w=红 a&p=abcdefghijklmno");
        QTest::newRow("answer with &") << "红&a"
                                       << "abcdef"
                                       << "abcdef"
                                       << QStringLiteral("安全答案不能包含“&”：平台会在“&”处截断这一项");
        QTest::newRow("new password with a space")
            << "红"
            << "new pass1"
            << "new pass1"
            << QStringLiteral("新密码不能包含空格：登录时会去掉密码中的空格，这样的密码将无法登录");
        QTest::newRow("answer and new password with / ? # = %: sent as typed")
            << "2008/9"
            << "p/?#=%1"
            << "p/?#=%1"
            << QStringLiteral("http://h:82/xg_mm/username=demo01&password=demo123&w=2008/9&p=p/?#=%1");
    }
    void passwordChangeChain() {
        QFETCH(QString, answer);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(QString, expected);
        const account::PasswordChange form{answer, newPassword, confirmation};
        QCOMPARE(refusalOrRequest(account::checkPasswordChange(form),
                                  account::passwordChangeUrl(shortAccess(), form).value_or("(no request)")),
                 expected);
    }

    // The contact QQ needs six digits here, whereas registration accepts five, so the two limits
    // must stay separate.
    void personalInfoChain_data() {
        QTest::addColumn<QStringList>("fields");  // answer, qq, name, alipay
        QTest::addColumn<QString>("expected");
        QTest::newRow("no answer") << QStringList{"", "123456", "张三", "a@b"}
                                   << QStringLiteral("请输入安全答案");
        QTest::newRow("qq five digits")
            << QStringList{"红", "12345", "张三", "a@b"} << QStringLiteral("请输入正确的联系QQ");
        // z is the key the name is sent under, so an accepted value would put a second z in the
        // request. It gets the same text as a number that is too short.
        QTest::newRow("qq adding a pair")
            << QStringList{"红", "123456&z=x", "张三", "a@b"} << QStringLiteral("请输入正确的联系QQ");
        QTest::newRow("no name") << QStringList{"红", "123456", "", "a@b"}
                                 << QStringLiteral("请输入真实姓名");
        QTest::newRow("no alipay") << QStringList{"红", "123456", "张三", ""}
                                   << QStringLiteral("请输入支付宝");
        QTest::newRow("qq six digits sent")
            << QStringList{"红", "123456", "张三", "a@b"}
            << QStringLiteral(
                   "http://h:82/xg_zl/username=demo01&password=demo123&w=红&q=123456&z=张三&f=a@b");
    }
    void personalInfoChain() {
        QFETCH(QStringList, fields);
        QFETCH(QString, expected);
        const account::PersonalInfoChange form{fields[0], fields[1], fields[2], fields[3]};
        QCOMPARE(
            refusalOrRequest(
                account::checkPersonalInfoChange(form),
                account::personalInfoChangeUrl(shortAccess(), form).value_or(QStringLiteral("(no request)"))),
            expected);
    }

    void securityChain_data() {
        QTest::addColumn<QString>("oldAnswer");
        QTest::addColumn<QString>("newAnswer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no old") << ""
                                << "蓝" << QStringLiteral("请输入旧的安全答案");
        QTest::newRow("no new") << "红"
                                << "" << QStringLiteral("请输入新的安全答案");
        QTest::newRow("sent")
            << "红"
            << "蓝"
            << QStringLiteral(
                   "http://h:82/xg_aq/username=demo01&password=demo123&w=红&xt=你的梦想是什么？&w1=蓝");
    }
    void securityChain() {
        QFETCH(QString, oldAnswer);
        QFETCH(QString, newAnswer);
        QFETCH(QString, expected);
        const account::SecurityChange form{oldAnswer, QStringLiteral("你的梦想是什么？"), newAnswer};
        QCOMPARE(refusalOrRequest(account::checkSecurityChange(form),
                                  account::securityChangeUrl(shortAccess(), form).value_or("(no request)")),
                 expected);
    }

    // Ordinary and full-width spaces are cut from the ends, while a tab stays, as does the space
    // between the two characters. Text made of spaces alone becomes empty, which lets the form
    // checks treat it as missing.
    void trimmingKeepsInnerSpaces() {
        QCOMPARE(net::trimSpaces(QStringLiteral("\u3000 红 色 \u3000")), QStringLiteral("红 色"));
        QCOMPARE(net::trimSpaces(QStringLiteral("\t红\t")), QStringLiteral("\t红\t"));
        QCOMPARE(net::trimSpaces(QStringLiteral("\u3000 ")), QString());
    }

    void diskSerialFromSysfs_data() {
        QTest::addColumn<QStringList>("files");  // path=content, "link:path=target" for symbolic links
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing readable") << QStringList{} << QString();
        // loop0 offers no serial and is passed over. vda keeps its serial directly in its own
        // folder instead of under device, and the space and line break in the value are dropped,
        // giving VIRT42.
        QTest::newRow("virtual devices skipped")
            << QStringList{"sys/block/loop0/size=1", "sys/block/vda/device/vendor=0x1af4",
                           "sys/block/vda/serial=VIRT 42\n"}
            << QStringLiteral("VIRT42");
        // Both disks have a serial, and nvme0n1 wins because it sorts before sda. Cleaning drops
        // the spaces, the line break and the &.
        QTest::newRow("first fixed disk in name order")
            << QStringList{"sys/block/nvme0n1/device/serial=  S4EV&NX0 \n",
                           "sys/block/sda/device/serial=SDA1"}
            << QStringLiteral("S4EVNX0");
        // sda has a serial but is marked removable, so sdb is used. Having no serial file, it
        // falls back to wwid, with the space removed.
        QTest::newRow("removable skipped")
            << QStringList{"sys/block/sda/device/serial=USB1", "sys/block/sda/removable=1",
                           "sys/block/sdb/device/wwid=t10.ATA WD-123"}
            << QStringLiteral("t10.ATAWD-123");
        // Without a serial or wwid, the by-id links are searched for one that points at sda, and
        // the part after its last underscore, SER9, is the result. The part1 link points at a
        // partition and must not be taken. The empty dev/sda entry gives the first link an
        // existing target.
        QTest::newRow("udev name when sysfs has none")
            << QStringList{"sys/block/sda/device/model=X",
                           "dev/sda=", "link:dev/disk/by-id/ata-Model_X_SER9=../../sda",
                           "link:dev/disk/by-id/ata-Model_X_SER9-part1=../../sda1"}
            << QStringLiteral("SER9");
    }
    void diskSerialFromSysfs() {
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QDir().mkpath(root.filePath(QStringLiteral("sys/block")));
        for (const QString& entry : files) {
            const qsizetype eq = entry.indexOf(QLatin1Char('='));
            QString path = entry.left(eq);
            const QString value = entry.mid(eq + 1);
            if (path.startsWith(QLatin1String("link:"))) {
                path = root.filePath(path.mid(5));
                QDir().mkpath(QFileInfo(path).path());
                // The target is stored as written, so ../../sda resolves from the link's own
                // folder: from dev/disk/by-id it leads back to dev/sda under the temporary root.
                QVERIFY(QFile::link(value, path));
            } else {
                writeFile(root.filePath(path), value.toUtf8());
            }
        }
        // Passing the root makes the lookup read the temporary tree in place of the machine's own
        // disks.
        QCOMPARE(account::firstDiskSerial(root.path()), expected);
    }
};

// No application object is created, so tests added here cannot rely on an event loop or on
// widgets.
QTEST_APPLESS_MAIN(AccountFormsTest)
#include "account_forms_test.moc"
