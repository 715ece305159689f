/*
 * Delivers diagnostic lines to the subscribers and formats assertions from a table of error codes.
 * addErrCode reports its own misuse through assert_, which builds the text and passes it to debug,
 * the one place where receivers are called. The switch, the list and the table are process-wide;
 * init must run before addErrCode, while subscribing and logging work without it.
 */
#include "core/modDebug.h"

#include "framework/base/MethodName.h"
#include "framework/threads/Yield.h"
#include "framework/values/EndOfLine.h"

namespace modDebug {

bool gDebuggingON = true;
std::vector<std::shared_ptr<ifDebugReceiver>> subscribers;
std::optional<QMap<qint64, QString>> errorCodesDict;

void init()
{
    errorCodesDict.emplace();
    errorCodesDict->insert(-1000, QStringLiteral("Expected XML content, but got non-XML string"));
}

void addErrCode(qint64 code, const QString& text)
{
    // The caller argument of assert_ is captured here, so the logged line points to addErrCode,
    // not to the code that called it.
    if (!errorCodesDict) {
        assert_(-1002, QStringLiteral("You must first call 'modDebug.init'"));
        return;
    }
    if (errorCodesDict->contains(code)) {
        assert_(-1001, QStringLiteral("Error code ") + QString::number(code)
                           + QStringLiteral(" already registered! Cannot duplicate."));
        return;
    }
    errorCodesDict->insert(code, text);
}

void assert_(qint64 code, const QString& message, std::source_location caller)
{
    QString text = message;
    // A given message wins over the table. After init, assert_(-1000, "") logs the registered XML
    // text; an unregistered code with no message logs "Unknown error code".
    if (text.isEmpty()) {
        if (errorCodesDict && errorCodesDict->contains(code))
            text = errorCodesDict->value(code);
        else
            text = QStringLiteral("Unknown error code");
    }
    const QString name = fw::methodName(caller).trimmed();
    const QString head = name.isEmpty() ? QStringLiteral("Assert in unknown method:")
                                        : QStringLiteral("Assert in ") + name + QLatin1Char(':');
    debug(head + fw::EndOfLine() + QStringLiteral("    Error code: ") + QString::number(code)
          + QStringLiteral(": ") + text);
}

void debug(const QString& message)
{
    // Tested once per line: switching logging off during delivery does not stop the line under
    // way.
    if (!gDebuggingON)
        return;
    // Receivers may leave (or join) the list while we yield between them: the count is taken
    // once, but every index is checked against the list as it is now, and each receiver is
    // held while it runs.
    const std::size_t n = subscribers.size();
    for (std::size_t i = 0; i < n; ++i) {
        // With n = 3 and one receiver gone after the first pass, i = 2 meets a size of 2 and the
        // loop ends instead of reading past the list.
        if (i >= subscribers.size())
            break;
        const std::shared_ptr<ifDebugReceiver> receiver = subscribers[i];
        if (receiver)
            receiver->handleMessage(message);
        fw::yieldToOtherThreads();
    }
}

void subscribe(const std::shared_ptr<ifDebugReceiver>& receiver)
{
    subscribers.push_back(receiver);
}

// Removes the first match only, so a receiver subscribed twice needs two calls; an unknown one
// changes nothing.
void unSubscribe(const ifDebugReceiver* receiver)
{
    for (auto it = subscribers.begin(); it != subscribers.end(); ++it) {
        if (it->get() == receiver) {
            subscribers.erase(it);
            // erase invalidates the iterator, so the loop must not go on.
            return;
        }
    }
}

void finalize()
{
    subscribers.clear();
    errorCodesDict.reset();
}

} // namespace modDebug
