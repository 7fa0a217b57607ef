// Benchmark client over the project's Socket.IO library.
//
//   sio_client_bench --url ws://127.0.0.1:P --control http://127.0.0.1:C --token T --mode rtt|push|flood|wsecho --count N
//
// rtt:   N sequential "echo" emits with an ack on "/", each waiting for its ack.
// wsecho: the floor under rtt: N sequential text messages of the same bytes as
//        an rtt emit's frame over a bare QWebSocket to the same server's
//        /bench-echo, each waiting for its echo.
// push:  asks the control channel to flood N ~1 kB "tableEvent" events to this
//        client's root socket and counts them (parsed into JSON by the library)
//        until "floodDone".
// flood: the same flood (N chosen to last about 30 s), watched from the event
//        loop: the worst lateness of a 10 ms timer during it, and the resident
//        memory before, at the peak and 20 s after "floodDone". The
//        connection must survive (run it with a short heartbeat).
// Prints one JSON line on stdout; diagnostics go to stderr.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QWebSocket>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "sio/Manager.h"
#include "timing/RealScheduler.h"

namespace {

// Compared with the time since progress_ was last restarted. The check runs once a second, so a
// stuck run ends up to about a second after the limit.
constexpr int kStallMs = 30000;

// Ends the process on the spot, from inside callbacks too, so the code after a failed check can
// rely on the check having held.
[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "error: %s\n", qPrintable(message));
    std::exit(1);
}

struct Args {
    QString url, control, token, mode;
    int count = 0;
};

// Reads the arguments as pairs of flag and value and ends the process if a needed one is missing,
// so the callers get a usable set.
Args parseArgs(const QStringList &argv)
{
    Args a;
    // Steps by two: argv[1] is a flag and argv[2] its value, then argv[3] and argv[4].
    for (int i = 1; i + 1 < argv.size(); i += 2) {
        const QString &k = argv[i];
        const QString &v = argv[i + 1];
        if (k == "--url")
            a.url = v;
        else if (k == "--control")
            a.control = v;
        else if (k == "--token")
            a.token = v;
        else if (k == "--mode")
            a.mode = v;
        else if (k == "--count")
            a.count = v.toInt();
        else
            die("bad argument " + k);
    }
    // toInt() gives 0 for a text that is not a number, so a malformed count is refused here
    // together with zero and negative ones.
    if (a.url.isEmpty() || (a.mode != "rtt" && a.mode != "push" && a.mode != "flood" && a.mode != "wsecho")
        || a.count <= 0)
        die("usage: sio_client_bench --url U --control C --token T --mode rtt|push|flood|wsecho --count N");
    // The two flood modes start over the control channel; the echo modes do without it.
    if (a.mode != "rtt" && a.mode != "wsecho" && (a.control.isEmpty() || a.token.isEmpty()))
        die(a.mode + " needs --control and --token");
    return a;
}

// Nearest rank on an ascending, non-empty list: with 1000 samples, p = 99 gives ceil(990) - 1 =
// index 989. With one sample every p gives index 0. The callers sort first and have at least one
// sample, since the count is positive.
double percentile(const std::vector<double> &sorted, double p)
{
    const auto n = double(sorted.size());
    const auto index = std::min(sorted.size() - 1, std::size_t(std::max(0.0, std::ceil(p / 100 * n) - 1)));
    return sorted[index];
}

// Keeps one decimal: 123.46 becomes 1234.6, is rounded to 1235 and gives 123.5.
double round1(double v)
{
    return std::round(v * 10) / 10;
}

