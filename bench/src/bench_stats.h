#pragma once

// What every bench driver prints: medians of its runs, the runs themselves, one flushed line at a time.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace plyx::bench {

inline double median(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// The runs in milliseconds, one decimal each, separated by spaces.
inline QString formatRuns(const std::vector<double>& values) {
    QStringList parts;
    for (const double v : values)
        parts << QString::number(v, 'f', 1);
    return parts.join(QLatin1Char(' '));
}

// One line on standard output, flushed at once so a driver reading it sees it.
inline void printLine(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// One line on standard error.
inline void printError(const QString& text) {
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

} // namespace plyx::bench
