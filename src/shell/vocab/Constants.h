#pragma once

#include <QString>

namespace Constants {

// The table, hand and tournament the player is looking at. Process-wide and
// never saved: the screens that open or switch tables write it and the
// request builders read it instead of taking arguments. All start empty.
struct Poker {
    static inline QString TableId;      // sent as "roomId" by every table request
    static inline QString roomId;       // set with TableId from the room subscription
    static inline QString TableNumber;  // display number of the current table
    static inline QString GameId;       // hand in play
    static inline QString GameNumber;   // display number of the hand in play
    static inline QString TournamentId; // tournament whose details are open

    // Hiding the table screen forgets the table and the hand; the tournament
    // being viewed (and roomId, which only the extra-time request reads) stay.
    static void ClearTableContext();

    static constexpr double FoldCanvasAlpha = 0.4;            // opacity of an away seat
    static constexpr double PlayeractionDisplayTime = 1.5;    // seconds an action label stays
    static constexpr double RefreshTableInterval = 15.0;      // seconds between lobby list refreshes
    static constexpr double RefreshRegistredTableInterval = 2.0; // seconds between running-game refreshes
};

// Default captions of the message and confirmation panels.
struct MessageTitle {
    static inline const QString DefaultAffirmativeButtonTitle = QStringLiteral("Yes");
    static inline const QString DefaultNegativeButtonTitle = QStringLiteral("No");
    static inline const QString DefaultOkButtonTitle = QStringLiteral("OK");
};

} // namespace Constants
