/*
 * Checks what the player typed on the deposit and transfer forms. Each form check runs in a fixed
 * order and returns at the first failure, so the player sees one problem at a time and an empty
 * text means the form passed.
 */
#include "CashierTexts.h"

#include <QRegularExpression>

#include <cmath>

namespace CashierValidation {

bool IsPhone(const QString &text)
{
    // Not anchored, so "+441234567890" passes on its first ten digits, while "123-456-7890" fails
    // because its longest run is four.
    static const QRegularExpression pattern(QStringLiteral("\\+?[0-9]{10}"));
    return pattern.match(text).hasMatch();
}

bool IsEmail(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^([\\w\\.\\-]+)@([\\w\\-]+)((\\.(\\w){2,3})+)$"));
    return pattern.match(text).hasMatch();
}

QString DepositProblem(const QString &firstName, const QString &lastName, const QString &phone, const QString &email,
                       bool manual, const QString &manualAmount)
{
    using namespace CashierTexts;
    if (firstName.isEmpty())
        return NameEmpty;
    if (lastName.isEmpty())
        return LastNameEmpty;
    if (!IsPhone(phone))
        return MobileInvalid;
    if (!IsEmail(email))
        return EmailInvalid;
    if (manual && manualAmount.isEmpty())
        return ManualAmountEmpty;
    return {};
}

QString TransferProblem(const QString &receiver, const QString &amount, const QString &password,
                        const QString &ownUsername, double &chips)
{
    using namespace CashierTexts;
    if (receiver.isEmpty())
        return UsernameEmpty;
    if (amount.isEmpty())
        return ChipsAmountEmpty;
    // A text that is not a finite number is no amount greater than 0 either.
    bool ok = false;
    const double value = amount.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0.0)
        return ChipsNotPositive;
    if (password.size() < 6)
        return PasswordTooShort;
    if (receiver == ownUsername)
        return TransferToYourself;
    // Written only after the last check, so on a failure the caller's value stays untouched.
    chips = value;
    return {};
}

} // namespace CashierValidation
