/*
 * Turns the command line into the server addresses, store directory and port offset the client
 * runs with. Build settings fill every field first, the arguments then override single fields, and
 * only after that are the addresses and the directory checked, so a bad default is reported just
 * like a bad argument. Parsing works on a result of its own and leaves the process-wide instance
 * alone: that one starts from the same defaults and changes only when a caller writes through the
 * reference it gets.
 */
#include "app/options.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

namespace app {
namespace {

// An empty XDG_DATA_HOME counts as unset. With neither and a home of /home/u the result is
// /home/u/.local/share/岚鹊.
QString defaultStoreDir() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/岚鹊");
}

// Looks at the scheme alone, in either case; what follows it is not examined.
bool isHttpUrl(const QString& text) {
    return text.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
           text.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

// Accepts "example.org" and "example.org:8080". Refuses ":80" because the colon is at position 0,
// and "example.org:0" or "example.org:65536" because the port is out of range.
bool isHostWithOptionalPort(const QString& text) {
    if (text.isEmpty() || text.contains(QLatin1Char('/')) || text.contains(QLatin1Char(' '))) return false;
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon < 0) return true;
    bool ok = false;
    // With nothing after the colon, as in "example.org:", the conversion fails and `ok` stays
    // false.
    const int port = text.mid(colon + 1).toInt(&ok);
    return colon > 0 && ok && port > 0 && port < 65536;
}

}  // namespace

Options Options::defaults() {
    Options o;
    o.serverListUrl = QStringLiteral(LANQUE_SERVER_LIST_URL);
    o.backupServerListUrl = QStringLiteral(LANQUE_BACKUP_SERVER_LIST_URL);
    o.fallbackWebHost = QStringLiteral(LANQUE_FALLBACK_WEB_HOST);
    o.fallbackApiHost = QStringLiteral(LANQUE_FALLBACK_API_HOST);
    o.storeDir = defaultStoreDir();
    o.portOffset = LANQUE_PORT_OFFSET;
    return o;
}

// The first matter that settles the outcome returns: syntax error, stray argument, help, version,
// then bad values. An unset exitCode on return means the start goes on with the options.
ParsedOptions parseOptions(const QStringList& arguments) {
    ParsedOptions result;
    result.options = Options::defaults();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("岚鹊 用户端"));
    const QCommandLineOption serverList(QStringLiteral("server-list-url"),
                                        QStringLiteral("Main server-list URL."), QStringLiteral("URL"));
    const QCommandLineOption backupList(QStringLiteral("backup-server-list-url"),
                                        QStringLiteral("Backup server-list URL."), QStringLiteral("URL"));
    const QCommandLineOption webHost(QStringLiteral("fallback-web-host"),
                                     QStringLiteral("Last-resort web host."), QStringLiteral("HOST[:PORT]"));
    const QCommandLineOption apiHost(QStringLiteral("fallback-api-host"),
                                     QStringLiteral("Fallback API host."), QStringLiteral("HOST"));
    const QCommandLineOption storeDir(QStringLiteral("store-dir"),
                                      QStringLiteral("Directory of the local store."), QStringLiteral("DIR"));
    const QCommandLineOption portOffset(QStringLiteral("port-offset"),
                                        QStringLiteral("Number added to every API service port."),
                                        QStringLiteral("N"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version."));
    parser.addOptions({serverList, backupList, webHost, apiHost, storeDir, portOffset, help, version});

    // Exit code 2 marks every usage error. The lambda changes the shared result by reference but
    // returns a copy of it.
    auto fail = [&](const QString& message) {
        result.exitCode = 2;
        result.output = message + QStringLiteral("\n");
        return result;
    };
    // parse() reports errors to the caller, whereas process() would print and end the program
    // itself; help and version are handled by hand below for the same reason.
    if (!parser.parse(arguments)) return fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument: ") + parser.positionalArguments().first());
    // Comes before the value checks, so help is still shown beside a malformed URL. Qt writes the
    // placeholder when no application object exists to supply a name.
    if (parser.isSet(help)) {
        result.exitCode = 0;
        result.output =
            parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("lanque"));
        return result;
    }
    if (parser.isSet(version)) {
        result.exitCode = 0;
        result.output = QStringLiteral("lanque " LANQUE_DISPLAY_VERSION "\n");
        return result;
    }
    Options& o = result.options;
    if (parser.isSet(serverList)) o.serverListUrl = parser.value(serverList);
    if (parser.isSet(backupList)) o.backupServerListUrl = parser.value(backupList);
    if (parser.isSet(webHost)) o.fallbackWebHost = parser.value(webHost);
    if (parser.isSet(apiHost)) o.fallbackApiHost = parser.value(apiHost);
    if (parser.isSet(storeDir)) o.storeDir = parser.value(storeDir);
    if (!isHttpUrl(o.serverListUrl))
        return fail(QStringLiteral("--server-list-url needs an http:// or https:// URL"));
    if (!isHttpUrl(o.backupServerListUrl))
        return fail(QStringLiteral("--backup-server-list-url needs an http:// or https:// URL"));
    if (!isHostWithOptionalPort(o.fallbackWebHost))
        return fail(QStringLiteral("--fallback-web-host needs HOST or HOST:PORT"));
    // The shared check would let "host:8080" pass, but the services on the API host have ports of
    // their own, so a colon is refused here.
    if (!isHostWithOptionalPort(o.fallbackApiHost) || o.fallbackApiHost.contains(QLatin1Char(':')))
        return fail(QStringLiteral("--fallback-api-host needs a host name or address"));
    if (o.storeDir.isEmpty()) return fail(QStringLiteral("--store-dir needs a directory"));
    if (parser.isSet(portOffset)) {
        bool ok = false;
        const int value = parser.value(portOffset).toInt(&ok);
        // The upper bound keeps the sum within the port range: 27412 + 38123 = 65535 passes, 27413
        // does not.
        if (!ok || value < 0 || value + 38123 > 65535)
            return fail(QStringLiteral("--port-offset needs a whole number from 0 to 27412"));
        o.portOffset = value;
    }
    return result;
}

// Built on first use, which C++ makes thread-safe; later writes through the reference have no
// lock.
Options& options() {
    static Options instance = Options::defaults();
    return instance;
}

}  // namespace app
