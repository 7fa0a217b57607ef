#pragma once

#include <QString>
#include <cstdint>

// The saved login record of this process: three fields come from the saved
// file at start, the rest from the login answer.
struct LoginSaved {
    QString Username;
    QString password;
    bool isRememberMe = false;
    bool isCash = false;
    QString PlayerId;
    double chips = 0.0;
    std::int32_t SelectedAvatar = 0;
    QString fcmRegistrationToken;
};
