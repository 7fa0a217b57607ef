/*
 * Keeps the password in an optional and counts each call before checking available, so refused
 * calls are counted too and leave stored unchanged.
 */
#include "MemoryCredentialStore.h"

std::optional<QString> MemoryCredentialStore::read()
{
    ++reads;
    if (!available)
        return std::nullopt;
    return stored;
}

bool MemoryCredentialStore::write(const QString &password)
{
    ++writes;
    if (!available)
        return false;
    stored = password;
    return true;
}

bool MemoryCredentialStore::remove()
{
    ++removes;
    if (!available)
        return false;
    stored.reset();
    return true;
}
