#pragma once

#include <QString>

// The record kept in the saved-login file. `current` mirrors the last record
// read from or written to the file for this process.
struct LocalSaveData {
    QString Username;
    QString password;
    bool isRememberMe = false;

    static LocalSaveData current;

    friend bool operator==(const LocalSaveData &, const LocalSaveData &) = default;
};
