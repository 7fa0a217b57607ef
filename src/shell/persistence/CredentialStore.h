#pragma once

#include <QString>
#include <optional>

// The platform's protected password store, holding at most one password.
// Calls are synchronous; each reports whether the store did what was asked.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // The stored password; nothing when none is stored or the store cannot be used.
    virtual std::optional<QString> read() = 0;
    // Replaces the stored password.
    virtual bool write(const QString &password) = 0;
    // Forgets the stored password; succeeds when none was stored.
    virtual bool remove() = 0;
};
