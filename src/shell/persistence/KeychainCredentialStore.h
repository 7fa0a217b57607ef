#pragma once

#include "CredentialStore.h"

namespace QKeychain {
class Job;
}

// The credential store of the platform through QtKeychain (Secret Service or
// KWallet on Linux, Keychain, Keystore). The clear-text fallback of QtKeychain
// is switched off: without a secret service the password is not remembered.
class KeychainCredentialStore final : public CredentialStore {
public:
    explicit KeychainCredentialStore(QString service = QStringLiteral("Holdem"),
                                     QString key = QStringLiteral("SavedLoginPassword"),
                                     int timeoutMs = defaultTimeoutMs);

    std::optional<QString> read() override;
    bool write(const QString &password) override;
    bool remove() override;

    static constexpr int defaultTimeoutMs = 5000;

private:
    struct Outcome {
        bool finished = false;
        int error = 0;
        QString text;
    };
    // Starts the job and waits for it in a local event loop, at most timeoutMs.
    Outcome run(QKeychain::Job *job, bool wantText) const;

    QString service_;
    QString key_;
    int timeoutMs_;
};
