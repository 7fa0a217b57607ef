#pragma once

#include "PreferenceStore.h"

#include <QSettings>

// Preferences in QSettings: the application's native settings, or an INI
// file at a given path (tests use one in a temporary folder).
class SettingsPreferenceStore final : public PreferenceStore {
public:
    SettingsPreferenceStore();
    explicit SettingsPreferenceStore(const QString &iniPath);

    bool has(const QString &key) const override;
    int getInt(const QString &key, int fallback = 0) const override;
    void setInt(const QString &key, int value) override;
    QString getString(const QString &key, const QString &fallback = {}) const override;
    void setString(const QString &key, const QString &value) override;

    // Writes pending changes to permanent storage now.
    void sync();

private:
    QSettings settings_;
};
