/*
 * Writes the API description as plain text and shows it in a read-only dialog. The text is built
 * without any window: a list of sections is filled in for the channel, then one loop prints them
 * all in the same layout, so a new call needs only a new list entry. The constructor just places
 * the finished text in the editor.
 */
#include "app/api_doc_window.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/widgets.h"

namespace app {
namespace {
struct Section {
    QString title, path, parameters, success;
};

QString dashes() {
    return QString(60, QLatin1Char('-'));
}
}  // namespace

QString ApiDocWindow::documentText(int channel, const QString& webHost) {
    // Channel 2 turns "/api/yh_qh%1/" into "/api/yh_qh_2/"; any other number gives "/api/yh_qh/".
    // The empty suffix must still be passed to arg(), or "%1" would stay in the text. Login and
    // balance have no marker and read the same for both channels.
    const QString suffix = channel == 2 ? QStringLiteral("_2") : QString();
    const QString host = QStringLiteral("http://") + webHost;
    // Parameter blocks bring their own final newline, because the loop adds none after them; it
    // does add one after paths and success texts.
    const QString token = QStringLiteral("token：登录接口返回的token\n");
    const QString idPhone = QStringLiteral("id：项目ID\nphone：手机号码\n");
    const QList<Section> sections{
        {QStringLiteral("登录获取token"), QStringLiteral("/api/sign/username=用户名&password=密码"),
         QStringLiteral("username：平台用户名\npassword：平台密码\n"), QStringLiteral("1|token")},
        {QStringLiteral("查询余额"), QStringLiteral("/api/yh_gx/token=token"), token,
         QStringLiteral("1|余额")},
        {QStringLiteral("获取手机号码"),
         QStringLiteral("/api/yh_qh%1/id=项目ID&operator=0&Region=0&card=0&phone=&loop=1&filer=&token=token")
             .arg(suffix),
         QStringLiteral("id：项目ID\n"
                        "operator：运营商，0=默认，1=移动，2=联通，3=电信\n"
                        "Region：地区，0=默认，或填写地区名称，如 上海\n"
                        "card：卡型，0=默认，1=虚拟运营商，2=实卡运营商\n"
                        "phone：指定手机号码再次获取，留空则获取新号码\n"
                        "loop：1=过滤本项目已经使用过的号码，2=允许再次获取使用过的号码\n"
                        "filer：排除的号段，每个号段后面加 |，如排除165和170填 165|170|\n") +
             token,
         QStringLiteral("1|手机号码")},
        {QStringLiteral("获取验证码"),
         QStringLiteral("/api/yh_qm%1/id=项目ID&phone=手机号码&t=&token=token").arg(suffix),
         idPhone + QStringLiteral("t：保留参数，可留空\n") + token, QStringLiteral("1|短信内容")},
        {QStringLiteral("加黑手机号"),
         QStringLiteral("/api/yh_lh%1/id=项目ID&phone=手机号码&token=token").arg(suffix), idPhone + token,
         QStringLiteral("1|拉黑成功")},
        {QStringLiteral("释放手机号"),
         QStringLiteral("/api/yh_sf%1/id=项目ID&phone=手机号码&token=token").arg(suffix), idPhone + token,
         QStringLiteral("1|释放成功")}};

    const QString warning = QStringLiteral("通道%1调用，其它通道无效！！！\n").arg(channel);
    QString out = warning + warning + warning + QLatin1Char('\n');
    out += QStringLiteral("接口编码：UTF-8\n接口调用方式： GET\n接口地址：") + host + QLatin1Char('\n');
    out += QStringLiteral("请使用域名调用接口，不要使用IP地址，IP地址可能随时更换。\n");
    int number = 1;
    for (const Section& s : sections) {
        out += dashes() + QLatin1Char('\n');
        // Numbering follows the list order, so the first heading reads "1、登录获取token" and moving an
        // entry renumbers the rest.
        out += QStringLiteral("%1、%2\n").arg(number++).arg(s.title);
        out += QStringLiteral("GET ") + host + s.path + QLatin1Char('\n');
        out += QStringLiteral("参数：\n") + s.parameters;
        out += QStringLiteral("成功返回：") + s.success + QLatin1Char('\n');
        out += QStringLiteral("失败返回：0|错误信息\n");
    }
    out += dashes() + QLatin1Char('\n');
    return out;
}

ApiDocWindow::ApiDocWindow(int channel, const QString& webHost, QWidget* parent) : QDialog(parent) {
    // The channel is part of the name, so the windows of two channels can be told apart by it.
    setObjectName(QStringLiteral("ApiDocWindow%1").arg(channel));
    setWindowTitle(QStringLiteral("通道%1开发者API说明").arg(channel));
    setModal(false);
    // As a child of the dialog, the editor is deleted along with it.
    text = new QPlainTextEdit(documentText(channel, webHost), this);
    text->setObjectName(QStringLiteral("编辑框1"));
    text->setReadOnly(true);
    // Reads back the title set above, so it has to come after setWindowTitle; before that the name
    // would be empty.
    text->setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    resize(640, 560);
}

}  // namespace app
