#include "account/password_keyring.h"

#include <qt6keychain/keychain.h>

namespace account {

void readKeyringPassword(const QString& userName, QObject* context, std::function<void(KeyringRead)> done) {
    auto* job = new QKeychain::ReadPasswordJob(kKeyringService);
    job->setKey(userName);
    QObject::connect(job, &QKeychain::Job::finished, context, [job, done] {
        KeyringRead read;
        if (job->error() == QKeychain::NoError) {
            read.outcome = KeyringRead::Outcome::Found;
            read.password = job->textData();
        } else if (job->error() == QKeychain::EntryNotFound) {
            read.outcome = KeyringRead::Outcome::NotFound;
        }
        done(read);
    });
    job->start();
}

void writeKeyringPassword(const QString& userName, const QString& password, QObject* context,
                          std::function<void(bool stored)> done) {
    auto* job = new QKeychain::WritePasswordJob(kKeyringService);
    job->setKey(userName);
    job->setTextData(password);
    QObject::connect(job, &QKeychain::Job::finished, context,
                     [job, done] { done(job->error() == QKeychain::NoError); });
    job->start();
}

void deleteKeyringPassword(const QString& userName, QObject* context, std::function<void(bool deleted)> done) {
    auto* job = new QKeychain::DeletePasswordJob(kKeyringService);
    job->setKey(userName);
    QObject::connect(job, &QKeychain::Job::finished, context, [job, done] {
        if (done) done(job->error() == QKeychain::NoError);
    });
    job->start();
}

}  // namespace account
