/*
 * Keeps one password in the platform's secret store and makes QtKeychain's asynchronous jobs look
 * synchronous. The three public calls each build a job and hand it to run, which sets the key,
 * starts it and waits in a local event loop for the finished signal or the timeout. A job that did
 * not finish in time counts as a failure.
 */
#include "KeychainCredentialStore.h"

#include "PersistenceLog.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

KeychainCredentialStore::KeychainCredentialStore(QString service, QString key, int timeoutMs)
    : service_(std::move(service)), key_(std::move(key)), timeoutMs_(timeoutMs)
{
}

KeychainCredentialStore::Outcome KeychainCredentialStore::run(QKeychain::Job *job, bool wantText) const
{
    // The job deletes itself when it finishes, also after we stopped waiting.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key_);

    Outcome outcome;
    QEventLoop loop;
    // The loop is also the connection's context object: once run returns and the loop is gone, a
    // late finished signal no longer reaches the captured locals.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&outcome, &loop, wantText](QKeychain::Job *done) {
        outcome.finished = true;
        outcome.error = done->error();
        if (wantText && done->error() == QKeychain::NoError)
            outcome.text = static_cast<QKeychain::ReadPasswordJob *>(done)->textData();
        if (done->error() != QKeychain::NoError && done->error() != QKeychain::EntryNotFound)
            qCWarning(lcPersistence) << "credential store:" << done->errorString();
        loop.quit();
    });
    QTimer::singleShot(timeoutMs_, &loop, &QEventLoop::quit);
    job->start();
    // A quit before exec has no effect, so a job that finished inside start must skip the loop or
    // it would wait out the timeout. Timers and other non-input events still run in here.
    if (!outcome.finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!outcome.finished)
        qCWarning(lcPersistence) << "credential store did not answer within" << timeoutMs_ << "ms";
    return outcome;
}

std::optional<QString> KeychainCredentialStore::read()
{
    const Outcome outcome = run(new QKeychain::ReadPasswordJob(service_), true);
    if (!outcome.finished || outcome.error != QKeychain::NoError)
        return std::nullopt;
    return outcome.text;
}

bool KeychainCredentialStore::write(const QString &password)
{
    auto *job = new QKeychain::WritePasswordJob(service_);
    job->setTextData(password);
    const Outcome outcome = run(job, false);
    return outcome.finished && outcome.error == QKeychain::NoError;
}

bool KeychainCredentialStore::remove()
{
    const Outcome outcome = run(new QKeychain::DeletePasswordJob(service_), false);
    return outcome.finished && (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound);
}
