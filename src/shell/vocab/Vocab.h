#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

// X11's Xlib.h defines a macro `None`, which would turn PlayerStatus::None
// into nonsense in any file that includes both. The macro is set aside while
// the enumerations are declared and restored afterwards, so this header works
// whichever order the includes come in. A file that includes X11 and needs the
// member writes it as PlayerStatus{0} or undefines the macro itself.
#pragma push_macro("None")
#undef None

// The fixed vocabulary shared with the server. The numbers travel on the wire
// and are compared in code, so every member carries its number explicitly.
// QML reads them as Vocab.<Enumeration>.<Member>, e.g. Vocab.PlayerStatus.Fold.
namespace Vocab {
Q_NAMESPACE
QML_ELEMENT

enum class PokerCardSuit : std::int32_t { S = 0, D = 1, C = 2, H = 3 };
Q_ENUM_NS(PokerCardSuit)

// Index of a card face within its suit.
enum class PokerCardRank : std::int32_t {
    two = 0, three = 1, four = 2, five = 3, six = 4, seven = 5, eight = 6,
    nine = 7, ten = 8, jack = 9, queen = 10, king = 11, ace = 12
};
Q_ENUM_NS(PokerCardRank)

enum class PokerGameRound : std::int32_t { Preflop = 0, Flop = 1, Turn = 2, River = 3, Showdown = 4 };
Q_ENUM_NS(PokerGameRound)

// The `action` number of a player action. 5 is not used by the server.
enum class PokerPlayerAction : std::int32_t {
    SmallBlind = 0, BigBlind = 1, Check = 2, Bet = 3, Call = 4, Fold = 6, Timeout = 7, Allin = 8
};
Q_ENUM_NS(PokerPlayerAction)

enum class PlayerStatus : std::int32_t {
    None = 0, Subscribed = 1, Waiting = 2, Playing = 3, Fold = 4, Allin = 5, Ideal = 6
};
Q_ENUM_NS(PlayerStatus)

// Game family. `Touranment` is the name the rest of the system uses.
enum class GameType : std::int32_t { cash = 0, sng = 1, Touranment = 2 };
Q_ENUM_NS(GameType)

enum class GameSpeed : std::int32_t { regular = 0, turbo = 1, hyper_turbo = 2 };
Q_ENUM_NS(GameSpeed)

enum class LimitType : std::int32_t { All = 0, Limit = 1, No_Limit = 2, Pot_Limit = 3 };
Q_ENUM_NS(LimitType)

// A room's `pokerGameType` text is compared with these names.
enum class PokerGameType : std::int32_t { texas = 0, omaha = 1 };
Q_ENUM_NS(PokerGameType)

// Which currency the client shows; `count` means none of the two.
enum class CurrencyType : std::int32_t { cash = 0, coin = 1, count = 2 };
Q_ENUM_NS(CurrencyType)

// Which server endpoint the client connects to.
enum class SERVER : std::int32_t {
    CLIENTLIVE = 0, LIVE = 1, DevLocal1 = 2, DevLocal2 = 3, DevLocal3 = 4, DevLocal4 = 5, Custom = 6
};
Q_ENUM_NS(SERVER)

} // namespace Vocab

#pragma pop_macro("None")

// The rest of the code names the enumerations without the namespace.
using Vocab::CurrencyType;
using Vocab::GameSpeed;
using Vocab::GameType;
using Vocab::LimitType;
using Vocab::PlayerStatus;
using Vocab::PokerCardRank;
using Vocab::PokerCardSuit;
using Vocab::PokerGameRound;
using Vocab::PokerGameType;
using Vocab::PokerPlayerAction;
using Vocab::SERVER;
