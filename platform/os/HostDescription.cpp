/*
 * Builds a short text about the machine from the kernel names passed in and three system files.
 * The text method keeps one function per fact in a list, runs them in order until the time-out and
 * appends each line that is not empty. The file facts go through readSystemFile, which finds the
 * path through the given sources, and then through a parser that needs only the bytes. A parser
 * signals failure with an empty string or 0, which its function turns into an empty line.
 */
#include "os/HostDescription.h"

#include "framework/seams/Seams.h"
#include "os/BoundedFile.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace os {

namespace {

// The value after the colon of the first "key : value" line whose key is `key`.
QByteArray fieldValue(const QByteArray& text, const QByteArray& key)
{
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // The whole key has to match, so "cpu" does not pick up "cpu family"; the trim removes the
        // padding before the colon. A line without a colon or with nothing before it is passed
        // over.
        if (colon > 0 && line.left(colon).trimmed() == key)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

QByteArray readSystemFile(const SystemSources& sources, const char* relative)
{
    return BoundedFile::read(sources.path(QString::fromLatin1(relative)));
}

} // namespace

QString HostDescription::cpuModel(const QByteArray& cpuinfo)
{
    // x86 names the model "model name"; ARM boards "Hardware"; POWER "cpu".
    for (const char* key : {"model name", "Hardware", "cpu"}) {
        const QByteArray value = fieldValue(cpuinfo, key);
        // A key with an empty value counts as missing, and the next key is tried.
        if (!value.isEmpty())
            return QString::fromUtf8(value);
    }
    return {};
}

int HostDescription::cpuCount(const QByteArray& cpuList)
{
    // A kernel CPU list never names more CPUs than this; beyond it the text is not one.
    constexpr int kMaxCpus = 1 << 16;
    // For "0-3,6,8-9" the ranges add 4, 1 and 2, which makes 7.
    int count = 0;
    for (const QByteArray& range : cpuList.trimmed().split(',')) {
        const QList<QByteArray> ends = range.split('-');
        bool okFirst = false;
        bool okLast = false;
        const int first = ends.front().toInt(&okFirst);
        const int last = ends.size() == 2 ? ends.back().toInt(&okLast) : first;
        if (ends.size() == 1)
            okLast = okFirst;
        // One bad range voids the whole list. Empty text ends here too, because it splits into a
        // single empty range that is no number.
        if (!okFirst || !okLast || ends.size() > 2 || first < 0 || last < first || last >= kMaxCpus)
            return 0;
        count += last - first + 1;
        // Checked after each range, so a long list of repeated ranges cannot overflow the sum.
        if (count > kMaxCpus)
            return 0;
    }
    return count;
}

qint64 HostDescription::memoryBytes(const QByteArray& meminfo)
{
    // "MemTotal:       16314512 kB"
    const QList<QByteArray> words = fieldValue(meminfo, "MemTotal").simplified().split(' ');
    bool ok = false;
    // Without a MemTotal line the split still yields one empty word, so front() is valid and the
    // conversion fails.
    const qint64 kilobytes = words.front().toLongLong(&ok);
    // The upper bound keeps the product below in range: 2^50 times 1024 is 2^60, which fits 64
    // bits.
    if (!ok || kilobytes <= 0 || kilobytes > (qint64{1} << 50))
        return 0;
    return kilobytes * 1024;
}

QString HostDescription::text(const SystemSources& sources)
{
    const auto deadline = fw::seams().ticks() + sources.timeout;
    const std::vector<std::function<QString()>> facts = {
        [&] {
            const KernelInfo& k = sources.kernel;
            if (k.sysname.isEmpty())
                return QString();
            QStringList parts{k.sysname, k.release, k.version, k.machine};
            parts.removeAll(QString());
            return QStringLiteral("Kernel: ") + parts.join(QLatin1Char(' '));
        },
        [&] {
            const QString model = cpuModel(readSystemFile(sources, "proc/cpuinfo"));
            return model.isEmpty() ? QString() : QStringLiteral("Processor type: ") + model;
        },
        [&] {
            const int count = cpuCount(readSystemFile(sources, "sys/devices/system/cpu/online"));
            return count == 0 ? QString()
                              : QStringLiteral("Processors available: ") + QString::number(count);
        },
        [&] {
            const qint64 bytes = memoryBytes(readSystemFile(sources, "proc/meminfo"));
            if (bytes == 0)
                return QString();
            // 16314512 kB comes out as "15.56".
            const double gigabytes = static_cast<double>(bytes) / 1024.0 / 1024.0 / 1024.0;
            return QStringLiteral("Primary memory available: ") + QString::number(gigabytes, 'f', 2)
                   + QStringLiteral(" gigabytes");
        },
    };
    QString description;
    // The clock is read only between facts: a read that has begun runs to its end, and its line is
    // kept.
    for (const auto& fact : facts) {
        // A bug report must not hang on a slow file system: what is late is left out.
        if (fw::seams().ticks() >= deadline)
            break;
        const QString line = fact();
        if (!line.isEmpty())
            description += line + QLatin1Char('\n');
    }
    return description;
}

} // namespace os
