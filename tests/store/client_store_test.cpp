// The client's own use of the store: the start-up preparation and where its two records live on disk.
#include "store/client_store.h"
#include "store/client_records.h"
#include "store/table_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using store::TableStore;

namespace {

// Returns the permission bits of a path, or -1 if it cannot be read, which matches no expected
// mode, so a missing directory fails the comparison.
int modeOf(const QString& path) {
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
    // The mask removes the file type: a private directory has the mode 040700, which becomes 0700.
    return static_cast<int>(info.st_mode & 07777);
}

}  // namespace

// Checks the store on a real disk, each test in a temporary directory of its own that is removed
// at the end. Permissions and file bytes are read directly, not through the store, so an error
// shared by its writing and reading would still show.
class ClientStoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void preparationCreatesThePrivateBaseDatabaseAndTables();
    void preparationKeepsExistingData();
    void existingStoreDirectoryIsMadePrivate_data();
    void existingStoreDirectoryIsMadePrivate();
    void storeDirectoryThatCannotBeMadeIsReported();
    void clientRecordsLiveAtTheirFixedPaths_data();
    void clientRecordsLiveAtTheirFixedPaths();
};

void ClientStoreTest::preparationCreatesThePrivateBaseDatabaseAndTables() {
    QTemporaryDir dir;
    // Neither level exists yet, so the checks below also cover the parent that the preparation has
    // to create.
    const QString base = dir.path() + QStringLiteral("/数据/岚鹊");
    QVERIFY(store::prepareClientStore(base));

    QCOMPARE(modeOf(dir.path() + QStringLiteral("/数据")), 0700);
    QCOMPARE(modeOf(base), 0700);
    QCOMPARE(modeOf(base + QStringLiteral("/设置")), 0700);
    QStringList tables = QDir(base + QStringLiteral("/设置")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    tables.sort();
    QStringList expected{QStringLiteral("归属地"), QStringLiteral("用户"), QStringLiteral("标识"),
                         QStringLiteral("商户信息"), QStringLiteral("提取设置")};
    // Both lists are sorted the same way, so the comparison depends on the set of tables and not
    // on the directory order. An extra directory fails it as well.
    expected.sort();
    QCOMPARE(tables, expected);
    for (const QString& table : expected) QCOMPARE(modeOf(base + QStringLiteral("/设置/") + table), 0700);
}

void ClientStoreTest::preparationKeepsExistingData() {
    QTemporaryDir dir;
    QVERIFY(store::prepareClientStore(dir.path()));
    // The variable has the name of the namespace. "store::" still finds the namespace, because a
    // name before "::" is never looked up as a variable.
    TableStore store;
    QVERIFY(store.openDatabase(dir.path(), store::client::kDatabase));
    const auto& rules = store::client::kExtractionRules;
    QString error;
    QVERIFY(store.writeText(rules.table, rules.key, rules.field, QStringLiteral("验证码#c-。#c+"), error));

    // The second preparation meets a filled database, as at every later start of the client, and
    // must succeed without touching the record.
    QVERIFY(store::prepareClientStore(dir.path()));
    QString value;
    QVERIFY(store.readText(rules.table, rules.key, rules.field, value, error));
    QCOMPARE(value, QStringLiteral("验证码#c-。#c+"));
}

void ClientStoreTest::existingStoreDirectoryIsMadePrivate_data() {
    QTest::addColumn<int>("modeBefore");
    QTest::newRow("readable by all") << 0755;
    QTest::newRow("writable by the group") << 0770;
    QTest::newRow("already private") << 0700;
    // 0300 lets the owner write and enter but not list, so the directory has to be made private
    // without relying on reading it first.
    QTest::newRow("owner cannot list") << 0300;
}
void ClientStoreTest::existingStoreDirectoryIsMadePrivate() {
    QFETCH(int, modeBefore);
    QTemporaryDir dir;
    const QString store = dir.path() + QStringLiteral("/given");
    QVERIFY(QDir().mkpath(store));
    // Set explicitly, because the mode that mkpath leaves depends on the umask of the process.
    QCOMPARE(::chmod(QFile::encodeName(store).constData(), static_cast<mode_t>(modeBefore)), 0);
    QVERIFY(store::makeStoreDirectoryPrivate(store));
    QCOMPARE(modeOf(store), 0700);
    // A directory that does not exist yet is made private too, parents and all.
    QVERIFY(store::makeStoreDirectoryPrivate(dir.path() + QStringLiteral("/new/岚鹊")));
    QCOMPARE(modeOf(dir.path() + QStringLiteral("/new/岚鹊")), 0700);
}

void ClientStoreTest::storeDirectoryThatCannotBeMadeIsReported() {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/a-file");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // A regular file stands where a directory is needed, first as the parent and then as the store
    // itself. Both must return false.
    QVERIFY(!store::makeStoreDirectoryPrivate(file + QStringLiteral("/store")));
    QVERIFY(!store::makeStoreDirectoryPrivate(file));
}

void ClientStoreTest::clientRecordsLiveAtTheirFixedPaths_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("relativePath");
    const auto& rules = store::client::kExtractionRules;
    const auto& login = store::client::kRememberedLogin;
    // The paths are written out in full, since a change in how they are formed would leave records
    // already on disk unfound.
    QTest::newRow("extraction rules")
        << rules.table << rules.key << rules.field << QStringLiteral("设置/提取设置/203249/211208/设置.数据");
    QTest::newRow("remembered login")
        << login.table << login.key << login.field << QStringLiteral("设置/商户信息/211195/187167/用户.数据");
}

void ClientStoreTest::clientRecordsLiveAtTheirFixedPaths() {
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, field);
    QFETCH(QString, relativePath);
    QTemporaryDir dir;
    const QString base = dir.path() + QStringLiteral("/岚鹊");
    QVERIFY(store::prepareClientStore(base));
    TableStore store;
    QVERIFY(store.openDatabase(base, store::client::kDatabase));
    QString error;
    QVERIFY(store.writeText(table, key, field, QStringLiteral("用户名|口令"), error));

    const QString path = base + u'/' + relativePath;
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    // The text is stored in GBK, with two bytes for each Chinese character and 7c for "|": 5 * 2 +
    // 1 = 11 bytes, and nothing before or after them.
    QCOMPARE(file.readAll(), QByteArray::fromHex("d3c3bba7c3fb7cbfdac1ee"));
    QCOMPARE(modeOf(path), 0600);
    // Climbs from the record's directory to the base, five levels, and stops before the temporary
    // directory, which the store did not create.
    for (QString directory = QFileInfo(path).path(); directory != dir.path();
         directory = QFileInfo(directory).path())
        QCOMPARE(modeOf(directory), 0700);
}

QTEST_GUILESS_MAIN(ClientStoreTest)
#include "client_store_test.moc"
