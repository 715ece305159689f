#pragma once
// What one run of a script came to: it ended normally, it did not compile, or it failed while
// running (a thrown value, or the time limit). Made by a ScriptRunner and handed back by value.

#include <QString>

namespace fw {

struct ScriptOutcome {
    enum class Kind { Completed, CompileError, RuntimeError };

    Kind kind = Kind::Completed;
    // The compiler's message or the thrown value as text; empty when the script completed.
    QString message;
    // The 1-based line of the script the error belongs to; 0 when no line is known (a script
    // stopped by the time limit is stopped wherever it happens to be).
    int line = 0;

    bool failed() const { return kind != Kind::Completed; }
};

} // namespace fw
