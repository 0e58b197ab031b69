// Every request builder that takes text a user typed, with values holding "&", "#", "=", "%", a space and
// Chinese text: each either builds no request (the form refuses, nothing is sent) or the exact bytes of
// the request target that go on the wire. A builder added later gets its row here.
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
    Nothing,  // passwords, digits-only and card-code fields: none of the six values goes out
    Value,    // sent as typed: separators refused, a space and Chinese go out
    Encoded,  // percent-encoded UTF-8: everything goes out
    Escaped,  // the SMS text: "&", "#" and "%" as the escapes of their bytes
};

struct Typed {
    const char* label;
    QString text;
    // The bytes the value takes on the wire when it goes out (empty: refused), by Carries.
    QByteArray asValue, encoded, escaped;
};

const QList<Typed>& typedValues() {
    static const QByteArray chinese("\xD6\xD0\xCE\xC4");  // 中文 in GBK
    static const QList<Typed> values{
        {"&", QStringLiteral("a&b"), {}, "%61%26%62", "a%26b"},
        {"#", QStringLiteral("a#b"), {}, "%61%23%62", "a%23b"},
        {"=", QStringLiteral("a=b"), {}, "%61%3D%62", "a=b"},
        {"%", QStringLiteral("a%b"), {}, "%61%25%62", "a%25b"},
        {"space", QStringLiteral("a b"), "a%20b", "%61%20%62", "a%20b"},
        {"Chinese", QStringLiteral("中文"), chinese, "%E4%B8%AD%E6%96%87", chinese},
    };
    return values;
}

using Build = std::function<std::optional<QString>(const QString& typed)>;

struct Builder {
    const char* name;
    Carries carries;
    // The target sent, "{}" standing for the typed value's wire bytes.
    QString target;
    Build build;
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
        {"login: password", Carries::Nothing, "/sign/username=demo01&password={}",
         [](const QString& t) { return account::signInUrl(QStringLiteral("h:82"), QStringLiteral("demo01"), t); }},
        {"registration: password", Carries::Nothing, registrationTarget("{}", kName, "a@b.cn", "", kAnswer),
         [](const QString& t) {
             auto f = registration();
             f.password = f.confirmation = t;
             return registered(f);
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
         }},
        {"registration: referrer", Carries::Value, registrationTarget("pass12", kName, "a@b.cn", "{}", kAnswer),
         [](const QString& t) {
             auto f = registration();
             f.referrer = t;
             return registered(f);
         }},
        {"registration: answer", Carries::Encoded, registrationTarget("pass12", kName, "a@b.cn", "", "{}"),
         [](const QString& t) {
             auto f = registration();
             f.answer = t;
             return registered(f);
         }},
        {"change password: answer", Carries::Value, "/xg_mm/" + kAccount + "&w={}&p=newpass1",
         [a](const QString& t) { return account::passwordChangeUrl(a, {t, "newpass1", "newpass1"}); }},
        {"change password: new password", Carries::Nothing, "/xg_mm/" + kAccount + "&w=x&p={}",
         [a](const QString& t) { return account::passwordChangeUrl(a, {"x", t, t}); }},
        {"personal info: answer", Carries::Value, "/xg_zl/" + kAccount + "&w={}&q=123456&z=z&f=f",
         [a](const QString& t) { return account::personalInfoChangeUrl(a, {t, "123456", "z", "f"}); }},
        {"personal info: QQ", Carries::Nothing, "/xg_zl/" + kAccount + "&w=w&q={}&z=z&f=f",
         [a](const QString& t) { return account::personalInfoChangeUrl(a, {"w", t, "z", "f"}); }},
        {"personal info: name", Carries::Value, "/xg_zl/" + kAccount + "&w=w&q=123456&z={}&f=f",
         [a](const QString& t) { return account::personalInfoChangeUrl(a, {"w", "123456", t, "f"}); }},
        {"personal info: Alipay", Carries::Value, "/xg_zl/" + kAccount + "&w=w&q=123456&z=z&f={}",
         [a](const QString& t) { return account::personalInfoChangeUrl(a, {"w", "123456", "z", t}); }},
        {"security: old answer", Carries::Value, "/xg_aq/" + kAccount + "&w={}&xt=q&w1=n",
         [a](const QString& t) { return account::securityChangeUrl(a, {t, "q", "n"}); }},
        {"security: new answer", Carries::Value, "/xg_aq/" + kAccount + "&w=o&xt=q&w1={}",
         [a](const QString& t) { return account::securityChangeUrl(a, {"o", "q", t}); }},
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
         [a](const QString& t) { return orNothing(docking::dockingUrl(a, docking::DockingRequest::Join, t)); }},
        {"records: search", Carries::Value, "/yh_mx_s/" + kAccount + "&n={}",
         [a](const QString& t) { return finance::pagedUrl(a, finance::smsEndpoints(), true, t, std::nullopt); }},
        {"catalogue: search", Carries::Value, "/liebiao_xm/" + kAccount + "&lx=1&ss={}",
         [a](const QString& t) { return orNothing(projects::catalogueUrl(a, t)); }},
        {"channel 2: search", Carries::Value, "/yh_qh/liebiao_ss/" + kAccount + "&ss={}",
         [a](const QString& t) { return orNothing(projects::channel2SearchUrl(a, t)); }},
        {"channel 3: search", Carries::Value, "/yh_qh/liebiao_zsss/" + kAccount + "&ss={}",
         [a](const QString& t) { return orNothing(projects::channel3SearchUrl(a, t)); }},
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
        {"send: SMS text", Carries::Escaped, "/fdx_tj/" + kAccount + "&id=1101&send=106&phone=138&content={}",
         [a](const QString& t) { return orNothing(sending::submitUrl(a, "1101", "106", "138", t)); }},
    };
}

QByteArray wireOf(const Typed& value, Carries carries) {
    switch (carries) {
        case Carries::Nothing: return {};
        case Carries::Value: return value.asValue;
        case Carries::Encoded: return value.encoded;
        case Carries::Escaped: return value.escaped;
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
        for (const Builder& b : builders()) {
            for (const Typed& v : typedValues()) {
                const std::optional<QString> url = b.build(v.text);
                const QByteArray wire = wireOf(v, b.carries);
                QByteArray expected;
                if (!wire.isEmpty()) expected = net::toGbk(b.target).replace("{}", wire);
                const QByteArray sent = url ? net::splitWireUrl(net::toGbk(*url)).target : QByteArray();
                QTest::addRow("%s, %s", b.name, v.label) << url.has_value() << sent << expected;
            }
        }
    }
    void everyBoxRefusesOrSendsExactBytes() {
        QFETCH(bool, built);
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, expected);
        QCOMPARE(built, !expected.isEmpty());
        QCOMPARE(sent, expected);
    }
};

QTEST_APPLESS_MAIN(TypedTextWireTest)
#include "typed_text_wire_test.moc"
