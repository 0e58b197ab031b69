// Every request builder that takes text a user typed, with values holding "&", "/", "?", "#", "=", "%",
// Chinese text and a space: each either builds no request (the form refuses, nothing is sent) or the exact
// bytes of the request target that go on the wire. Only "&" cuts a value, so every other character goes
// out as typed (a space as the transport's escape, which the request line needs). A builder added later
// gets its row here.
#include <QTest>

#include <functional>
#include <optional>

#include "account/login_wire.h"
#include "account/maintenance_wire.h"
#include "account/registration_wire.h"
#include "docking/docking_wire.h"
#include "finance/paging.h"
#include "finance/recharge_wire.h"
#include "finance/withdraw_wire.h"
#include "kernel/platform_access.h"
#include "net/gbk.h"
#include "net/transfer.h"
#include "projects/application_wire.h"
#include "projects/channel_search_wire.h"
#include "projects/project_wire.h"
#include "receive/channel23_wire.h"
#include "receive/rent_wire.h"
#include "send/send_wire.h"

namespace {

// How a builder carries a typed value.
enum class Carries {
    Nothing,      // digits-only and card-code fields: none of the values goes out
    Value,        // sent as typed: "&" refused, everything else goes out
    NewPassword,  // as a value, and a space refused too (the login would drop it)
    Encoded,      // percent-encoded UTF-8: everything goes out
};

struct Typed {
    const char* label;
    QString text;
    // The bytes the value takes on the wire when it goes out (empty: refused), by Carries.
    QByteArray asValue, encoded;
};

const QList<Typed>& typedValues() {
    static const QByteArray chinese("\xD6\xD0\xCE\xC4");  // 中文 in GBK
    static const QList<Typed> values{
        {"&", QStringLiteral("a&b"), {}, "%61%26%62"},
        {"/", QStringLiteral("a/b"), "a/b", "%61%2F%62"},
        {"?", QStringLiteral("a?b"), "a?b", "%61%3F%62"},
        {"#", QStringLiteral("a#b"), "a#b", "%61%23%62"},
        {"=", QStringLiteral("a=b"), "a=b", "%61%3D%62"},
        {"%", QStringLiteral("a%b"), "a%b", "%61%25%62"},
        {"Chinese", QStringLiteral("中文"), chinese, "%E4%B8%AD%E6%96%87"},
        {"space", QStringLiteral("a b"), "a%20b", "%61%20%62"},
    };
    return values;
}

using Build = std::function<std::optional<QString>(const QString& typed)>;
// What the form tells the user before anything is sent, for a typed value inside an otherwise good form.
using Refuse = std::function<std::optional<QString>(const QString& typed)>;

struct Builder {
    const char* name;
    Carries carries;
    // The target sent, "{}" standing for the typed value's wire bytes.
    QString target;
    Build build;
    // The box as the refusal names it, and the form's check (none: a box with rules of its own).
    QString box = {};
    Refuse refusal = {};
};

std::optional<QString> orNothing(const QString& url) {
    if (url.isEmpty()) return std::nullopt;
    return url;
}

kernel::PlatformAccess access() {
    kernel::PlatformAccess a;
    a.services = net::ServiceAddresses::onHost(QStringLiteral("h"), 0);
    a.userName = QStringLiteral("demo01");
    a.password = QStringLiteral("demo123");
    return a;
}

account::RegistrationForm registration() {
    return {QStringLiteral("newuser01"), QStringLiteral("pass12"), QStringLiteral("pass12"),
            QStringLiteral("你喜欢的颜色？"), QStringLiteral("红色"), QStringLiteral("12345"),
            QStringLiteral("张三"), QStringLiteral("a@b.cn"), QString()};
}

QString registrationTarget(const QString& password, const QString& name, const QString& account,
                           const QString& referrer, const QString& answer) {
    return QStringLiteral("/ZC/username=newuser01&password=") + password + QStringLiteral("&password1=") +
           password + QStringLiteral("&QQ=12345&Fullname=") + name + QStringLiteral("&account=") + account +
           QStringLiteral("&Referee=") + referrer +
           QStringLiteral("&problem=%E4%BD%A0%E5%96%9C%E6%AC%A2%E7%9A%84%E9%A2%9C%E8%89%B2%EF%BC%9F&Answer=") +
           answer + QStringLiteral("&type=1&ypm=DISK1");
}

std::optional<QString> registered(account::RegistrationForm form) {
    return account::registrationUrl(QStringLiteral("h:82"), form, QStringLiteral("DISK1"));
}

const QString kAccount = QStringLiteral("username=demo01&password=demo123");
const QString kName = QStringLiteral("%E5%BC%A0%E4%B8%89");    // 张三 encoded
const QString kAnswer = QStringLiteral("%E7%BA%A2%E8%89%B2");  // 红色 encoded

QList<Builder> builders() {
    const kernel::PlatformAccess a = access();
    const receive::RentTarget channel2{true, QString(), QStringLiteral("某项目"), QStringLiteral("2001")};
    const receive::RentTarget channel3{true, QStringLiteral("1.500"), QStringLiteral("[3001]专属"),
                                       QStringLiteral("9001-AbC")};
    const sending::TakeRequest take{QStringLiteral("1101"), {}, QStringLiteral("1")};
    return {
        {"login: password", Carries::Value, "/sign/username=demo01&password={}",
         [](const QString& t) { return account::signInUrl(QStringLiteral("h:82"), QStringLiteral("demo01"), t); },
         "密码", [](const QString& t) { return account::checkCredentials("demo01", "pass" + t + "12"); }},
        {"registration: password", Carries::NewPassword, registrationTarget("{}", kName, "a@b.cn", "", kAnswer),
         [](const QString& t) {
             auto f = registration();
             f.password = f.confirmation = t;
             return registered(f);
         },
         "密码", [](const QString& t) {
             auto f = registration();
             f.password = f.confirmation = "pass" + t + "12";
             return account::checkRegistration(f);
         }},
        {"registration: name", Carries::Encoded, registrationTarget("pass12", "{}", "a@b.cn", "", kAnswer),
         [](const QString& t) {
             auto f = registration();
             f.realName = t;
             return registered(f);
         }},
        {"registration: Alipay", Carries::Value, registrationTarget("pass12", kName, "{}", "", kAnswer),
         [](const QString& t) {
             auto f = registration();
             f.alipayAccount = t;
             return registered(f);
         },
         "支付宝", [](const QString& t) {
             auto f = registration();
             f.alipayAccount = t;
             return account::checkRegistration(f);
         }},
        {"registration: referrer", Carries::Value, registrationTarget("pass12", kName, "a@b.cn", "{}", kAnswer),
         [](const QString& t) {
             auto f = registration();
             f.referrer = t;
             return registered(f);
         },
         "推荐人", [](const QString& t) {
             auto f = registration();
             f.referrer = t;
             return account::checkRegistration(f);
         }},
        {"registration: answer", Carries::Encoded, registrationTarget("pass12", kName, "a@b.cn", "", "{}"),
         [](const QString& t) {
             auto f = registration();
             f.answer = t;
             return registered(f);
         }},
        {"change password: answer", Carries::Value, "/xg_mm/" + kAccount + "&w={}&p=newpass1",
         [a](const QString& t) { return account::passwordChangeUrl(a, {t, "newpass1", "newpass1"}); },
         "安全答案", [](const QString& t) { return account::checkPasswordChange({t, "newpass1", "newpass1"}); }},
        {"change password: new password", Carries::NewPassword, "/xg_mm/" + kAccount + "&w=x&p={}",
         [a](const QString& t) { return account::passwordChangeUrl(a, {"x", t, t}); },
         "新密码", [](const QString& t) { return account::checkPasswordChange({"x", "pass" + t + "1", "pass" + t + "1"}); }},
        {"personal info: answer", Carries::Value, "/xg_zl/" + kAccount + "&w={}&q=123456&z=z&f=f",
         [a](const QString& t) { return account::personalInfoChangeUrl(a, {t, "123456", "z", "f"}); },
         "安全答案", [](const QString& t) { return account::checkPersonalInfoChange({t, "123456", "z", "f"}); }},
        {"personal info: QQ", Carries::Nothing, "/xg_zl/" + kAccount + "&w=w&q={}&z=z&f=f",
         [a](const QString& t) { return account::personalInfoChangeUrl(a, {"w", t, "z", "f"}); }},
        {"personal info: name", Carries::Value, "/xg_zl/" + kAccount + "&w=w&q=123456&z={}&f=f",
         [a](const QString& t) { return account::personalInfoChangeUrl(a, {"w", "123456", t, "f"}); },
         "真实姓名", [](const QString& t) { return account::checkPersonalInfoChange({"w", "123456", t, "f"}); }},
        {"personal info: Alipay", Carries::Value, "/xg_zl/" + kAccount + "&w=w&q=123456&z=z&f={}",
         [a](const QString& t) { return account::personalInfoChangeUrl(a, {"w", "123456", "z", t}); },
         "支付宝", [](const QString& t) { return account::checkPersonalInfoChange({"w", "123456", "z", t}); }},
        {"security: old answer", Carries::Value, "/xg_aq/" + kAccount + "&w={}&xt=q&w1=n",
         [a](const QString& t) { return account::securityChangeUrl(a, {t, "q", "n"}); },
         "旧答案", [](const QString& t) { return account::checkSecurityChange({t, "q", "n"}); }},
        {"security: new answer", Carries::Value, "/xg_aq/" + kAccount + "&w=o&xt=q&w1={}",
         [a](const QString& t) { return account::securityChangeUrl(a, {"o", "q", t}); },
         "新答案", [](const QString& t) { return account::checkSecurityChange({"o", "q", t}); }},
        {"recharge: card code", Carries::Nothing, "/km/" + kAccount + "&k={}",
         [a](const QString& t) { return finance::rechargeUrl(a, t); }},
        {"withdrawal: amount", Carries::Nothing, "/tj/" + kAccount + "&j={}&i=0",
         [a](const QString& t) { return finance::withdrawalUrl(a, t, false); }},
        {"application: name check", Carries::Encoded, "/sq_xmmccfpd/" + kAccount + "&m={}&dx=%E3%80%90%E3%80%91&l=1",
         [a](const QString& t) { return orNothing(projects::nameCheckUrl(a, t, "【】")); }},
        {"application: receive template", Carries::Encoded, "/sq_dx/" + kAccount + "&m=%6E&dx={}&l=1",
         [a](const QString& t) { return orNothing(projects::receiveApplicationUrl(a, "n", t)); }},
        {"application: send numbers", Carries::Encoded, "/sq_dx/" + kAccount + "&m=%6E&hm={}&l=2",
         [a](const QString& t) { return orNothing(projects::sendApplicationUrl(a, "n", t)); }},
        {"docking: join code", Carries::Value, "/yh_zs_jr/" + kAccount + "&d={}",
         [a](const QString& t) { return orNothing(docking::dockingUrl(a, docking::DockingRequest::Join, t)); },
         "对接码", docking::dockingCodeRefusal},
        {"records: search", Carries::Value, "/yh_mx_s/" + kAccount + "&n={}",
         [a](const QString& t) { return finance::pagedUrl(a, finance::smsEndpoints(), true, t, std::nullopt); },
         "查询内容", finance::recordSearchRefusal},
        {"catalogue: search", Carries::Value, "/liebiao_xm/" + kAccount + "&lx=1&ss={}",
         [a](const QString& t) { return orNothing(projects::catalogueUrl(a, t)); },
         "搜索内容", projects::searchTextRefusal},
        {"channel 2: search", Carries::Value, "/yh_qh/liebiao_ss/" + kAccount + "&ss={}",
         [a](const QString& t) { return orNothing(projects::channel2SearchUrl(a, t)); },
         "搜索内容", projects::searchTextRefusal},
        {"channel 3: search", Carries::Value, "/yh_qh/liebiao_zsss/" + kAccount + "&ss={}",
         [a](const QString& t) { return orNothing(projects::channel3SearchUrl(a, t)); },
         "搜索内容", projects::searchTextRefusal},
        {"channel 1: given number", Carries::Value, "/yh_qh/" + kAccount + "&id=1001&phone={}",
         [a](const QString& t) {
             return orNothing(receive::numberRequestUrl(a, a.address(net::Service::Address81), "/yh_qh/",
                                                        "1001", t));
         }},
        {"channel 2: given number", Carries::Value, "/yh_zdqh/" + kAccount + "&xmmc=某项目&id=2001&phone={}",
         [a, channel2](const QString& t) {
             return orNothing(receive::channel23GivenNumberUrl(a, receive::Channel23::Two, channel2, t));
         }},
        {"channel 3: given number", Carries::Value,
         "/yh_zszdqh/" + kAccount + "&yhj=1.500&xmmc=[3001]专属&id=9001-AbC&phone={}",
         [a, channel3](const QString& t) {
             return orNothing(receive::channel23GivenNumberUrl(a, receive::Channel23::Three, channel3, t));
         }},
        {"send: given number", Carries::Value,
         "/yh_qh/" + kAccount + "&id=1101&operator=&region=&card=&loop=1&phone={}",
         [a, take](const QString& t) { return orNothing(sending::takeUrl(a, take, t)); }},
        {"send: SMS text", Carries::Value, "/fdx_tj/" + kAccount + "&id=1101&send=106&phone=138&content={}",
         [a](const QString& t) { return orNothing(sending::submitUrl(a, "1101", "106", "138", t)); },
         "发送内容", sending::contentRefusal},
    };
}

QByteArray wireOf(const Typed& value, Carries carries) {
    switch (carries) {
        case Carries::Nothing: return {};
        case Carries::Value: return value.asValue;
        case Carries::NewPassword: return value.text.contains(QLatin1Char(' ')) ? QByteArray() : value.asValue;
        case Carries::Encoded: return value.encoded;
    }
    return {};
}

}  // namespace

class TypedTextWireTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyBoxRefusesOrSendsExactBytes_data() {
        QTest::addColumn<bool>("built");
        QTest::addColumn<QByteArray>("sent");      // the request target on the wire
        QTest::addColumn<QByteArray>("expected");  // empty: no request
        QTest::addColumn<QString>("refusal");      // what the form says before sending
        QTest::addColumn<QString>("expectedRefusal");
        for (const Builder& b : builders()) {
            for (const Typed& v : typedValues()) {
                const std::optional<QString> url = b.build(v.text);
                const QByteArray wire = wireOf(v, b.carries);
                QByteArray expected;
                if (!wire.isEmpty()) expected = net::toGbk(b.target).replace("{}", wire);
                const QByteArray sent = url ? net::splitWireUrl(net::toGbk(*url)).target : QByteArray();
                QString refusal, expectedRefusal;
                if (b.refusal) {
                    refusal = b.refusal(v.text).value_or(QString());
                    if (v.text.contains(QLatin1Char('&')))
                        expectedRefusal = b.box + QStringLiteral("不能包含“&”：") +
                                          (QByteArray(b.name).startsWith("login:")
                                               ? QStringLiteral("平台会在“&”处截断密码，收不到完整的密码。"
                                                                "请先在网页版把密码改为不含“&”的密码，再用新密码登录")
                                               : QStringLiteral("平台会在“&”处截断这一项"));
                    else if (expected.isEmpty())
                        expectedRefusal = b.box + QStringLiteral("不能包含空格：登录时会去掉密码中的空格，这样的密码将无法登录");
                }
                QTest::addRow("%s, %s", b.name, v.label)
                    << url.has_value() << sent << expected << refusal << expectedRefusal;
            }
        }
    }
    void everyBoxRefusesOrSendsExactBytes() {
        QFETCH(bool, built);
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, expected);
        QCOMPARE(built, !expected.isEmpty());
        QCOMPARE(sent, expected);
        QFETCH(QString, refusal);
        QFETCH(QString, expectedRefusal);
        QCOMPARE(refusal, expectedRefusal);
    }
};

QTEST_APPLESS_MAIN(TypedTextWireTest)
#include "typed_text_wire_test.moc"
