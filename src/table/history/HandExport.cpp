/*
 * Writes one hand as line-based text, reads such text back into a hand record, and also offers the
 * hand as JSON and a short stem for file names. The text consists of "key: value" lines with
 * fields joined by " | "; board cards and actions stand under the Street line they belong to. The
 * reader goes through the lines once, remembering the latest street for the Board and Action lines
 * that follow, and stops at the first bad line with its number. Both directions share the
 * separator, the street names and paired helpers for escapes, cards and amounts, so a change of
 * format has to be made on both sides.
 */
#include "HandExport.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QStringList>

#include <map>

#include "net/Packet.h"
#include "net/RecordCodec.h"
#include "shell/format/MyExtension.h"

namespace history {
namespace {

using GameHistory = FullGameHistoryResult::GameHistory;

const QString FieldSeparator = QStringLiteral(" | ");
// Stands for an absent stack or bet, which keeps a player without known chips apart from one with
// 0. The reader compares it only with amount fields, so a player may be called "-".
const QString NoValue = QStringLiteral("-");
// The order matters: boardOf and the parser pick the flop, turn and river by the indices 1, 2 and
// 3, and streetOrder writes the streets in this sequence.
const std::array<QString, 5> KnownStreets = {QStringLiteral("Preflop"), QStringLiteral("Flop"), QStringLiteral("Turn"),
                                             QStringLiteral("River"), QStringLiteral("ShowDown")};

// Backslash escapes for the characters that separate fields and lines.
QString escaped(const QString &text, bool spaces = false)
{
    // The backslash is escaped as well, so a name holding a real backslash followed by n does not
    // come back as a line break. Spaces are escaped only on request, for card codes, where a space
    // separates one card from the next.
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'|')
            out += QStringLiteral("\\|");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (spaces && c == u' ')
            out += QStringLiteral("\\s");
        else
            out += c;
    }
    return out;
}

// Reverses escaped, accepting \s whether or not spaces were escaped. A backslash at the very end
// or before an unlisted character gives nullopt, which the parser reports as an error.
std::optional<QString> unescaped(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i].unicode()) {
        case u'\\': out += u'\\'; break;
        case u'|': out += u'|'; break;
        case u'n': out += u'\n'; break;
        case u'r': out += u'\r'; break;
        case u's': out += u' '; break;
        default: return std::nullopt;
        }
    }
    return out;
}

// Splits at `separator` where it is not escaped; the parts stay escaped.
QStringList splitEscaped(const QString &text, const QString &separator)
{
    QStringList parts;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape pair is copied whole, so its second character cannot begin a separator: "A \|
        // B | 7" splits into "A \| B" and "7". A lone backslash at the end falls through and is
        // left for unescaped to refuse.
        if (text[i] == u'\\' && i + 1 < text.size()) {
            current += text[i];
            current += text[++i];
            continue;
        }
        if (QStringView(text).mid(i).startsWith(separator)) {
            parts.append(current);
            current.clear();
            // The loop adds one more itself, so " | " with its three characters advances by two
            // here.
            i += separator.size() - 1;
            continue;
        }
        current += text[i];
    }
    // The last part is added even when empty, so n separators give n + 1 parts and an empty text
    // gives one. The field counts in the parser rely on this.
    parts.append(current);
    return parts;
}

QString cardsText(const std::vector<QString> &cards)
{
    QStringList codes;
    for (const QString &code : cards)
        codes.append(escaped(code, true));
    return codes.join(u' ');
}

std::optional<std::vector<QString>> readCards(const QString &field)
{
    std::vector<QString> cards;
    // Without this check the split would return one empty part, and a player with no cards shown
    // would be refused below.
    if (field.isEmpty())
        return cards;
    for (const QString &part : splitEscaped(field, QStringLiteral(" "))) {
        std::optional<QString> code = unescaped(part);
        // An empty part comes from two spaces in a row or a space at either end, and makes the
        // whole field invalid.
        if (!code || code->isEmpty())
            return std::nullopt;
        cards.push_back(*code);
    }
    return cards;
}

