// Runs a fuzz target over every file of its corpus, so inputs that once crashed stay fixed.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cstdio>

// Defined by the one fuzz target this main is linked with.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList dirs;
    for (int i = 1; i < argc; ++i) dirs.append(QString::fromLocal8Bit(argv[i]));
    // Without arguments the corpus directory fixed at build time is replayed.
    if (dirs.isEmpty()) dirs.append(QStringLiteral(FUZZ_CORPUS_DIR));
    int files = 0;
    for (const QString& dir : dirs) {
        QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // A file that cannot be opened is skipped and not counted.
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QByteArray bytes = file.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                   static_cast<size_t>(bytes.size()));
            ++files;
        }
    }
    std::printf("replayed %d inputs\n", files);
    // Replaying nothing counts as failure, so a wrong or empty corpus directory cannot pass as a
    // clean run.
    return files > 0 ? 0 : 1;
}
