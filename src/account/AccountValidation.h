#pragma once

#include <QString>

// The local checks of the login, registration and recovery screens. Each
// returns the message of the first failed check, or the empty text when the
// input passes.
namespace AccountValidation {

// The whole text matches ^([\w\.\-]+)@([\w\-]+)((\.(\w){2,3})+)$ (ASCII word
// characters; a trailing line break does not pass).
bool IsEmail(const QString &text);

QString LoginError(const QString &username, const QString &password);

QString RegisterError(const QString &name, const QString &username, const QString &phone, const QString &email,
                      const QString &password, const QString &confirmPassword);

} // namespace AccountValidation
