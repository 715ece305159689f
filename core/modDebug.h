#pragma once
// The diagnostics log: a process-wide broadcaster of text lines to the subscribed receivers,
// plus the table of numbered error codes and the assertion line. It never shows anything,
// never raises and never stops the program; a line nobody receives is lost.

#include "core/ifDebugReceiver.h"

#include <QMap>
#include <QString>
#include <memory>
#include <optional>
#include <source_location>
#include <vector>

namespace modDebug {

// Whether lines are delivered. True at program start; the application's Open event sets it
// from the Shift key.
extern bool gDebuggingON;

// Subscribers in order; strong references, and one receiver may stand in the list twice.
extern std::vector<std::shared_ptr<ifDebugReceiver>> subscribers;

// Error code -> text; absent until init() creates it.
extern std::optional<QMap<qint64, QString>> errorCodesDict;

// Creates a new table (dropping any earlier one) holding only -1000.
void init();

// Registers a code. Before init() it asserts -1002; for a code already present it asserts
// -1001 and keeps the first text.
void addErrCode(qint64 code, const QString& text);

// Logs the assertion line naming the calling method (captured at the call site). Named with
// a trailing underscore because `assert` is the C library's macro.
void assert_(qint64 code, const QString& message,
             std::source_location caller = std::source_location::current());

// Hands the line to every subscriber while logging is on, yielding to the other cooperative
// threads after each one.
void debug(const QString& message);

void subscribe(const std::shared_ptr<ifDebugReceiver>& receiver);
void unSubscribe(const ifDebugReceiver* receiver);

// Module finalisation: empties the subscriber list and drops the error-code table.
void finalize();

} // namespace modDebug
