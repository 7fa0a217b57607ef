/*
 * Holds preferences in a public hash of variants, where setting a key again replaces its earlier
 * value.
 */
#pragma once

#include "PreferenceStore.h"

#include <QHash>
#include <QVariant>

// Test double: preferences in memory, open for inspection.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    bool has(const QString &key) const override { return values.contains(key); }
    int getInt(const QString &key, int fallback = 0) const override
    {
        bool ok = false;
        // Goes through text, so a number stored with setString reads back as well: "42" gives 42.
        // A missing key gives an empty text, the conversion fails and the fallback is returned.
        const int value = values.value(key).toString().toInt(&ok);
        return ok ? value : fallback;
    }
    void setInt(const QString &key, int value) override { values.insert(key, value); }
    QString getString(const QString &key, const QString &fallback = {}) const override
    {
        return values.contains(key) ? values.value(key).toString() : fallback;
    }
    void setString(const QString &key, const QString &value) override { values.insert(key, value); }

    QHash<QString, QVariant> values;
};