// Resident memory now, in kB.
long long residentKb()
{
    std::FILE *f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return -1;
    long long pages = 0, resident = 0;
    const int n = std::fscanf(f, "%lld %lld", &pages, &resident);
    std::fclose(f);
    return n == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// Connects in the constructor, starts the chosen mode on "connect" and goes on from callback to
// callback until finish() prints the result and ends the loop. The callbacks capture this object,
// so it has to live as long as the event loop runs.
class Bench {
public:
    Bench(Args args, timing::Scheduler &scheduler) : args_(std::move(args))
    {
        sio::ManagerOptions o;
        // A silent reconnect would hide a lost connection and spoil the figures; here a drop ends
        // the run with an error.
        o.reconnection = false;
        o.timeout = 10000;
        // Reads args_, since the parameter has already been moved from.
        manager_ = std::make_unique<sio::Manager>(args_.url.toStdString(), o, &scheduler);
        root_ = &manager_->socket("/");
        root_->on("connect_error", [](const sio::Json &args) { die("cannot connect: " + QString::fromStdString(args.dump())); });
        root_->on("disconnect", [this](const sio::Json &args) {
            // finish() closes the connection itself, and a disconnect from that is not an error.
            if (!finished_)
                die("disconnected: " + QString::fromStdString(args.dump()));
        });
        root_->on("connect", [this] { started(); });
        // The watchdog: without it, an ack or event that does not arrive would leave the process
        // waiting for good.
        stall_.setInterval(1000);
        QObject::connect(&stall_, &QTimer::timeout, [this] {
            if (progress_.elapsed() > kStallMs)
                die("no progress for 30 s");
        });
        progress_.start();
        stall_.start();
    }

private:
    // The last branch is flood, because main() sends wsecho to the other class.
    void started()
    {
        if (args_.mode == "rtt") {
            // Reserved up front so that the vector does not reallocate between timed round trips.
            samples_.reserve(std::size_t(args_.count));
            nextEcho();
        } else if (args_.mode == "push") {
            startPush();
        } else {
            startFlood();
        }
    }

    // Sends one echo, and its ack sends the next, so a single request is under way at a time and
    // the samples measure latency, not throughput. When the list is full, the figures are computed
    // and the run ends.
    void nextEcho()
    {
        if (int(samples_.size()) == args_.count) {
            std::sort(samples_.begin(), samples_.end());
            result_["rtt_median_us"] = round1(percentile(samples_, 50));
            result_["rtt_p99_us"] = round1(percentile(samples_, 99));
            finish();
            return;
        }
        // Captured by value in the ack callback, so each sample is measured from its own start.
        const auto start = std::chrono::steady_clock::now();
        root_->emit("echo", sio::Json::array({{{"kind", "ping"}, {"seat", 3}, {"chips", 1500}}}),
                    [this, start](const sio::AckReply &reply) {
                        if (!reply.ok())
                            die(QString::fromStdString("ack failed: " + reply.error));
                        samples_.push_back(
                            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
                        // True when the number of samples is a multiple of 1024, which rewinds the
                        // stall clock now and then instead of at each round trip.
                        if ((samples_.size() & 1023) == 0)
                            progress_.restart();
                        nextEcho();
                    });
    }

    // A 10 ms timer's lateness is how long the loop could not turn.
    void watchLoop()
    {
        tick_.setTimerType(Qt::PreciseTimer);
        tick_.setInterval(10);
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            // The time since the last tick less the 10 ms period: a gap of 25 ms is 15 ms late.
            // Nanoseconds are used to keep the fractions of a millisecond.
            const double late = double(tickClock_.nsecsElapsed()) / 1e6 - 10;
            tickClock_.restart();
            // The timer also runs while the client settles and after the flood, but only the ticks
            // in between count. That way the first counted gap begins at a recent tick.
            if (watching_) {
                worstLateMs_ = std::max(worstLateMs_, late);
                if (late > 100)
                    ++stalls_;
                peakRssKb_ = std::max(peakRssKb_, residentKb());
            }
        });
        tickClock_.start();
        tick_.start();
    }

    // Runs in stages: two seconds at rest, the memory reading before, the flood with watching on,
    // and a last memory reading 20 s after it.
    void startFlood()
    {
        watchLoop();
        // Settle first, so "before" is the connected client at rest.
        QTimer::singleShot(2000, [this] {
            rssBeforeKb_ = residentKb();
            peakRssKb_ = rssBeforeKb_;
            watching_ = true;
            // Registered before startPush() sends the request, so the end of the flood cannot come
            // ahead of its handler.
            root_->on("floodDone", [this](const sio::Json &args) {
                const double seconds = double(pushClock_.nsecsElapsed()) / 1e9;
                watching_ = false;
                // The events counted here, the number asked for and the number the server reports
                // all have to agree; a lost event would make the rates meaningless.
                if (received_ != args_.count || args.empty() || !args.front().is_number()
                    || args.front().get<long long>() != args_.count)
                    die(QString("received %1 of %2 events").arg(received_).arg(args_.count));
                result_["flood_s"] = round1(seconds);
                result_["flood_per_s"] = std::llround(args_.count / seconds);
                result_["stall_max_ms"] = round1(worstLateMs_);
                result_["stalls_over_100ms"] = stalls_;
                result_["rss_before_kb"] = rssBeforeKb_;
                result_["rss_peak_kb"] = peakRssKb_;
                // Nothing rewinds the stall clock during this wait, so it has to stay well below
                // kStallMs or the watchdog would end the run.
                QTimer::singleShot(20000, [this] {
                    result_["rss_after_20s_kb"] = residentKb();
                    finish();
                });
            });
            startPush();
        });
    }

    // Shared by push and flood: counts the events and asks the server to send them. Only push gets
    // its "floodDone" handler here, as startFlood() has registered its own.
    void startPush()
    {
        root_->on("tableEvent", [this](const sio::Json &args) {
            ++received_;
            // Reads into the parsed object to check its shape. A mismatch is only noted, so that
            // counting goes on, and push mode judges it at the end.
            if (args.empty() || !args.front().is_object() || !args.front().contains("players")
                || !args.front()["players"].is_array())
                badEvent_ = true;
            if ((received_ & 1023) == 0)
                progress_.restart();
        });
        if (args_.mode == "push")
            root_->on("floodDone", [this](const sio::Json &args) {
            const double seconds = double(pushClock_.nsecsElapsed()) / 1e9;
            // A missing or non-numeric count becomes -1, which cannot equal the positive count
            // asked for.
            const long long announced = args.empty() || !args.front().is_number() ? -1 : args.front().get<long long>();
            if (received_ != args_.count || announced != args_.count)
                die(QString("received %1 of %2 events (server sent %3)").arg(received_).arg(args_.count).arg(announced));
            if (badEvent_)
                die("an event was not a table event object");
            result_["push_per_s"] = std::llround(args_.count / seconds);
            finish();
        });
        QNetworkRequest request(QUrl(args_.control + "/flood"));
        request.setRawHeader("Authorization", "Bearer " + args_.token.toUtf8());
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        // Addressed to this client's own socket id, which exists because this runs after
        // "connect".
        const QJsonObject body{{"namespace", "/"},
                               {"to", QString::fromStdString(root_->id())},
                               {"event", "tableEvent"},
                               {"count", args_.count},
                               {"payloadBytes", 1000}};
        // Started just before the request, so the measured time includes the request's way to the
        // server: 100000 events in 2.5 s give 40000 per second.
        pushClock_.start();
        QNetworkReply *reply = network_.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        // The answer only tells whether the flood was accepted; its end is known from "floodDone".
        // If the body is not JSON, "ok" reads as false and the network error text is printed
        // instead.
        QObject::connect(reply, &QNetworkReply::finished, [reply] {
            const auto answer = QJsonDocument::fromJson(reply->readAll()).object();
            if (!answer.value("ok").toBool())
                die("control /flood: " + answer.value("error").toString(reply->errorString()));
            // The reply is emitting this very signal, so it may be deleted only once control is
            // back in the loop.
            reply->deleteLater();
        });
    }

    void finish()
    {
        // Set before close(), so that the disconnect handler does not treat the closing as a
        // failure.
        finished_ = true;
        manager_->close();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // User and system time together, with microseconds turned into seconds: 1 s and 250000 us
        // give 1.25.
        const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        sio::Json out = sio::Json::object();
        out["client"] = "cpp";
        out["mode"] = args_.mode.toStdString();
        out["count"] = args_.count;
        // Adds the figures of the mode to the fields common to all of them.
        for (auto &[k, v] : result_.items())
            out[k] = v;
        out["cpu_s"] = std::round(cpu * 1000) / 1000;
        // The peak over the whole life of the process, which Linux gives in kB; rss_peak_kb covers
        // the flood alone.
        out["peak_rss_kb"] = usage.ru_maxrss;
        std::printf("%s\n", out.dump().c_str());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    Args args_;
    std::unique_ptr<sio::Manager> manager_;
    sio::Socket *root_ = nullptr;
    QNetworkAccessManager network_;
    QTimer stall_;
    QElapsedTimer progress_;
    QElapsedTimer pushClock_;
    QTimer tick_;
    QElapsedTimer tickClock_;
    bool watching_ = false;
    double worstLateMs_ = 0;
    int stalls_ = 0;
    long long rssBeforeKb_ = 0;
    long long peakRssKb_ = 0;
    std::vector<double> samples_;
    int received_ = 0;
    bool badEvent_ = false;
    bool finished_ = false;
    // Filled by the mode that runs and copied into the output line by finish().
    sio::Json result_ = sio::Json::object();
};

// The bare WebSocket echo: what a round trip costs without Socket.IO on
// either side.
class EchoBench {
public:
    // Opens the socket at once; the connected signal sends the first message and each echo sends
    // the next, the same one-at-a-time pattern as the ack chain above.
    explicit EchoBench(Args args) : args_(std::move(args))
    {
        QObject::connect(&socket_, &QWebSocket::connected, [this] { next(); });
        QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString &text) {
            // Anything but the same text back means that the server is not echoing, and the
            // timings would be worthless.
            if (text != kFrame)
                die("the echo answered something else: " + text);
            samples_.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - sent_).count());
            next();
        });
        QObject::connect(&socket_, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error),
                         [this](QAbstractSocket::SocketError) { die("echo socket: " + socket_.errorString()); });
        samples_.reserve(std::size_t(args_.count));
        socket_.open(QUrl(args_.url + QStringLiteral("/bench-echo")));
    }

