#pragma once

#include <QString>

// The fixed texts and checks of the cashier screens.
namespace CashierTexts {
inline const QString NameEmpty = QStringLiteral("Name is empty.");
inline const QString LastNameEmpty = QStringLiteral("Last name is empty.");
inline const QString MobileInvalid = QStringLiteral("Mobile is invalid.");
inline const QString EmailInvalid = QStringLiteral("Email is invalid.");
inline const QString ManualAmountEmpty = QStringLiteral("Invalid Manual Amount add");
inline const QString ChipsAmountEmpty = QStringLiteral("Chips amount is empty.");
inline const QString ChipsNotPositive = QStringLiteral("Chips amount should greater than 0");
inline const QString UsernameEmpty = QStringLiteral("Username is empty.");
inline const QString PasswordTooShort = QStringLiteral("Password must be at least 6 characters.");
inline const QString TransferToYourself = QStringLiteral("You can not transfer chips to yourself.");
inline constexpr double MessageSeconds = 1.3;
} // namespace CashierTexts

namespace CashierValidation {
// Ten digits in a row anywhere in the text, optionally after a plus sign.
bool IsPhone(const QString &text);
// The whole text is an e-mail address whose dotted endings have two or three word characters.
bool IsEmail(const QString &text);
// The deposit form's first failing check, or the empty text; `manual` adds the amount check.
QString DepositProblem(const QString &firstName, const QString &lastName, const QString &phone, const QString &email,
                       bool manual, const QString &manualAmount);
// The transfer form's first failing check, or the empty text; `chips` gets the amount when it passes.
QString TransferProblem(const QString &receiver, const QString &amount, const QString &password,
                        const QString &ownUsername, double &chips);
} // namespace CashierValidation
