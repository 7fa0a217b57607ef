/*
 * Checks what the player typed before anything is sent, returning the text to show for the first
 * failed check. The order of the tests therefore decides which message appears when several inputs
 * are wrong. An empty result means everything passed. Nothing is trimmed, so a single space counts
 * as filled in.
 */
#include "AccountValidation.h"

#include <QRegularExpression>

#include "AccountMessages.h"

namespace AccountValidation {

bool IsEmail(const QString &text)
{
    // Built once; anchoredPattern makes "$" mean the very end of the text.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(R"(^([\w\.\-]+)@([\w\-]+)((\.(\w){2,3})+)$)")));
    // Each dot group after the host takes two or three word characters: ".co.uk" matches as two
    // groups, ".c" is too short.
    return pattern.match(text).hasMatch();
}

QString LoginError(const QString &username, const QString &password)
{
    using M = Constants::Messages::Login;
    if (username.isEmpty())
        return M::UsernameEmpty;
    if (password.isEmpty())
        return M::PasswordEmpty;
    if (password.size() < Constants::Messages::PasswordLength)
        return M::PasswordTooShort;
    return {};
}

QString RegisterError(const QString &name, const QString &username, const QString &phone, const QString &email,
                      const QString &password, const QString &confirmPassword)
{
    using M = Constants::Messages::Register;
    if (name.isEmpty())
        return M::NameEmpty;
    if (username.isEmpty())
        return M::UsernameEmpty;
    if (phone.isEmpty())
        return M::MobileEmpty;
    // Length is the whole test here: nine characters are refused, ten pass, whether or not they
    // are digits.
    if (phone.size() < Constants::Messages::MobileMinimumLength)
        return M::MobileInvalid;
    if (!IsEmail(email))
        return M::EmailInvalid;
    if (password.isEmpty())
        return M::PasswordEmpty;
    if (password.size() < Constants::Messages::PasswordLength)
        return M::PasswordTooShort;
    if (confirmPassword.isEmpty())
        return M::ConfirmPasswordEmpty;
    if (password != confirmPassword)
        return M::PasswordNotMatched;
    return {};
}

} // namespace AccountValidation
