#pragma once

#include <QChar>
#include <QPointF>
#include <QString>
#include <QStringView>
#include <QVector3D>

#include <cstdint>

#include "shell/vocab/Vocab.h"

struct AssetOfGame;
struct Cards;

namespace ui {
class Node;
}

// Card images, name shortening, platform texts and the timed motions of
// interface objects. One object lives with the scene and is reachable as
// Utility::Instance() (set by its constructor, cleared by its destructor);
// everything else is static.
class Utility {
public:
    // `assets`, when given, supplies the card images GetCard reads; it must
    // outlive this object or be replaced with SetAssetOfGame(nullptr).
    explicit Utility(const AssetOfGame *assets = nullptr);
    ~Utility();
    Utility(const Utility &) = delete;
    Utility &operator=(const Utility &) = delete;

    static Utility *Instance();

    void SetAssetOfGame(const AssetOfGame *assets);
    const AssetOfGame *assetOfGame() const { return assets_; }

    // Card code to sprite key: "BC" gives the back, "AS" index 12 of the
    // spades, "2H" index 0 of the hearts; anything that is not a card code
    // gives the empty key (no image). Reads the image sets of the live
    // instance's AssetOfGame, or the standard keys when there is none.
    static QString GetCard(QStringView code);
    // Rank character to 0…12 ("A" 12 … "2" 0), -1 for any other character.
    static std::int32_t GetCardRank(QChar rank);
    // Names of at most 8 characters unchanged; longer ones cut to their first
    // 8 characters and "..". Characters are what the player sees (grapheme
    // clusters), so an accent or an emoji is never split.
    static QString GetShortenName(const QString &name);
    static QString GetOSName();
    static QString GetApplicationVersion();
    static QString GetApplicationVersionWithOS();

    // "tournament" → Touranment, "sng" → sng, any other text → cash.
    static GameType GetGameFormatFromString(QStringView text);
    // Label of a PokerPlayerAction number; empty for numbers without a name.
    static QString GetActionName(std::int32_t action);

    // Timed motions of interface objects (defined with the motion machinery).
    static void MoveObject(ui::Node *object, QPointF from, QPointF to, double time);
    static void MoveObject(ui::Node *object, QPointF to, double time);
    static void RotateObject(ui::Node *object, QVector3D fromRotation, QVector3D toRotation, double time);

private:
    const Cards &cards() const;

    const AssetOfGame *assets_ = nullptr;
};
