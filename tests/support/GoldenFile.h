#pragma once

// Golden-file comparison for tests: a text (usually a model dump) is compared
// with a file under the test data folder; a mismatch fails with a line diff
// that shows what changed. Run with HOLDEM_UPDATE_GOLDEN=1 to (re)write the
// golden files from the current output instead, then review them in git.
//
//     HOLDEM_COMPARE_GOLDEN(ui::DumpNodeText(panel), "ui/login_panel.json");

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace holdem::test {

struct GoldenResult {
    bool ok = false;
    bool rewritten = false;
    QString message;
};

inline bool updateGoldenRequested()
{
    const QByteArray v = qgetenv("HOLDEM_UPDATE_GOLDEN");
    return !v.isEmpty() && v != "0";
}

inline QStringList goldenLines(const QByteArray &text)
{
    QString s = QString::fromUtf8(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (s.endsWith(u'\n'))
        s.chop(1);
    return s.isEmpty() ? QStringList() : s.split(u'\n');
}

// A line diff (longest common subsequence) in hunks with `context` lines
// around each change: "- " lines are expected only, "+ " lines actual only.
inline QString lineDiff(const QStringList &expected, const QStringList &actual, int context = 3,
                        int maxLines = 200)
{
    const int n = int(expected.size());
    const int m = int(actual.size());
    // lcs[i][j]: common length of expected[i..] and actual[j..].
    std::vector<std::vector<int>> lcs(std::size_t(n + 1), std::vector<int>(std::size_t(m + 1), 0));
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            lcs[i][j] = expected[i] == actual[j] ? lcs[i + 1][j + 1] + 1
                                                 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    struct Op {
        char kind; // ' ', '-', '+'
        int e, a;  // line numbers (0-based) in expected and actual
        QString text;
    };
    std::vector<Op> ops;
    int i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && expected[i] == actual[j]) {
            ops.push_back({' ', i, j, expected[i]});
            ++i, ++j;
        } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
            ops.push_back({'-', i, j, expected[i]});
            ++i;
        } else {
            ops.push_back({'+', i, j, actual[j]});
            ++j;
        }
    }
    std::vector<bool> keep(ops.size(), false);
    for (std::size_t k = 0; k < ops.size(); ++k) {
        if (ops[k].kind == ' ')
            continue;
        const auto lo = std::size_t(std::max<std::ptrdiff_t>(0, std::ptrdiff_t(k) - context));
        const auto hi = std::min(ops.size() - 1, k + std::size_t(context));
        for (std::size_t x = lo; x <= hi; ++x)
            keep[x] = true;
    }
    QStringList out;
    bool inHunk = false;
    for (std::size_t k = 0; k < ops.size(); ++k) {
        if (!keep[k]) {
            inHunk = false;
            continue;
        }
        if (!inHunk) {
            out << QStringLiteral("@@ expected line %1, actual line %2 @@").arg(ops[k].e + 1).arg(ops[k].a + 1);
            inHunk = true;
        }
        out << QChar::fromLatin1(ops[k].kind) + QStringLiteral(" ") + ops[k].text;
        if (out.size() >= maxLines) {
            out << QStringLiteral("... (diff cut)");
            break;
        }
    }
    return out.join(u'\n');
}

// JSON texts are compared by content (formatting of the golden file does not
// matter); other texts line by line.
inline GoldenResult compareGolden(const QByteArray &actual, const QString &name,
                                  const QString &dataDir = QStringLiteral(HOLDEM_TEST_DATA_DIR))
{
    GoldenResult r;
    const QString path = QDir(dataDir).filePath(name);
    if (updateGoldenRequested()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            r.message = QStringLiteral("cannot write golden file %1").arg(path);
            return r;
        }
        f.write(actual);
        r.ok = true;
        r.rewritten = true;
        r.message = QStringLiteral("golden file %1 rewritten").arg(path);
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.message = QStringLiteral("golden file %1 is missing; run with HOLDEM_UPDATE_GOLDEN=1 to create it "
                                   "from this output:\n%2")
                        .arg(path, QString::fromUtf8(actual.left(4000)));
        return r;
    }
    QByteArray expected = f.readAll();
    if (goldenLines(expected) == goldenLines(actual)) {
        r.ok = true;
        return r;
    }
    using Json = nlohmann::ordered_json;
    const Json e = Json::parse(expected.toStdString(), nullptr, false);
    const Json a = Json::parse(actual.toStdString(), nullptr, false);
    if (!e.is_discarded() && !a.is_discarded()) {
        if (e == a) {
            r.ok = true;
            return r;
        }
        // Diff the content, not the golden file's own formatting.
        expected = QByteArray::fromStdString(e.dump(2));
    }
    r.message = QStringLiteral("output differs from golden file %1 (HOLDEM_UPDATE_GOLDEN=1 rewrites it):\n%2")
                    .arg(path, lineDiff(goldenLines(expected), goldenLines(actual)));
    return r;
}

} // namespace holdem::test

#define HOLDEM_COMPARE_GOLDEN(actual, name)                                      \
    do {                                                                         \
        const auto holdemGolden = holdem::test::compareGolden((actual), (name)); \
        if (holdemGolden.rewritten)                                              \
            qInfo("%s", qPrintable(holdemGolden.message));                      \
        if (!holdemGolden.ok)                                                    \
            QFAIL(qPrintable(holdemGolden.message));                             \
    } while (false)
