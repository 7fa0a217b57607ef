/*
 * Keeps the username and the remember-me flag in a file and the password in the credential store.
 * LocalSaveData::current stands between the two directions: loading decodes the file into it and
 * then fills the caller's login, saving sets it from the login and then encodes it. LoadGame has
 * to come first, because it creates a missing file and SaveGame does nothing until the file
 * exists.
 */
#include "SaveLoad.h"

#include "CredentialStore.h"
#include "LocalSaveData.h"
#include "LoginSaved.h"
#include "NrbfCodec.h"
#include "PersistenceLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcPersistence, "holdem.persistence")

SaveLoad::SaveLoad(QString dataFolder, CredentialStore &credentials)
    : dataFolder_(std::move(dataFolder)), credentials_(credentials)
{
}

QString SaveLoad::filePath() const
{
    return dataFolder_ + QLatin1Char('/') + QLatin1StringView(fileName);
}

bool SaveLoad::writeCurrent()
{
    // Takes its values from the shared copy, so a caller that has new ones must set them there
    // first.
    const LocalSaveData &current = LocalSaveData::current;
    // The writer never puts a password into the file.
    const QByteArray bytes = nrbf::encode({current.Username, QString(), current.isRememberMe});
    // QSaveFile replaces the file only once the new content is complete.
    QSaveFile file(filePath());
    // The steps stop at the first failure. A short write skips the commit, which leaves the
    // previous file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qCWarning(lcPersistence) << "cannot write" << filePath() << ":" << file.errorString();
        return false;
    }
    return true;
}

void SaveLoad::LoadGame(LoginSaved &login)
{
    const QString path = filePath();
    // With no file yet, login keeps the values the caller gave it and the new file is written from
    // the shared copy as it stands.
    if (!QFileInfo::exists(path)) {
        qCDebug(lcPersistence).noquote() << "File Does Not Exist";
        if (!QDir().mkpath(dataFolder_))
            qCWarning(lcPersistence) << "cannot create the data folder" << dataFolder_;
        writeCurrent();
        qCDebug(lcPersistence).noquote() << "Create file from asset of data" + LocalSaveData::current.Username;
        return;
    }

    nrbf::DecodeResult decoded;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        decoded.error = QStringLiteral("cannot open: ") + file.errorString();
    } else if (file.size() > maxFileSize) {
        decoded.error = QStringLiteral("file of %1 bytes is too large").arg(file.size());
    } else {
        // The size was checked above, yet the read has its own bound: a file that grows in between
        // yields at most 1048577 bytes.
        decoded = nrbf::decode(file.read(maxFileSize + 1));
    }
    // An unreadable file counts as an empty one; the next save replaces it.
    const nrbf::SavedLogin record = decoded.record.value_or(nrbf::SavedLogin{});
    if (!decoded.ok())
        qCWarning(lcPersistence).noquote() << "saved login file" << path << "is unreadable, treated as empty:" << decoded.error;

    // Null strings turn into empty text here, so a null password and an empty one take the same
    // path below.
    LocalSaveData::current = {record.Username.value_or(QString()), record.password.value_or(QString()),
                              record.isRememberMe};
    login.Username = LocalSaveData::current.Username;
    login.password = LocalSaveData::current.password;
    login.isRememberMe = LocalSaveData::current.isRememberMe;
    // A password in the file comes from before the protected store; it is
    // used as it is and moves to the store at the next save.
    if (login.password.isEmpty() && login.isRememberMe) {
        login.password = credentials_.read().value_or(QString());
        // An empty answer from the store counts like no answer.
        passwordNotKept_ = login.password.isEmpty();
    }
}

void SaveLoad::SaveGame(const LoginSaved &login)
{
    // Without the file nothing changes, neither the shared copy nor the credential store.
    if (!QFileInfo::exists(filePath()))
        return;
    LocalSaveData::current = {login.Username, QString(), login.isRememberMe};
    if (login.isRememberMe) {
        passwordNotKept_ = !credentials_.write(login.password);
        if (passwordNotKept_)
            qCWarning(lcPersistence) << "credential store unavailable: the password is not remembered";
    } else if (!credentials_.remove()) {
        qCWarning(lcPersistence) << "credential store unavailable: could not forget the password";
    }
    // The file is rewritten even when the credential store failed above, so the username and the
    // flag are still kept.
    writeCurrent();
}
