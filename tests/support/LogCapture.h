#pragma once

#include <QList>
#include <QLoggingCategory>
#include <QString>

// Captures every line of every logging category while alive (all categories
// switched on), for tests of what reaches the log.
class LogCapture {
public:
    struct Line {
        QString category;
        QString text;
    };

    LogCapture()
    {
        lines().clear();
        QLoggingCategory::setFilterRules(QStringLiteral("*=true"));
        previous_ = qInstallMessageHandler(&LogCapture::capture);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    static QList<Line> &lines()
    {
        static QList<Line> captured;
        return captured;
    }
    // Lines whose text contains `needle`.
    static int count(const QString &needle)
    {
        int n = 0;
        for (const Line &line : lines())
            n += line.text.contains(needle) ? 1 : 0;
        return n;
    }
    static bool anyContains(const QString &needle) { return count(needle) > 0; }
    // Lines of one category.
    static int linesIn(const QString &category)
    {
        int n = 0;
        for (const Line &line : lines())
            n += line.category == category ? 1 : 0;
        return n;
    }

private:
    static void capture(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        lines().push_back({QString::fromLatin1(context.category ? context.category : ""), message});
    }

    QtMessageHandler previous_ = nullptr;
};
