/*
 * Maps the preference interface onto one QSettings object, chosen by the constructor.
 */
#include "SettingsPreferenceStore.h"

SettingsPreferenceStore::SettingsPreferenceStore() = default;

SettingsPreferenceStore::SettingsPreferenceStore(const QString &iniPath) : settings_(iniPath, QSettings::IniFormat) {}

bool SettingsPreferenceStore::has(const QString &key) const
{
    return settings_.contains(key);
}

int SettingsPreferenceStore::getInt(const QString &key, int fallback) const
{
    // A missing key reads as empty text, which fails the conversion just as "abc" does, so both
    // give the fallback, while "12" gives 12.
    bool ok = false;
    // INI files give text back; a value that is not an integer counts as missing.
    const int value = settings_.value(key).toString().toInt(&ok);
    return ok ? value : fallback;
}

void SettingsPreferenceStore::setInt(const QString &key, int value)
{
    settings_.setValue(key, value);
}

QString SettingsPreferenceStore::getString(const QString &key, const QString &fallback) const
{
    // The key is tested rather than the text, so a stored empty text is returned as it is and not
    // replaced by the fallback.
    return settings_.contains(key) ? settings_.value(key).toString() : fallback;
}

void SettingsPreferenceStore::setString(const QString &key, const QString &value)
{
    settings_.setValue(key, value);
}

void SettingsPreferenceStore::sync()
{
    settings_.sync();
}
