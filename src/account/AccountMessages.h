#pragma once

#include <QString>

// The fixed texts of the login, registration and recovery screens.
namespace Constants::Messages {

struct Login {
    static inline const QString UsernameEmpty = QStringLiteral("Username is empty.");
    static inline const QString PasswordEmpty = QStringLiteral("Password is empty.");
    static inline const QString PasswordTooShort = QStringLiteral("Password must be at least 6 characters.");

    // The two refusals of "LoginPlayer" that the login screen answers itself.
    static inline const QString UpdateAppAnswer = QStringLiteral("updateApp");
    static inline const QString AlreadyLoginAnswer = QStringLiteral("alreadyLogin");

    static inline const QString UpdateApp = QStringLiteral("Please update the game from app store");
    static inline const QString UpdateButton = QStringLiteral("Update");
    static inline const QString ExitGameButton = QStringLiteral("Exit Game");
    static inline const QString AlreadyLogin =
        QStringLiteral("Same player is already logged in from another device, are you sure you want to login?");
    static inline const QString LoginButton = QStringLiteral("Login");
    static inline const QString CancelButton = QStringLiteral("Cancel");
    // Shown when the store address of "updateApp" is not a web page, or the
    // device would not open it.
    static inline const QString StoreUnavailable =
        QStringLiteral("The store page could not be opened. Please update the game from your app store.");
};

struct Register {
    static inline const QString NameEmpty = QStringLiteral("Name is empty.");
    static inline const QString UsernameEmpty = Login::UsernameEmpty;
    static inline const QString MobileEmpty = QStringLiteral("Mobile is empty.");
    static inline const QString MobileInvalid = QStringLiteral("Mobile is invalid.");
    static inline const QString EmailInvalid = QStringLiteral("Email is invalid.");
    static inline const QString PasswordEmpty = Login::PasswordEmpty;
    static inline const QString PasswordTooShort = Login::PasswordTooShort;
    static inline const QString ConfirmPasswordEmpty = QStringLiteral("Confirm password is empty.");
    static inline const QString PasswordNotMatched = QStringLiteral("Password not matched.");
};

// The shortest password either screen accepts.
inline constexpr int PasswordLength = 6;
// The shortest phone number the registration accepts.
inline constexpr int MobileMinimumLength = 10;
// Seconds an inline registration or recovery error stays.
inline constexpr double ErrorDisplaySeconds = 1.3;

} // namespace Constants::Messages