private:
    // The text of an rtt emit's frame.
    static inline const QString kFrame = QStringLiteral(R"(420["echo",{"kind":"ping","seat":3,"chips":1500}])");

    void next()
    {
        if (int(samples_.size()) == args_.count) {
            std::sort(samples_.begin(), samples_.end());
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            sio::Json out = sio::Json::object();
            out["client"] = "cpp";
            out["mode"] = "wsecho";
            out["count"] = args_.count;
            out["rtt_median_us"] = round1(percentile(samples_, 50));
            out["rtt_p99_us"] = round1(percentile(samples_, 99));
            out["peak_rss_kb"] = usage.ru_maxrss;
            std::printf("%s\n", out.dump().c_str());
            std::fflush(stdout);
            socket_.close();
            QCoreApplication::exit(0);
            return;
        }
        // Taken right before sending. One field is enough, because the next message goes out only
        // after the echo of this one.
        sent_ = std::chrono::steady_clock::now();
        socket_.sendTextMessage(kFrame);
    }

    Args args_;
    QWebSocket socket_;
    std::vector<double> samples_;
    std::chrono::steady_clock::time_point sent_;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Args args = parseArgs(app.arguments());
    // Handled apart, so that neither the scheduler nor the Socket.IO manager exists in the bare
    // run.
    if (args.mode == "wsecho") {
        EchoBench echo(args);
        return app.exec();
    }
    // Declared before the bench, which passes its address to the manager, so it is destroyed after
    // it.
    timing::RealScheduler scheduler;
    Bench bench(args, scheduler);
    return app.exec();
}
