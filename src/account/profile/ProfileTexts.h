#pragma once

#include <QString>

// The fixed texts of the profile and its change panels.
namespace ProfileTexts {
inline const QString PasswordEmpty = QStringLiteral("Password is empty.");
inline const QString NewPasswordEmpty = QStringLiteral("New password is empty.");
inline const QString ConfirmPasswordEmpty = QStringLiteral("Confirm password is empty.");
inline const QString PasswordTooShort = QStringLiteral("Password must be at least 6 characters.");
inline const QString UsernameEmpty = QStringLiteral("Username is empty.");
inline const QString BalancePrefix = QStringLiteral("Balance : ");
inline constexpr int MinimumPasswordLength = 6;
} // namespace ProfileTexts