QString amountText(double amount)
{
    return MyExtension::ConvertToCommaSeparatedValue(amount);
}

std::optional<double> readAmount(const QString &field)
{
    QString digits = field;
    // Drops the grouping commas before the conversion, so "1,250" is read as 1250.
    digits.remove(u',');
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Gives the label for people and the raw code in brackets, as in "Bet [3]". The parser takes only
// the code back, so labels can be reworded without changing what is read.
QString actionField(const QString &playerAction, const QString &label)
{
    return escaped(label) + QStringLiteral(" [") + escaped(playerAction) + u']';
}

QString actionLabel(const QString &playerAction)
{
    // The text "null" is kept as its own label, giving "null [null]".
    if (playerAction == QStringLiteral("null"))
        return playerAction;
    bool ok = false;
    const int number = playerAction.toInt(&ok);
    // Code 5 has no entry, so it is labelled "?" like any other unlisted number or a text that is
    // no number; its code still stands in the brackets.
    static const std::map<int, QString> names = {
        {0, QStringLiteral("Small Blind")}, {1, QStringLiteral("Big Blind")}, {2, QStringLiteral("Check")},
        {3, QStringLiteral("Bet")},         {4, QStringLiteral("Call")},      {6, QStringLiteral("Fold")},
        {7, QStringLiteral("Timeout")},     {8, QStringLiteral("All-in")},
    };
    if (!ok)
        return QStringLiteral("?");
    const auto name = names.find(number);
    return name == names.end() ? QStringLiteral("?") : name->second;
}

// The streets in the order the text writes them: the five known ones, then
// any other `gameRound` in the order it first appears.
std::vector<QString> streetOrder(const GameHistory &hand)
{
    // The search covers the names added so far, so an unknown street is listed once however many
    // events carry it. Events of Preflop, "Extra", Flop, "Extra" give the five known streets and
    // then "Extra".
    std::vector<QString> order(KnownStreets.begin(), KnownStreets.end());
    for (const auto &event : hand.handsEvents)
        if (std::find(order.begin(), order.end(), event.gameRound) == order.end())
            order.push_back(event.gameRound);
    return order;
}

// Points into `hand`, so the result is valid only as long as that record. Null means the street
// has no board at all, unlike an empty vector, where no cards came.
const std::vector<QString> *boardOf(const GameHistory &hand, const QString &street)
{
    if (street == KnownStreets[1])
        return &hand.tableCards.Flop;
    if (street == KnownStreets[2])
        return &hand.tableCards.Turn;
    if (street == KnownStreets[3])
        return &hand.tableCards.River;
    return nullptr;
}

} // namespace

QString HandExportText(const GameHistory &hand)
{
    QStringList lines;
    lines << ExportFirstLine;
    lines << QStringLiteral("Game: ") + escaped(hand.gameName);
    lines << QStringLiteral("Stakes: ") + escaped(hand.stack);
    lines << QStringLiteral("Hand: ") + escaped(hand.gameId);
    lines << QStringLiteral("Started: ") + escaped(hand.dataTime);
    for (const auto &player : hand.players)
        lines << QStringLiteral("Seat: ") +
                     QStringList{escaped(player.playerName), player.chips ? amountText(*player.chips) : NoValue,
                                 cardsText(player.cards), escaped(player.id)}
                         .join(FieldSeparator);
    for (const QString &street : streetOrder(hand)) {
        const std::vector<QString> *board = boardOf(hand, street);
        const bool hasActions = std::any_of(hand.handsEvents.begin(), hand.handsEvents.end(),
                                            [&](const auto &event) { return event.gameRound == street; });
        // A street is written if it has actions or cards. A flop dealt with nobody acting still
        // gets its Street and Board lines, while a river that was never reached is left out.
        if (!hasActions && (!board || board->empty()))
            continue;
        lines << QStringLiteral("Street: ") + escaped(street);
        if (board && !board->empty())
            lines << QStringLiteral("Board: ") + cardsText(*board);
        // Goes over all events for each street, so actions are grouped by street and keep their
        // order within it.
        for (const auto &event : hand.handsEvents) {
            if (event.gameRound != street)
                continue;
            lines << QStringLiteral("Action: ") +
                         QStringList{escaped(event.playerName), actionField(event.playerAction, actionLabel(event.playerAction)),
                                     event.betAmount > 0 ? amountText(event.betAmount) : NoValue, cardsText(event.cards),
                                     escaped(event.id)}
                             .join(FieldSeparator);
        }
    }
    for (const auto &winner : hand.winners)
        lines << QStringLiteral("Winner: ") +
                     QStringList{escaped(winner.playerName), amountText(winner.winningAmount),
                                 cardsText(winner.winningHands), escaped(winner.id)}
                         .join(FieldSeparator);
    // Marks the text as complete; the parser refuses a text without it, which catches a copy that
    // was cut short.
    lines << QStringLiteral("End");
    return lines.join(u'\n') + u'\n';
}

