#pragma once

#include <QString>

// The preference keys kept by the client, spelt as stored.
namespace PreferenceKeys {
inline const QString Sound = QStringLiteral("Sound");
inline const QString Vibration = QStringLiteral("Vibration");
inline const QString PushNotification = QStringLiteral("PushNotification");
// Off unless set: the four-colour card deck at the table.
inline const QString FourColourDeck = QStringLiteral("FourColourDeck");
// The size of every text, in percent of the laid-out size (100 unless set).
inline const QString TextSize = QStringLiteral("TextSize");
// On unless set to 0: all-in asks for a held press or a second tap.
inline const QString AllInHold = QStringLiteral("AllInHold");
// On unless set to 0: several tables at once, for accounts that may.
inline const QString MultipleTables = QStringLiteral("MultipleTables");
// On unless set to 0: with two tables or more, the table screen goes to the
// table where the player's turn ends soonest.
inline const QString GoToTableThatNeedsMe = QStringLiteral("GoToTableThatNeedsMe");
inline const QString CUSTOM_URL = QStringLiteral("CUSTOM_URL");
} // namespace PreferenceKeys

// The platform's key-value preferences: integers for the switches, text for
// the custom server address.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual bool has(const QString &key) const = 0;
    // The stored integer, or fallback when the key is missing or not an integer.
    virtual int getInt(const QString &key, int fallback = 0) const = 0;
    virtual void setInt(const QString &key, int value) = 0;
    // The stored text, or fallback when the key is missing.
    virtual QString getString(const QString &key, const QString &fallback = {}) const = 0;
    virtual void setString(const QString &key, const QString &value) = 0;
};
