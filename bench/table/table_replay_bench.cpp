// Table replay benchmark: the cost of one table event in the client, from the
// decoders through the table models, on virtual time.
//
//   table_replay_bench [--stream FILE] [--rounds N] [--warmup N] [--top N]
//
// A shell is built on a timing::VirtualScheduler and the in-process fake
// server, a watcher is logged in, the table screen is opened on the recorded
// room and its "SubscribeRoom" is answered with the recorded answer. Then every
// recorded event is pushed on the room's namespace in order, and the virtual
// clock is advanced to the next event's recorded time, so that timed sequences
// (deals, chip flights, winner labels) run as they did. One sample is the wall
// time of the push plus that advance: everything the event causes. The stream
// is replayed `rounds` times, the table re-opened each round; warm-up rounds
// are not counted. Exit codes: 0 done, 1 the stream or the replay failed,
// 2 bad arguments.

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeDevice.h"
#include "FakeServer.h"
#include "GamePanel.h"
#include "PokerPlayer.h"
#include "ReplayStream.h"
#include "UIManager.h"
#include "account/LoginRegisterPanel.h"
#include "shell/format/MyExtension.h"
#include "shell/persistence/MemoryCredentialStore.h"
#include "shell/persistence/MemoryPreferenceStore.h"
#include "shell/sound/RecordingAudioOutput.h"
#include "shell/sound/RecordingVibrator.h"
#include "shell/vocab/Constants.h"
#include "timing/VirtualScheduler.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long the clock runs after the last event of a round, so that its
// sequences end inside the round.
constexpr double SettleSeconds = 5.0;

struct Options {
    QString stream = QStringLiteral(HOLDEM_TABLE_STREAM);
    int rounds = 20;
    int warmup = 1;
    int top = 5;
};

[[noreturn]] void usage(const char *problem)
{
    std::fprintf(stderr,
                 "error: %s\nusage: table_replay_bench [--stream FILE] [--rounds N] [--warmup N] [--top N]\n",
                 problem);
    std::exit(2);
}

Options parseOptions(const QStringList &args)
{
    Options options;
    for (qsizetype i = 1; i < args.size(); i += 2) {
        const QString &key = args[i];
        if (i + 1 >= args.size())
            usage("an option needs a value");
        const QString &value = args[i + 1];
        bool ok = true;
        if (key == QLatin1String("--stream"))
            options.stream = value;
        else if (key == QLatin1String("--rounds"))
            options.rounds = value.toInt(&ok);
        else if (key == QLatin1String("--warmup"))
            options.warmup = value.toInt(&ok);
        else if (key == QLatin1String("--top"))
            options.top = value.toInt(&ok);
        else
            usage("unknown option");
        if (!ok)
            usage("a count must be a whole number");
    }
    if (options.rounds < 1 || options.warmup < 0 || options.top < 0)
        usage("--rounds must be at least 1, --warmup and --top not negative");
    return options;
}

// Counts the app's log lines instead of writing them, so that the terminal's
// speed is not measured; warnings and worse are kept for the summary.
struct LogTally {
    static inline int lines = 0;
    static inline std::vector<std::string> warnings;
    static void handler(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        ++lines;
        if (type != QtDebugMsg && type != QtInfoMsg && warnings.size() < 10)
            warnings.push_back(message.toStdString());
    }
};

// A started shell on virtual time against the fake server, with a watcher
// logged in (as the shell tests build it).
struct ReplayShell {
    explicit ReplayShell(const ReplayStream &stream)
    {
        ShellServices services{.scheduler = &clock, .dataFolder = dir.path(), .credentials = &credentials,
                               .preferences = &preferences, .device = &device, .connections = &server,
                               .audio = &audio, .vibrator = &vibrator};
        ui = std::make_unique<UIManager>(std::move(services));
        ui->server = SERVER::LIVE;
        ui->Start();
        server.raiseConnect();
        LoginSaved &login = ui->assetOfGame.SavedLoginData;
        login.Username = QStringLiteral("watcher");
        login.PlayerId = QString::fromStdString(stream.playerId);
        login.chips = 10000;
    }
    ~ReplayShell() { ui.reset(); } // the shell goes before the clock and the fakes

    timing::VirtualScheduler clock;
    QTemporaryDir dir;
    MemoryCredentialStore credentials;
    MemoryPreferenceStore preferences;
    fakes::FakeDevice device;
    RecordingAudioOutput audio;
    RecordingVibrator vibrator;
    fakes::FakeServer server;
    std::unique_ptr<UIManager> ui;
};

struct Sample {
    double us;
    std::size_t event;
};

struct RoundResult {
    bool ok = false;
    double answerUs = 0;
    int unheard = 0;    // events no handler took
    int seatsShown = 0; // seat views showing a player after the last event
};

double microseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

// One round: open the table, answer its subscription, replay every event.
RoundResult replayRound(ReplayShell &shell, const ReplayStream &stream, std::vector<Sample> *samples)
{
    RoundResult result;
    GamePanel &table = *shell.ui->GameScreeen;
    Constants::Poker::TableId = stream.room.roomId;
    table.SetRoomDataAndPlay(stream.room);
    MyExtension::Close(shell.ui->LoginRegisterScreen());
    MyExtension::Open(shell.ui->GameScreeen);
    shell.clock.advance(0.02); // the screen subscribes on its first frame

    const Clock::time_point answered = Clock::now();
    if (!shell.server.answerLast("SubscribeRoom", stream.answer)) {
        std::fprintf(stderr, "error: the table screen sent no \"SubscribeRoom\" to answer\n");
        return result;
    }
    result.answerUs = microseconds(Clock::now() - answered);

    const std::vector<ReplayEvent> &events = stream.events;
    shell.clock.advance(events.front().ms / 1000.0);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const double next = i + 1 < events.size() ? events[i + 1].ms : events[i].ms + SettleSeconds * 1000.0;
        const Clock::time_point start = Clock::now();
        const int heard = shell.server.push(stream.nsp, events[i].name, events[i].args);
        shell.clock.advance((next - events[i].ms) / 1000.0);
        const double us = microseconds(Clock::now() - start);
        if (heard == 0)
            ++result.unheard;
        if (samples)
            samples->push_back({us, i});
    }

    for (PokerPlayer *seat : table.GamePlayers())
        result.seatsShown += seat && !seat->PlayerId().isEmpty() ? 1 : 0;
    MyExtension::Close(shell.ui->GameScreeen);
    shell.clock.advance(1.0);
    shell.server.clearEmits();
    result.ok = true;
    return result;
}

