#pragma once

#include <QString>

class CredentialStore;
struct LoginSaved;

// Reads and writes the saved-login file "<data folder>/TessaroSavedData.dat"
// and keeps the remembered password in the protected credential store.
class SaveLoad {
public:
    SaveLoad(QString dataFolder, CredentialStore &credentials);

    // At start: creates the file when it is missing, otherwise fills the
    // saved login fields from it (and the password from the store).
    void LoadGame(LoginSaved &login);
    // After login and credential changes: rewrites the existing file.
    void SaveGame(const LoginSaved &login);

    QString filePath() const;
    // The remembered password is not in the credential store: the last save
    // could not write it, or the load found remember-me on and the store
    // gave nothing back (a device without a usable store).
    bool passwordNotKept() const { return passwordNotKept_; }

    static constexpr char fileName[] = "TessaroSavedData.dat";
    // Larger files are not a saved login; refusing them bounds the read.
    static constexpr qint64 maxFileSize = 1 << 20;

private:
    bool writeCurrent();

    QString dataFolder_;
    CredentialStore &credentials_;
    bool passwordNotKept_ = false;
};
