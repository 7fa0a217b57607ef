/*
 * Keeps the starred game ids of one account in memory and in a JSON file. SetAccount picks the
 * account and reads its file; SetStarred builds a changed list, saves it, and takes it over only
 * once it is on disk. The ids are held twice, order_ for their age and starred_ for lookup, and
 * both must hold the same ids. Listeners hear starsChanged after a switch of account or a saved
 * change.
 */
#include "HandStars.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#include "HandExport.h"
#include "HistoryAnswers.h"
#include "net/RecordCodec.h"

HandStars::HandStars(QString dataFolder, QObject *parent) : QObject(parent), folder_(std::move(dataFolder)) {}

QString HandStars::filePath() const
{
    if (account_.isEmpty() || folder_.isEmpty())
        return QString();
    return folder_ + QStringLiteral("/starred-hands/") + history::SafeFileStem(account_) + QStringLiteral(".json");
}

void HandStars::SetAccount(const QString &playerId)
{
    if (playerId == account_)
        return;
    account_ = playerId;
    load();
    emit starsChanged();
}

void HandStars::load()
{
    // Cleared before any early return, so an account without a file does not show the stars of the
    // one before.
    order_.clear();
    starred_.clear();
    const QString path = filePath();
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcHandHistory) << "the starred hands could not be opened:" << file.errorString();
        return;
    }
    // The read stops at 4 MiB. A full list of 5000 ids with 128 plain characters each is about
    // 640,000 bytes plus punctuation, well within it.
    const QByteArray bytes = file.read(4 * 1024 * 1024);
    file.close();
    net::Decoded<net::Json> json = net::ParseJsonText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    bool readable = json && json.value().is_object() && json.value().contains("starred") &&
                    json.value()["starred"].is_array();
    if (readable) {
        for (const net::Json &id : json.value()["starred"]) {
            // One entry that is not a string rejects the whole file, while an empty, overlong or
            // repeated id is just skipped.
            if (!id.is_string()) {
                readable = false;
                break;
            }
            const QString gameId = QString::fromStdString(id.get<std::string>());
            if (!gameId.isEmpty() && gameId.size() <= MaxGameIdLength && starred_.insert(gameId).second)
                order_.push_back(gameId);
        }
    }
    if (!readable) {
        // Kept for whoever wants to look at it; the stars start afresh.
        const QString aside = path + QStringLiteral(".unreadable");
        // QFile::rename does not replace an existing file, so an earlier set-aside copy has to go
        // first.
        QFile::remove(aside);
        QFile::rename(path, aside);
        qCWarning(lcHandHistory) << "the starred hands file could not be read; set aside as" << aside;
        // The loop may have taken some ids before it met the bad entry.
        order_.clear();
        starred_.clear();
    }
}

// Takes the list to write as an argument, so a failure leaves order_ and starred_ as they were.
bool HandStars::save(const std::vector<QString> &order) const
{
    const QString path = filePath();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    net::Json list = net::Json::array();
    for (const QString &id : order)
        list.push_back(id.toStdString());
    const net::Json json = {{"version", 1}, {"starred", list}};
    // QSaveFile replaces the old file only on commit, which also reports an earlier failed write.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const std::string text = json.dump(1);
    file.write(text.data(), qint64(text.size()));
    if (!file.commit()) {
        qCWarning(lcHandHistory) << "the starred hands could not be written:" << file.errorString();
        return false;
    }
    return true;
}

bool HandStars::IsStarred(const QString &gameId) const
{
    return starred_.contains(gameId);
}

bool HandStars::SetStarred(const QString &gameId, bool starred)
{
    if (account_.isEmpty() || gameId.isEmpty() || gameId.size() > MaxGameIdLength)
        return false;
    if (IsStarred(gameId) == starred)
        return true;
    std::vector<QString> order = order_;
    if (starred) {
        order.push_back(gameId);
        // The 5001st star pushes out the id at the front, the oldest.
        if (order.size() > MaxStars)
            order.erase(order.begin());
    } else {
        order.erase(std::remove(order.begin(), order.end(), gameId), order.end());
    }
    if (!save(order))
        return false;
    order_ = std::move(order);
    // Rebuilt from the list, because the limit may have dropped an id other than gameId.
    starred_ = std::set<QString>(order_.begin(), order_.end());
    emit starsChanged();
    return true;
}