// Players in the stream's last "playerInfoList", to check the replay reached
// the seat views.
int listedPlayers(const ReplayStream &stream)
{
    for (auto e = stream.events.rbegin(); e != stream.events.rend(); ++e) {
        if (e->name != "playerInfoList")
            continue;
        const net::Json &args = e->args;
        if (!args.empty() && args[0].is_object() && args[0].contains("playerInfo") && args[0]["playerInfo"].is_array())
            return int(args[0]["playerInfo"].size());
        return 0;
    }
    return 0;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t rank = std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5));
    return values[rank];
}

void report(const Options &options, const ReplayStream &stream, const std::vector<Sample> &samples,
            const std::vector<double> &answers, const RoundResult &last)
{
    std::vector<double> all;
    all.reserve(samples.size());
    std::map<std::string, std::vector<double>> byName;
    for (const Sample &s : samples) {
        all.push_back(s.us);
        byName[stream.events[s.event].name].push_back(s.us);
    }
    const double median = percentile(all, 0.5);
    const double p99 = percentile(all, 0.99);
    const double span = (stream.events.back().ms - stream.events.front().ms) / 1000.0;

    std::printf("stream: %s\n", qPrintable(options.stream));
    std::printf("room: %s (%s), %zu events over %.1f s of recorded time\n", qPrintable(stream.room.roomName),
                stream.nsp.c_str(), stream.events.size(), span);
    std::printf("rounds: %d measured (+%d warm-up), events per round: %zu, events no handler took: %d per round\n",
                options.rounds, options.warmup, stream.events.size(), last.unheard);
    std::printf("seats showing a player after the last event: %d (the last \"playerInfoList\" lists %d)\n",
                last.seatsShown, listedPlayers(stream));
    std::printf("per event: median %.2f us, p99 %.2f us, max %.2f us\n", median, p99, percentile(all, 1.0));
    std::printf("subscription answer: median %.2f us\n", percentile(answers, 0.5));

    struct NameFigure {
        std::string name;
        std::size_t count;
        double median, p99, max;
    };
    std::vector<NameFigure> names;
    for (const auto &[name, values] : byName)
        names.push_back({name, values.size() / std::size_t(options.rounds), percentile(values, 0.5),
                         percentile(values, 0.99), percentile(values, 1.0)});
    std::sort(names.begin(), names.end(), [](const NameFigure &a, const NameFigure &b) { return a.p99 > b.p99; });
    std::printf("slowest event names (by p99):\n");
    std::printf("  %-28s %8s %12s %12s %12s\n", "event", "n/round", "median us", "p99 us", "max us");
    for (std::size_t i = 0; i < names.size() && i < std::size_t(options.top); ++i)
        std::printf("  %-28s %8zu %12.2f %12.2f %12.2f\n", names[i].name.c_str(), names[i].count, names[i].median,
                    names[i].p99, names[i].max);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak RSS: %ld kB\n", usage.ru_maxrss);
    std::printf("app log lines: %d (not printed)\n", LogTally::lines);
    for (const std::string &w : LogTally::warnings)
        std::printf("  warning: %s\n", w.c_str());

    // The goals, last.
    const auto goal = [](const char *figure, double value, double limit) {
        std::printf("%-44s %10.2f us  goal <= %.0f us: %s\n", figure, value, limit, value <= limit ? "met" : "NOT met");
    };
    const auto nameMedian = [&](const char *name) {
        const auto found = byName.find(name);
        return found == byName.end() ? 0.0 : percentile(found->second, 0.5);
    };
    goal("p99 over all events", p99, 50);
    goal("\"OnPlayersCardsDistribution\" median", nameMedian("OnPlayersCardsDistribution"), 25);
    goal("\"RoundComplete\" median", nameMedian("RoundComplete"), 25);
    goal("\"playerInfoList\" median", nameMedian("playerInfoList"), 25);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Options options = parseOptions(app.arguments());

    const net::Decoded<ReplayStream> read = ReadReplayStream(options.stream);
    if (!read) {
        std::fprintf(stderr, "error: %s: %s\n", qPrintable(options.stream), qPrintable(read.error()));
        return 1;
    }
    const ReplayStream &stream = read.value();

    qInstallMessageHandler(LogTally::handler);
    ReplayShell shell(stream);
    std::vector<Sample> samples;
    samples.reserve(stream.events.size() * std::size_t(options.rounds));
    std::vector<double> answers;
    RoundResult last;
    for (int round = 0; round < options.warmup + options.rounds; ++round) {
        const bool measured = round >= options.warmup;
        const RoundResult r = replayRound(shell, stream, measured ? &samples : nullptr);
        if (!r.ok)
            return 1;
        if (measured) {
            answers.push_back(r.answerUs);
            last = r;
        }
    }
    qInstallMessageHandler(nullptr);
    report(options, stream, samples, answers, last);
    return 0;
}