net::Decoded<GameHistory> ParseHandExportText(const QString &text)
{
    using Result = net::Decoded<GameHistory>;
    const QStringList lines = text.split(u'\n');
    // Trimming lets the first line match even when it ends in a carriage return.
    if (lines.isEmpty() || lines.first().trimmed() != ExportFirstLine)
        return Result::failure(QStringLiteral("not a hand export (the first line is not \"%1\")").arg(ExportFirstLine));
    GameHistory hand;
    QString street;
    bool ended = false;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        QString line = lines[n];
        // Only the carriage return of a Windows line end is cut. Trimming the line would also take
        // the last space of a separator standing before an empty final field, and the field count
        // would be wrong. A carriage return inside a value is written as \r, so none is lost here.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const auto fail = [n](const QString &why) {
            return Result::failure(QStringLiteral("line %1: %2").arg(n + 1).arg(why));
        };
        // Empty lines were skipped above, so blank lines may follow "End" but no other text.
        if (ended)
            return fail(QStringLiteral("text after \"End\""));
        if (line == QStringLiteral("End")) {
            ended = true;
            continue;
        }
        // The first ": " ends the key, so a value may contain one itself: "Game: Omaha: six seats"
        // gives the key "Game" and the value "Omaha: six seats". A line without it is all key,
        // with an empty value.
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        const QString key = colon < 0 ? line : line.left(colon);
        const QString value = colon < 0 ? QString() : line.mid(colon + 2);
        const QStringList fields = splitEscaped(value, FieldSeparator);
        const auto textOf = [](const QString &field) { return unescaped(field); };
        if (key == QStringLiteral("Game") || key == QStringLiteral("Stakes") || key == QStringLiteral("Hand") ||
            key == QStringLiteral("Started") || key == QStringLiteral("Street")) {
            // These values are a single field and are unescaped whole, without using the split
            // parts. A repeated key overwrites the earlier value, and a new Street changes where
            // the next Board and Action lines go.
            std::optional<QString> v = textOf(value);
            if (!v)
                return fail(QStringLiteral("a bad escape"));
            if (key == QStringLiteral("Game"))
                hand.gameName = *v;
            else if (key == QStringLiteral("Stakes"))
                hand.stack = *v;
            else if (key == QStringLiteral("Hand"))
                hand.gameId = *v;
            else if (key == QStringLiteral("Started"))
                hand.dataTime = *v;
            else
                street = *v;
        } else if (key == QStringLiteral("Seat")) {
            if (fields.size() != 4)
                return fail(QStringLiteral("a seat has four fields"));
            FullGameHistoryResult::Player player;
            std::optional<QString> name = textOf(fields[0]), id = textOf(fields[3]);
            std::optional<std::vector<QString>> cards = readCards(fields[2]);
            if (!name || !id || !cards)
                return fail(QStringLiteral("a bad seat"));
            player.playerName = *name;
            player.id = *id;
            player.cards = *cards;
            // With "-" the chips stay unset; any other text has to be a number.
            if (fields[1] != NoValue) {
                player.chips = readAmount(fields[1]);
                if (!player.chips)
                    return fail(QStringLiteral("a bad stack"));
            }
            hand.players.push_back(std::move(player));
        } else if (key == QStringLiteral("Board")) {
            std::optional<std::vector<QString>> cards = readCards(value);
            // Stays null under a street without a board or before the first Street line, and the
            // line is then refused.
            std::vector<QString> *board = nullptr;
            if (street == KnownStreets[1])
                board = &hand.tableCards.Flop;
            else if (street == KnownStreets[2])
                board = &hand.tableCards.Turn;
            else if (street == KnownStreets[3])
                board = &hand.tableCards.River;
            if (!cards || !board)
                return fail(QStringLiteral("a board outside the flop, turn and river"));
            *board = *cards;
        } else if (key == QStringLiteral("Action")) {
            if (fields.size() != 5)
                return fail(QStringLiteral("an action has five fields"));
            // Separates the label from the code in brackets, so "Call [4]" gives "4" as the second
            // capture. The match runs on the still escaped field and the code is unescaped
            // afterwards.
            static const QRegularExpression coded(QStringLiteral("^(.*) \\[(.*)\\]$"));
            const QRegularExpressionMatch match = coded.match(fields[1]);
            FullGameHistoryResult::HandsEvent event;
            std::optional<QString> name = textOf(fields[0]), id = textOf(fields[4]);
            std::optional<QString> code = match.hasMatch() ? textOf(match.captured(2)) : std::nullopt;
            std::optional<std::vector<QString>> cards = readCards(fields[3]);
            if (!name || !id || !code || !cards)
                return fail(QStringLiteral("a bad action"));
            event.playerName = *name;
            event.id = *id;
            event.playerAction = *code;
            event.cards = *cards;
            // An action line does not name its street; it takes that of the last Street line, or
            // an empty text if there was none.
            event.gameRound = street;
            // The writer puts "-" for a bet of zero or less, so here betAmount keeps the record's
            // initial value.
            if (fields[2] != NoValue) {
                std::optional<double> amount = readAmount(fields[2]);
                if (!amount)
                    return fail(QStringLiteral("a bad amount"));
                event.betAmount = *amount;
            }
            hand.handsEvents.push_back(std::move(event));
        } else if (key == QStringLiteral("Winner")) {
            if (fields.size() != 4)
                return fail(QStringLiteral("a winner has four fields"));
            FullGameHistoryResult::Winner winner;
            std::optional<QString> name = textOf(fields[0]), id = textOf(fields[3]);
            // Unlike a stack or a bet, a winner's amount is always written as a number, so "-" is
            // refused.
            std::optional<double> amount = readAmount(fields[1]);
            std::optional<std::vector<QString>> cards = readCards(fields[2]);
            if (!name || !id || !amount || !cards)
                return fail(QStringLiteral("a bad winner"));
            winner.playerName = *name;
            winner.id = *id;
            winner.winningAmount = *amount;
            winner.winningHands = *cards;
            hand.winners.push_back(std::move(winner));
        } else {
            // Only the first 40 characters of the key are quoted, as a line without ": " counts as
            // key in full and could be very long.
            return fail(QStringLiteral("an unknown line \"%1\"").arg(key.left(40)));
        }
    }
    if (!ended)
        return Result::failure(QStringLiteral("the text ends before \"End\""));
    return hand;
}

QString HandExportJson(const GameHistory &hand)
{
    const net::Json json = net::EncodeRecord(hand);
    // Indents by two spaces and leaves non-ASCII characters as they are. The replace handler puts
    // a replacement character for invalid UTF-8, where the default handler would throw.
    return QString::fromStdString(json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)) + u'\n';
}

QString SafeFileStem(const QString &text)
{
    // A text of 1 to 64 plain letters, digits, underscores or hyphens is returned unchanged and
    // stays readable.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    if (plain.match(text).hasMatch())
        return text;
    // An empty or longer text, or one with a slash or dot in it, becomes "x" and the first 32 hex
    // digits of its SHA-256 hash, 33 characters in all. The same text gives the same stem each
    // time.
    return QStringLiteral("x") +
           QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

} // namespace history
