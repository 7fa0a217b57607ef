#pragma once

#include "CredentialStore.h"

// Test double: keeps the password in memory, can play an unavailable store,
// and counts calls so a test sees what was asked of it.
class MemoryCredentialStore final : public CredentialStore {
public:
    std::optional<QString> read() override;
    bool write(const QString &password) override;
    bool remove() override;

    // When false every call fails and nothing is kept, like a desktop without a keyring.
    bool available = true;
    std::optional<QString> stored;
    int reads = 0;
    int writes = 0;
    int removes = 0;
};
