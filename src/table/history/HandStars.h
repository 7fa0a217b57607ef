#pragma once

#include <QObject>
#include <QString>

#include <set>

// The hands a player starred, kept in the client's data folder, one file per
// account (`starred-hands/<account>.json`). A file that cannot be read is set
// aside (renamed with ".unreadable") with a log line rather than overwritten.
class HandStars : public QObject {
    Q_OBJECT

public:
    // Most stars an account keeps; the oldest go first past it.
    static constexpr std::size_t MaxStars = 5000;
    static constexpr qsizetype MaxGameIdLength = 128;

    explicit HandStars(QString dataFolder, QObject *parent = nullptr);

    // The account whose stars are read and written (its player id); empty:
    // none, nothing is starred and nothing can be.
    void SetAccount(const QString &playerId);
    QString account() const { return account_; }
    bool IsStarred(const QString &gameId) const;
    // False when the star could not be kept (no account, a bad id, the file
    // not written); the set is then unchanged.
    bool SetStarred(const QString &gameId, bool starred);
    std::size_t count() const { return order_.size(); }
    QString filePath() const;

signals:
    void starsChanged();

private:
    void load();
    bool save(const std::vector<QString> &order) const;

    QString folder_;
    QString account_;
    std::vector<QString> order_; // oldest first
    std::set<QString> starred_;
};
